#include "controls/labels.h"

#include "common/win/handles.h"
#include "controls/button_layout.h"
#include "ui/canvas.h"
#include "ui/form.h"
#include "ui/windowed_control.h"

namespace menuvo::controls {

void TLabel::DrawCaption(HDC dc, RECT& rect, UINT flags) {
  try {
    ui::Label::DrawCaption(dc, rect, flags);
  } catch (...) {
    // A replaced text routine that fails leaves the label blank rather than the window broken.
  }
}

void FillOpaque(HDC dc, const RECT& rect, COLORREF color) {
  // Painted through a buffer of our own whose alpha is set to opaque, then copied over: a
  // plain GDI fill would leave the alpha at zero (the system's buffered painting does the
  // same, but its alpha step is not available everywhere).
  ui::Bitmap32 opaque(ui::RectWidth(rect), ui::RectHeight(rect));
  if (opaque.Empty()) return;
  opaque.Fill(0xFF000000u | (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color));
  ::BitBlt(dc, rect.left, rect.top, opaque.Width(), opaque.Height(), opaque.Dc(), 0, 0, SRCCOPY);
}

void TLabel::PaintBackground(ui::Canvas& canvas) {
  if (Transparent()) return;
  if (!ui::Form::InGlassPaint(*this)) {
    ui::Label::PaintBackground(canvas);
    return;
  }
  ui::Color color = GetColor();
  if (color == ui::kColorDefault && Parent()) color = Parent()->GetColor();
  FillOpaque(canvas.Dc(), ClientRect(), ui::ToColorRef(color));
}

RECT AutoSizedBounds(const RECT& old, SIZE wanted, ui::Alignment alignment, ui::VerticalAlignment layout,
                     const ui::SizeConstraints& constraints) {
  int width = constraints.Width(int(wanted.cx));
  int height = constraints.Height(int(wanted.cy));
  int left = old.left, top = old.top;
  if (alignment == ui::Alignment::Right && !constraints.WidthPinned()) left -= width - ui::RectWidth(old);
  if (!constraints.HeightPinned()) {
    if (layout == ui::VerticalAlignment::Bottom) top -= height - ui::RectHeight(old);
    if (layout == ui::VerticalAlignment::Center) top -= (height - ui::RectHeight(old)) / 2;
  }
  return ui::MakeRect(left, top, width, height);
}

RECT BackgroundLabelTextArea(const RECT& client, const TDesignRect& border, ui::VerticalAlignment layout,
                             int measuredHeight) {
  if (layout == ui::VerticalAlignment::Top)
    return RECT{client.left + border.Left(), client.top + border.Top(), client.right - border.Right(),
                client.bottom - border.Bottom()};
  int height = ui::RectHeight(client);
  int offset = layout == ui::VerticalAlignment::Center ? (height - measuredHeight) / 2
                                                        : height - measuredHeight - border.Bottom();
  RECT area{client.left + border.Left(), client.top, client.right - border.Right(), client.bottom};
  ::OffsetRect(&area, 0, offset);
  return area;
}

TRdLabel::TRdLabel(ui::Component* owner) : TLabel(owner) {
  backgroundOption_.OnChange = [this](TDesignRect& rect) { BackgroundChanged(rect.Requested()); };
  textBorder_.OnChange = [this](TDesignRect&) {
    AdjustBounds();
    Invalidate();
  };
}

void TRdLabel::SetBackground(const ui::Picture& picture) {
  background_ = picture;
  BackgroundChanged(false);
}

void TRdLabel::BackgroundChanged(bool marginRequest) {
  if (marginRequest) {
    backgroundOption_.SetMargins(background_.Width() / 3, background_.Height() / 3);
    Invalidate();
    return;
  }
  if (backgroundOption_.Empty() && !Loading())
    if (int margin = AutoMarginFor(background_.Width(), background_.Height()))
      backgroundOption_.SetMargins(margin, margin);
  Invalidate();
}

void TRdLabel::SetFontColorDisabled(ui::Color color) {
  if (color == fontColorDisabled_) return;
  fontColorDisabled_ = color;
  if (!Enabled()) Invalidate();
}

void TRdLabel::SetWrapChar(bool value) {
  if (value == wrapChar_) return;
  wrapChar_ = value;
  AdjustBounds();
  Invalidate();
}

UINT TRdLabel::Flags() const {
  UINT flags = DT_EXPANDTABS | DT_NOCLIP;
  if (WordWrap()) flags |= DT_WORDBREAK | (wrapChar_ ? DT_EDITCONTROL : 0);
  if (GetAlignment() == ui::Alignment::Right) flags |= DT_RIGHT;
  if (GetAlignment() == ui::Alignment::Center) flags |= DT_CENTER;
  if (!ShowAccelChar()) flags |= DT_NOPREFIX;
  return flags;
}

SIZE TRdLabel::MeasureText(HDC dc) {
  RECT room{0, 0, Width() - textBorder_.Left() - textBorder_.Right(), Height()};
  ::SelectObject(dc, GetFont().Handle());
  std::wstring text = Caption().empty() ? L" " : Caption();
  CallTextRoutine(dc, text, room, (Flags() & ~(DT_RIGHT | DT_CENTER)) | DT_CALCRECT);
  return SIZE{ui::RectWidth(room), ui::RectHeight(room)};
}

void TRdLabel::Paint(ui::Canvas& canvas) {
  PaintBackground(canvas);
  RECT client = ClientRect();
  DrawNinePart(canvas.Dc(), background_, client, backgroundOption_);
  if (Caption().empty()) return;
  int measured = Layout() == ui::VerticalAlignment::Top ? 0 : MeasureText(canvas.Dc()).cy;
  RECT area = BackgroundLabelTextArea(client, textBorder_, Layout(), measured);
  canvas.SetFont(GetFont());
  canvas.SetTextColor(Enabled() ? GetFont().GetColor() : fontColorDisabled_);
  canvas.SetTransparentText(true);
  CallTextRoutine(canvas.Dc(), Caption(), area, Flags());
}

void TRdLabel::AdjustBounds() {
  if (!AutoSize() || Loading()) return;
  win::UniqueMemoryDc dc(::CreateCompatibleDC(nullptr));
  if (!dc) return;
  SIZE text = MeasureText(dc.Get());
  SIZE wanted{text.cx + textBorder_.Left() + textBorder_.Right(), text.cy + textBorder_.Top() + textBorder_.Bottom()};
  RECT r = AutoSizedBounds(BoundsRect(), wanted, GetAlignment(), Layout(), Constraints());
  SetBounds(r.left, r.top, ui::RectWidth(r), ui::RectHeight(r));
}

}  // namespace menuvo::controls
