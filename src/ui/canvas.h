#pragma once
// The one drawing surface type: wraps a DC for a scope, saves its state at construction and
// restores it at destruction, and offers the fills, text and picture drawing the controls use.
#include <windows.h>

#include <string>
#include <string_view>

#include "ui/font.h"
#include "ui/picture.h"
#include "ui/types.h"

namespace menuvo::ui {

class Canvas {
 public:
  explicit Canvas(HDC dc);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC Dc() const { return dc_; }

  // Selects the font and takes its colour as the text colour.
  void SetFont(const Font& font);
  void SetTextColor(Color color);
  void SetTransparentText(bool transparent);

  void FillRect(const RECT& rect, Color color);
  void FrameRect(const RECT& rect, Color color);
  // Two-colour gradient from `from` (top or left) to `to` (bottom or right).
  void GradientFill(const RECT& rect, Color from, Color to, bool vertical);

  SIZE TextExtent(std::wstring_view text);
  void TextOut(int x, int y, std::wstring_view text);
  // DrawTextW with the given flags (DT_CALCRECT updates rect); returns the text height.
  int DrawText(std::wstring_view text, RECT& rect, UINT flags);

  void Draw(int x, int y, const Picture& picture, BYTE alpha = 255);
  void StretchDraw(const RECT& dst, const Picture& picture, BYTE alpha = 255);
  void DrawPart(const RECT& dst, const Picture& picture, const RECT& src, BYTE alpha = 255);

  // Moves the drawing origin by (dx, dy) and limits drawing to rect (new coordinates).
  void OffsetOrigin(int dx, int dy);
  void IntersectClip(const RECT& rect);

 private:
  HDC dc_;
  int saved_;
};

}  // namespace menuvo::ui
