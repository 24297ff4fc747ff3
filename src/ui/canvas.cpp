/*
 * Binds a DC for one scope: SaveDC at construction and RestoreDC at destruction undo every font,
 * colour, mode, origin and clip change made through it. Fills, frames, gradients and text go
 * straight to GDI. The picture calls pass the DC on to the drawing functions of picture.h.
 */
#include "ui/canvas.h"

namespace menuvo::ui {

// SaveDC returns 0 for a null DC or on failure, and then nothing is restored.
Canvas::Canvas(HDC dc) : dc_(dc), saved_(dc ? ::SaveDC(dc) : 0) {}

Canvas::~Canvas() {
  if (saved_) ::RestoreDC(dc_, saved_);
}

void Canvas::SetFont(const Font& font) {
  if (HFONT handle = font.Handle()) ::SelectObject(dc_, handle);
  SetTextColor(font.GetColor());
}

void Canvas::SetTextColor(Color color) { ::SetTextColor(dc_, ToColorRef(color)); }

void Canvas::SetTransparentText(bool transparent) {
  ::SetBkMode(dc_, transparent ? TRANSPARENT : OPAQUE);
}

void Canvas::FillRect(const RECT& rect, Color color) {
  if (color == kColorNone) return;
  // An opaque ExtTextOut with no text fills the rectangle in the background colour without needing
  // a brush; the previous background colour is then put back.
  COLORREF old = ::SetBkColor(dc_, ToColorRef(color));
  ::ExtTextOutW(dc_, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
  ::SetBkColor(dc_, old);
}

void Canvas::FrameRect(const RECT& rect, Color color) {
  if (color == kColorNone) return;
  // A brush is made and deleted on every call.
  HBRUSH brush = ::CreateSolidBrush(ToColorRef(color));
  ::FrameRect(dc_, &rect, brush);
  ::DeleteObject(brush);
}

void Canvas::GradientFill(const RECT& rect, Color from, Color to, bool vertical) {
  COLORREF a = ToColorRef(from), b = ToColorRef(to);
  // TRIVERTEX colours are 16-bit, so each 8-bit channel moves to the high byte: 0xFF becomes
  // 0xFF00.
  TRIVERTEX v[2] = {
      {rect.left, rect.top, COLOR16(GetRValue(a) << 8), COLOR16(GetGValue(a) << 8),
       COLOR16(GetBValue(a) << 8), 0xFF00},
      {rect.right, rect.bottom, COLOR16(GetRValue(b) << 8), COLOR16(GetGValue(b) << 8),
       COLOR16(GetBValue(b) << 8), 0xFF00}};
  // The single rectangle runs from vertex 0 at the top-left to vertex 1 at the bottom-right.
  GRADIENT_RECT r{0, 1};
  ::GdiGradientFill(dc_, v, 2, &r, 1, vertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
}

SIZE Canvas::TextExtent(std::wstring_view text) {
  SIZE size{};
  ::GetTextExtentPoint32W(dc_, text.data(), int(text.size()), &size);
  return size;
}

void Canvas::TextOut(int x, int y, std::wstring_view text) {
  ::ExtTextOutW(dc_, x, y, 0, nullptr, text.data(), UINT(text.size()), nullptr);
}

int Canvas::DrawText(std::wstring_view text, RECT& rect, UINT flags) {
  // DT_MODIFYSTRING needs a writable copy; plain calls work on the view.
  std::wstring copy(text);
  copy.reserve(copy.size() + 8);
  return ::DrawTextW(dc_, copy.data(), int(copy.size()), &rect, flags);
}

void Canvas::Draw(int x, int y, const Picture& picture, BYTE alpha) {
  DrawPictureAt(dc_, x, y, picture, alpha);
}

void Canvas::StretchDraw(const RECT& dst, const Picture& picture, BYTE alpha) {
  DrawPicture(dc_, dst, picture, alpha);
}

void Canvas::DrawPart(const RECT& dst, const Picture& picture, const RECT& src, BYTE alpha) {
  DrawPicturePart(dc_, dst, picture, src, alpha);
}

void Canvas::OffsetOrigin(int dx, int dy) {
  // Relative to the current viewport origin, so nested offsets add up.
  POINT old;
  ::GetViewportOrgEx(dc_, &old);
  ::SetViewportOrgEx(dc_, old.x + dx, old.y + dy, nullptr);
}

void Canvas::IntersectClip(const RECT& rect) {
  ::IntersectClipRect(dc_, rect.left, rect.top, rect.right, rect.bottom);
}

}  // namespace menuvo::ui
