/*
 * Holds the label control and the blank-cutting helper. Every measuring and drawing call goes
 * through DrawCaption, which calls the text routine with the flags from TextFlags. It measures
 * when DT_CALCRECT is set and draws otherwise. Paint measures first only to place the text
 * vertically. AdjustBounds measures on a memory DC to resize. So caption, font and wrap changes
 * call AdjustBounds before repainting.
 */
#include "ui/label.h"

#include "common/win/handles.h"
#include "ui/canvas.h"
#include "ui/windowed_control.h"

namespace menuvo::ui {

namespace {
constexpr wchar_t kEllipsis[] = L"...";
}

std::wstring ShortenAtLastBlank(std::wstring text,
                                const std::function<bool(const std::wstring&)>& fits) {
  std::wstring shown = text;
  // Example: "ab cd" not fitting becomes "ab..."; then, with no blank left, one character goes per
  // pass: "a...", then "..." once the text is empty.
  while (!fits(shown)) {
    size_t delim = text.find_last_of(L" \t");
    // With no blank or tab, the last character alone is dropped.
    size_t keep = delim == std::wstring::npos ? (text.empty() ? 0 : text.size() - 1) : delim;
    text.resize(keep);
    shown = text + kEllipsis;
    if (text.empty()) break;
  }
  return shown;
}

Label::Label(Component* owner) : Control(owner) {
  SetBounds(0, 0, 65, 17);
  SetColor(kColorDefault);  // the parent's colour
  // DrawTextW takes a writable buffer, so the view is copied into a string first.
  textRoutine_ = [](HDC dc, std::wstring_view text, RECT& rect, UINT flags) {
    std::wstring copy(text);
    copy.reserve(copy.size() + 8);
    return ::DrawTextW(dc, copy.data(), int(copy.size()), &rect, flags);
  };
}

int Label::CallTextRoutine(HDC dc, std::wstring_view text, RECT& rect, UINT flags) {
  return textRoutine_ ? textRoutine_(dc, text, rect, flags) : 0;
}

void Label::SetCaption(std::wstring caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  AdjustBounds();
  Invalidate();
}

void Label::SetAlignment(Alignment value) {
  if (value == alignment_) return;
  alignment_ = value;
  Invalidate();
}
void Label::SetLayout(VerticalAlignment value) {
  if (value == layout_) return;
  layout_ = value;
  Invalidate();
}
void Label::SetAutoSize(bool value) {
  if (value == autoSize_) return;
  autoSize_ = value;
  AdjustBounds();
}
void Label::SetWordWrap(bool value) {
  if (value == wordWrap_) return;
  wordWrap_ = value;
  AdjustBounds();
  Invalidate();
}
void Label::SetEllipsis(EllipsisPosition value) {
  if (value == ellipsis_) return;
  ellipsis_ = value;
  Invalidate();
}
void Label::SetTransparent(bool value) {
  if (value == transparent_) return;
  transparent_ = value;
  Invalidate();
}
void Label::SetShowAccelChar(bool value) {
  if (value == showAccelChar_) return;
  showAccelChar_ = value;
  AdjustBounds();
  Invalidate();
}

void Label::FontChanged() {
  AdjustBounds();
  Invalidate();
}

UINT Label::TextFlags() const {
  UINT flags = DT_EXPANDTABS;
  if (wordWrap_) flags |= DT_WORDBREAK;
  if (alignment_ == Alignment::Right) flags |= DT_RIGHT;
  if (alignment_ == Alignment::Center) flags |= DT_CENTER;
  if (!showAccelChar_) flags |= DT_NOPREFIX;
  return flags;
}

void Label::DrawCaption(HDC dc, RECT& rect, UINT flags) {
  std::wstring text = caption_;
  // An empty caption, or a lone "&" that draws nothing, is measured as a space so auto-size still
  // gets one line's height.
  if ((flags & DT_CALCRECT) && (text.empty() || (showAccelChar_ && text == L"&"))) text += L" ";
  if (text.empty()) return;
  ::SelectObject(dc, GetFont().Handle());
  // Ellipsis is applied only when drawing a fixed-size label; measuring and auto-sized labels keep
  // the full text.
  if (ellipsis_ != EllipsisPosition::None && !autoSize_ && !(flags & DT_CALCRECT)) {
    // Tab expansion is dropped while an ellipsis is requested.
    flags &= ~DT_EXPANDTABS;
    flags |= ellipsis_ == EllipsisPosition::Path ? DT_PATH_ELLIPSIS
             : ellipsis_ == EllipsisPosition::End ? DT_END_ELLIPSIS
                                                  : DT_WORD_ELLIPSIS;
    if (wordWrap_ && ellipsis_ != EllipsisPosition::Path) {
      SIZE dots{};
      ::GetTextExtentPoint32W(dc, kEllipsis, 3, &dots);
      int clientHeight = Height();
      // The candidate is measured narrower by the width of "...". It fits when its height is
      // within the client height or within a single font line.
      text = ShortenAtLastBlank(text, [&](const std::wstring& candidate) {
        RECT probe = rect;
        probe.right -= dots.cx;
        CallTextRoutine(dc, candidate, probe, flags | DT_CALCRECT);
        int h = RectHeight(probe);
        return !(h > clientHeight && h > GetFont().Height());
      });
    }
  }
  if (flags & DT_CALCRECT) {
    CallTextRoutine(dc, text, rect, flags);
    return;
  }
  ::SetBkMode(dc, TRANSPARENT);
  // The disabled look: highlight text one pixel down-right, then shadow text at the original
  // place. The rect is restored afterwards.
  if (!Enabled()) {
    ::OffsetRect(&rect, 1, 1);
    ::SetTextColor(dc, ToColorRef(kColorHighlight));
    CallTextRoutine(dc, text, rect, flags);
    ::OffsetRect(&rect, -1, -1);
    ::SetTextColor(dc, ToColorRef(kColorShadow));
    CallTextRoutine(dc, text, rect, flags);
  } else {
    ::SetTextColor(dc, ToColorRef(GetFont().GetColor()));
    CallTextRoutine(dc, text, rect, flags);
  }
}

void Label::PaintBackground(Canvas& canvas) {
  if (transparent_) return;
  Color color = GetColor();
  // The default colour means the parent's colour; without a parent it is used as is.
  if (color == kColorDefault && Parent()) color = Parent()->GetColor();
  canvas.FillRect(ClientRect(), color);
}

void Label::Paint(Canvas& canvas) {
  PaintBackground(canvas);
  RECT rect = ClientRect();
  UINT flags = TextFlags();
  if (layout_ != VerticalAlignment::Top) {
    RECT calc = rect;
    DrawCaption(canvas.Dc(), calc, flags | DT_CALCRECT);
    // Example: client height 40 and text height 16 give a bottom offset of 24; centring halves it
    // to 12.
    int offset = RectHeight(rect) - RectHeight(calc);
    if (layout_ == VerticalAlignment::Center) offset /= 2;
    ::OffsetRect(&rect, 0, offset);
  }
  DrawCaption(canvas.Dc(), rect, flags);
}

void Label::AdjustBounds() {
  if (!autoSize_ || Loading()) return;
  win::UniqueMemoryDc dc(::CreateCompatibleDC(nullptr));
  if (!dc) return;
  RECT rect = ClientRect();
  // Alignment flags are stripped so the measured rect starts at the left edge.
  DrawCaption(dc.Get(), rect, (TextFlags() & ~(DT_RIGHT | DT_CENTER)) | DT_CALCRECT);
  int newWidth = RectWidth(rect), newHeight = RectHeight(rect);
  int left = Left();
  // A right-aligned label keeps its right edge, e.g. left 10, width 65, new width 40 gives left
  // 35.
  if (alignment_ == Alignment::Right) left += Width() - newWidth;
  SetBounds(left, Top(), newWidth, newHeight);
}

}  // namespace menuvo::ui
