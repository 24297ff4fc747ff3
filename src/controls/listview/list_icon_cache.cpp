#include "controls/listview/list_icon_cache.h"

#include <algorithm>
#include <utility>

namespace menuvo::controls {
namespace {

// Copies beyond this are dropped all at once: a long session may show many file types.
constexpr size_t kMaxCopies = 2048;

ui::Bitmap32 CopyIcon(HIMAGELIST images, int index, int cx, int cy) {
  ui::Bitmap32 black(cx, cy), white(cx, cy), out(cx, cy);
  if (black.Empty() || white.Empty() || out.Empty() || !black.Dc() || !white.Dc()) return {};
  white.Fill(0xFFFFFFFF);
  ImageList_Draw(images, index, black.Dc(), 0, 0, ILD_TRANSPARENT);
  ImageList_Draw(images, index, white.Dc(), 0, 0, ILD_TRANSPARENT);
  GdiFlush();
  for (int y = 0; y < cy; ++y)
    for (int x = 0; x < cx; ++x)
      out.SetPixel(x, y, PremultipliedFromBlackAndWhite(black.Pixel(x, y) & 0xFFFFFF,
                                                        white.Pixel(x, y) & 0xFFFFFF));
  return out;
}

}  // namespace

uint32_t PremultipliedFromBlackAndWhite(uint32_t overBlack, uint32_t overWhite) {
  auto channel = [](uint32_t p, int shift) { return int((p >> shift) & 0xFF); };
  // The most any channel lets through: anti-aliased edges differ a little between channels.
  int through = 0;
  for (int shift : {0, 8, 16})
    through = std::max(through, channel(overWhite, shift) - channel(overBlack, shift));
  const int alpha = 255 - std::clamp(through, 0, 255);
  uint32_t out = uint32_t(alpha) << 24;
  for (int shift : {0, 8, 16}) out |= uint32_t(std::min(channel(overBlack, shift), alpha)) << shift;
  return out;
}

void ListIconCopies::Draw(HIMAGELIST images, int index, HDC dc, int x, int y) {
  if (images != images_ || copies_.size() >= kMaxCopies) {
    copies_.clear();
    images_ = images;
  }
  auto found = copies_.find(index);
  if (found == copies_.end()) {
    int cx = 0, cy = 0;
    ImageList_GetIconSize(images, &cx, &cy);
    ui::Bitmap32 copy = CopyIcon(images, index, cx, cy);
    if (copy.Empty()) {
      ImageList_Draw(images, index, dc, x, y, ILD_TRANSPARENT);
      return;
    }
    found = copies_.emplace(index, std::move(copy)).first;
  }
  const ui::Bitmap32& icon = found->second;
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  GdiAlphaBlend(dc, x, y, icon.Width(), icon.Height(), icon.Dc(), 0, 0, icon.Width(), icon.Height(),
                blend);
}

}  // namespace menuvo::controls
