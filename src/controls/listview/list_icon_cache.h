#pragma once
// A list's row icons drawn from copies it keeps. Drawing from an image list is slow where
// the system's image list is involved (under Wine about 0.75 ms a call, most of a row's
// paint); each icon is drawn from the list once, kept with its coverage as a premultiplied
// bitmap, and blended from there at every later paint. Image lists only grow, so the copies
// stay right while indexes keep their pictures; another image list starts afresh. UI thread.
#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <unordered_map>

#include "ui/bitmap32.h"

namespace menuvo::controls {

class ListIconCopies {
 public:
  // Draws image `index` of `images` with its top left corner at (x, y), as ILD_TRANSPARENT
  // would.
  void Draw(HIMAGELIST images, int index, HDC dc, int x, int y);

 private:
  HIMAGELIST images_ = nullptr;
  std::unordered_map<int, ui::Bitmap32> copies_;
};

// Pure part: the premultiplied pixel of an icon drawn once over black and once over white
// (0x00RRGGBB each): what shows through is the difference, so coverage = 255 - it.
uint32_t PremultipliedFromBlackAndWhite(uint32_t overBlack, uint32_t overWhite);

}  // namespace menuvo::controls
