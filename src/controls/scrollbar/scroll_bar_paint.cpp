// Painting of TRdScrollBar: background, track, thumb (from a cached bitmap) and arrow
// buttons, each from its pictures or, without them, in the system's own looks.
#include <algorithm>

#include "controls/scrollbar/rd_scroll_bar.h"

namespace menuvo::controls {

namespace {

bool Vertical(ScrollKind kind) { return kind == ScrollKind::Vertical; }

// Along is the extent in the bar's direction and Across the extent over it: height and width on a
// vertical bar, swapped on a horizontal one.
int Along(const ui::Picture& p, ScrollKind kind) { return Vertical(kind) ? p.Height() : p.Width(); }
int Across(const ui::Picture& p, ScrollKind kind) { return Vertical(kind) ? p.Width() : p.Height(); }

// A piece of `whole` along the bar from a to b (offsets from the start of `whole`).
RECT Slice(const RECT& whole, int a, int b, ScrollKind kind) {
  // Example: a vertical whole of {0,10,16,110} with a=5 and b=20 gives {0,15,16,30}.
  return Vertical(kind) ? RECT{whole.left, whole.top + a, whole.right, whole.top + b}
                        : RECT{whole.left + a, whole.top, whole.left + b, whole.bottom};
}

int Length(const RECT& r, ScrollKind kind) { return Vertical(kind) ? r.bottom - r.top : r.right - r.left; }

const ui::Picture& Either(const ui::Picture& preferred, const ui::Picture& fallback) {
  return preferred.Empty() ? fallback : preferred;
}

// Start cap, stretched middle and end cap along `r`; the caps keep their own length.
void DrawThreeParts(HDC dc, const RECT& r, ScrollKind kind, const ui::Picture& start, const ui::Picture& middle,
                    const ui::Picture& end, const std::function<RECT(const RECT&, const ui::Picture&)>& across) {
  const int length = Length(r, kind);
  // Caps are clipped to the length, start first: a length of 30 with caps of 20 and 20 gives a=20,
  // b=10 and no middle, since 30-20-10 is 0.
  const int a = std::min(start.Empty() ? 0 : Along(start, kind), length);
  const int b = std::min(end.Empty() ? 0 : Along(end, kind), length - a);
  // The middle goes down first, and the caps are then drawn over its ends.
  if (!middle.Empty() && length - a - b > 0) ui::DrawPicture(dc, across(Slice(r, a, length - b, kind), middle), middle);
  if (a > 0) ui::DrawPicture(dc, across(Slice(r, 0, a, kind), start), start);
  if (b > 0) ui::DrawPicture(dc, across(Slice(r, length - b, length, kind), end), end);
}

bool EmptyRect(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

}  // namespace

RECT TRdScrollBar::AcrossCentred(const RECT& along, int pictureAcross, bool centre) const {
  // Without centring, or with a picture of no size across, the whole rect across the bar is used.
  if (!centre || pictureAcross <= 0) return along;
  RECT r = along;
  if (Vertical(kind_)) {
    // Example: a 17-wide slot and an 11-wide picture give left+3 to left+14; a wider picture gives
    // a negative offset and overhangs both sides.
    r.left = along.left + (ui::RectWidth(along) - pictureAcross) / 2;
    r.right = r.left + pictureAcross;
  } else {
    r.top = along.top + (ui::RectHeight(along) - pictureAcross) / 2;
    r.bottom = r.top + pictureAcross;
  }
  return r;
}

void TRdScrollBar::PaintWindow(ui::Canvas& canvas) {
  // Painting goes back to front: background, track, thumb, then the arrows, which are painted only
  // when AllowArrow is set.
  PaintBackground(canvas);
  PaintTrack(canvas);
  PaintThumb(canvas);
  if (images_.AllowArrow) {
    PaintButton(canvas, ScrollPart::FirstButton);
    PaintButton(canvas, ScrollPart::SecondButton);
  }
}

void TRdScrollBar::PaintBackground(ui::Canvas& canvas) {
  ui::Color color = GetColor();
  const bool transparent = color == ui::kColorNone;
  // Transparent, desktop-coloured and default colours take the parent's colour, or the button face
  // when there is no parent.
  if (transparent || color == ui::SystemColor(COLOR_BACKGROUND) || color == ui::kColorDefault)
    color = Parent() ? Parent()->GetColor() : ui::kColorBtnFace;
  if (transparent && Parent() && Parent()->HandleAllocated()) {
    // Look through to the parent: its drawing (and its windowless children) at our place.
    HDC dc = canvas.Dc();
    // Shifting the viewport by the bar's Left and Top makes the parent's client drawing land at
    // the bar's place; SaveDC and RestoreDC undo the shift.
    const int saved = ::SaveDC(dc);
    POINT origin;
    ::GetViewportOrgEx(dc, &origin);
    ::SetViewportOrgEx(dc, origin.x - Left(), origin.y - Top(), nullptr);
    ::SendMessageW(Parent()->HandleIfCreated(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    ::RestoreDC(dc, saved);
    return;
  }
  // The parent's colour may itself be none, so the button face is the last fallback.
  canvas.FillRect(ClientRect(), color == ui::kColorNone ? ui::kColorBtnFace : color);
}

void TRdScrollBar::DrawPart(ui::Canvas& canvas, ScrollPart part, const std::function<void()>& builtIn) {
  const RECT& rect = PartRect(Layout(), part);
  // An empty part gets neither the built-in drawing nor any owner events.
  if (EmptyRect(rect)) return;
  const ScrollPartState state = PartState(part);
  bool go = true;
  // The Before call can set go to false to skip the built-in drawing; the After call runs either
  // way and sees that value.
  if (ownerDraw_ && OnDrawControl) OnDrawControl(*this, canvas, part, go, state, rect, ScrollDrawStage::Before);
  if (go) builtIn();
  if (ownerDraw_ && OnDrawControl) OnDrawControl(*this, canvas, part, go, state, rect, ScrollDrawStage::After);
}

void TRdScrollBar::PaintTrack(ui::Canvas& canvas) {
  const BarLayout& l = Layout();
  // Track pictures are drawn only when the middle picture exists; the caps alone draw nothing.
  if (!images_.ScrollBg.Empty()) {
    const RECT whole = Vertical(kind_) ? RECT{0, l.trackStart, l.thickness, l.trackEnd}
                                       : RECT{l.trackStart, 0, l.trackEnd, l.thickness};
    DrawThreeParts(canvas.Dc(), whole, kind_, images_.ScrollBgTop, images_.ScrollBg, images_.ScrollBgBottom,
                   [this](const RECT& r, const ui::Picture& p) {
                     return AcrossCentred(r, Across(p, kind_), images_.AutoCenter);
                   });
  }
  // The two track parts have nothing of their own; an owner may draw them.
  for (ScrollPart part : {ScrollPart::TrackBefore, ScrollPart::TrackAfter}) DrawPart(canvas, part, [] {});
}

const ui::Picture& TRdScrollBar::ThumbImage(bool hot) {
  const RECT& thumb = Layout().thumb;
  const SIZE size{ui::RectWidth(thumb), ui::RectHeight(thumb)};
  const int i = hot ? 1 : 0;
  // There are two slots, normal and hot, and each is reused while the thumb's size and the
  // pictures version both match.
  if (thumbCacheVersion_[i] == picturesVersion_ && thumbCacheSize_[i].cx == size.cx && thumbCacheSize_[i].cy == size.cy)
    return thumbCache_[i];
  // Hot pieces fall back one by one to their normal pictures.
  const ui::Picture& top = hot ? Either(images_.TrackTopHot, images_.TrackTop) : images_.TrackTop;
  const ui::Picture& center = hot ? Either(images_.TrackCenterHot, images_.TrackCenter) : images_.TrackCenter;
  const ui::Picture& bottom = hot ? Either(images_.TrackBottomHot, images_.TrackBottom) : images_.TrackBottom;
  ui::Picture cache(ui::Bitmap32(size.cx, size.cy), true);
  if (HDC dc = cache.Bitmap().Dc()) {
    // The thumb centres its pieces when either AutoSize or AutoCenter is on, unlike the track,
    // which follows AutoCenter alone.
    const bool centre = images_.AutoSize || images_.AutoCenter;
    DrawThreeParts(dc, RECT{0, 0, size.cx, size.cy}, kind_, top, center, bottom,
                   [this, centre](const RECT& r, const ui::Picture& p) { return AcrossCentred(r, Across(p, kind_), centre); });
    ::GdiFlush();
  }
  thumbCache_[i] = std::move(cache);
  thumbCacheSize_[i] = size;
  thumbCacheVersion_[i] = picturesVersion_;
  return thumbCache_[i];
}

void TRdScrollBar::PaintThumb(ui::Canvas& canvas) {
  DrawPart(canvas, ScrollPart::Thumb, [&] {
    const RECT& r = Layout().thumb;
    const ScrollPartState state = PartState(ScrollPart::Thumb);
    // Without the centre picture the thumb ignores its cap pictures.
    if (images_.TrackCenter.Empty()) {
      // The style's thumb, else a plain raised thumb in system colours.
      RECT face = r;
      if (!theme_.DrawThumb(canvas.Dc(), face, kind_, state)) ::DrawFrameControl(canvas.Dc(), &face, DFC_BUTTON, DFCS_BUTTONPUSH);
      return;
    }
    // A pressed thumb uses the hot bitmap as well.
    const bool hot = state == ScrollPartState::Hot || state == ScrollPartState::Pressed;
    ui::DrawPictureAt(canvas.Dc(), r.left, r.top, ThumbImage(hot));
  });
}

void TRdScrollBar::PaintButton(ui::Canvas& canvas, ScrollPart part) {
  DrawPart(canvas, part, [&] {
    const bool first = part == ScrollPart::FirstButton;
    const ui::Picture& normal = first ? images_.BtnLeft : images_.BtnRight;
    const ui::Picture& hotPic = first ? images_.BtnLeftHot : images_.BtnRightHot;
    const ScrollPartState state = PartState(part);
    RECT r = PartRect(Layout(), part);
    // Arrow pictures need the normal one; a missing hot picture falls back to it.
    if (!normal.Empty()) {
      const bool lit = state == ScrollPartState::Hot || state == ScrollPartState::Pressed;
      ui::DrawPicture(canvas.Dc(), r, lit ? Either(hotPic, normal) : normal);
      return;
    }
    // Without a picture the theme draws the arrow, and failing that the classic frame control
    // does.
    if (theme_.DrawArrow(canvas.Dc(), r, kind_, first, state)) return;
    UINT look = Vertical(kind_) ? (first ? DFCS_SCROLLUP : DFCS_SCROLLDOWN) : (first ? DFCS_SCROLLLEFT : DFCS_SCROLLRIGHT);
    // Pressed arrows are drawn flat and pushed.
    if (state == ScrollPartState::Pressed) look |= DFCS_PUSHED | DFCS_FLAT;
    if (state == ScrollPartState::Hot) look |= DFCS_HOT;
    if (state == ScrollPartState::Disabled) look |= DFCS_INACTIVE;
    ::DrawFrameControl(canvas.Dc(), &r, DFC_SCROLL, look);
  });
}

}  // namespace menuvo::controls
