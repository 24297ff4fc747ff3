#pragma once
// Solid fills, frames and lines in any colour through the DC's own brush and pen, so painting
// a row creates no GDI object; and the list's underlined label font, made once per font.
#include <windows.h>

#include "common/win/handles.h"

namespace menuvo::controls {

inline HBRUSH DcBrush(HDC dc, COLORREF color) {
  SetDCBrushColor(dc, color);
  return static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
}

inline void FillSolid(HDC dc, const RECT& r, COLORREF color) { FillRect(dc, &r, DcBrush(dc, color)); }
inline void FrameSolid(HDC dc, const RECT& r, COLORREF color) { FrameRect(dc, &r, DcBrush(dc, color)); }

// The DC's pen (and, with a fill colour, its brush) in the given colours while in scope.
class SolidDrawScope {
 public:
  SolidDrawScope(HDC dc, COLORREF pen) : dc_(dc), oldPen_(SelectObject(dc, GetStockObject(DC_PEN))) {
    SetDCPenColor(dc, pen);
  }
  SolidDrawScope(HDC dc, COLORREF pen, COLORREF fill) : SolidDrawScope(dc, pen) {
    oldBrush_ = SelectObject(dc, DcBrush(dc, fill));
  }
  ~SolidDrawScope() {
    if (oldBrush_) SelectObject(dc_, oldBrush_);
    if (oldPen_) SelectObject(dc_, oldPen_);
  }
  SolidDrawScope(const SolidDrawScope&) = delete;
  SolidDrawScope& operator=(const SolidDrawScope&) = delete;

 private:
  HDC dc_;
  HGDIOBJ oldPen_ = nullptr;
  HGDIOBJ oldBrush_ = nullptr;
};

// The underlined twin of a font, kept by the list and made again only when the font changes.
class UnderlinedFontCache {
 public:
  HFONT For(HFONT font) {
    if (font != base_ || !underlined_) {
      base_ = font;
      underlined_.Reset();
      LOGFONTW lf{};
      if (font && GetObjectW(font, sizeof lf, &lf)) {
        lf.lfUnderline = TRUE;
        underlined_.Reset(CreateFontIndirectW(&lf));
      }
    }
    return underlined_ ? underlined_.Get() : font;
  }

 private:
  HFONT base_ = nullptr;
  win::UniqueFont underlined_;
};

}  // namespace menuvo::controls
