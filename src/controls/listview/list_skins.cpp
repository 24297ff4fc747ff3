#include "controls/listview/list_skins.h"

#include <cstdlib>

namespace menuvo::controls {

namespace {
bool Near(unsigned a, unsigned b, int limit) {
  for (int shift = 0; shift < 32; shift += 8)
    if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) >= limit) return false;
  return true;
}
}  // namespace

void TkLVSkinItem::SetHoverPicture(LvPicture picture) {
  ItemPic_BgHover = std::move(picture);
  const LvPicture& p = ItemPic_BgHover;
  if (p.Height() < 30 || ItemHeight < 30 || ItemPic_BgCrossMode) return;
  const int x = p.Width() / 2;
  const unsigned top = p.Pixel(x, 0), bottom = p.Pixel(x, p.Height() - 1), middle = p.Pixel(x, p.Height() / 2);
  if (Near(top, bottom, 2) && !Near(middle, top, 3)) ItemPic_BgCrossMode = true;
}

}  // namespace menuvo::controls
