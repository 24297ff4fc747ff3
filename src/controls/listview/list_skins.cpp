/*
 * Stores the row hover picture and, from three of its pixels, may switch the skin into cross mode.
 */
#include "controls/listview/list_skins.h"

#include <cstdlib>

namespace menuvo::controls {

namespace {
// True when each of the four bytes (shifts 0, 8, 16, 24) differs by less than limit; limit 2
// allows a difference of at most 1 per byte.
bool Near(unsigned a, unsigned b, int limit) {
  for (int shift = 0; shift < 32; shift += 8)
    if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) >= limit) return false;
  return true;
}
}  // namespace

void TkLVSkinItem::SetHoverPicture(ui::Picture picture) {
  ItemPic_BgHover = std::move(picture);
  const ui::Picture& p = ItemPic_BgHover;
  // Pictures or rows under 30 pixels are not examined, and this never switches cross mode off.
  if (p.Height() < 30 || ItemHeight < 30 || ItemPic_BgCrossMode) return;
  const int x = p.Width() / 2;
  const ui::Bitmap32& b = p.Bitmap();
  const unsigned top = b.Pixel(x, 0), bottom = b.Pixel(x, p.Height() - 1), middle = b.Pixel(x, p.Height() / 2);
  if (Near(top, bottom, 2) && !Near(middle, top, 3)) ItemPic_BgCrossMode = true;
}

}  // namespace menuvo::controls
