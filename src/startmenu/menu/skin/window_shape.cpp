/*
 * Builds GDI regions and hands them to the menu window with SetWindowRgn. The UniqueRegion gives
 * up the region only after SetWindowRgn succeeds, so on any failure it is still deleted here.
 */
#include "startmenu/menu/skin/window_shape.h"

namespace menuvo::menu::skin {

// Note the order of the parameters: height comes before width.
win::UniqueRegion MakeRoundedRegion(int radius, int height, int width) {
  win::UniqueRegion rounded(CreateRoundRectRgn(0, 0, width, height, radius, radius));
  win::UniqueRegion lower(CreateRectRgn(0, radius, width, height));
  // A region that failed to be made returns empty; the one that was made is deleted by its
  // UniqueRegion.
  if (!rounded || !lower) return {};
  if (CombineRgn(rounded.Get(), rounded.Get(), lower.Get(), RGN_OR) == ERROR) return {};
  return rounded;
}

bool SetRoundedRegion(HWND window, int radius, int height, int width) {
  win::UniqueRegion region = MakeRoundedRegion(radius, height, width);
  if (!region || !window) return false;
  // On success the window owns the region.
  if (!SetWindowRgn(window, region.Get(), TRUE)) return false;
  // Release stops the destructor from deleting the region the window now owns.
  region.Release();
  return true;
}

bool SetRectangularRegion(HWND window, int width, int height) {
  win::UniqueRegion region(CreateRectRgn(0, 0, width, height));
  if (!region || !window) return false;
  if (!SetWindowRgn(window, region.Get(), TRUE)) return false;
  region.Release();
  return true;
}

}  // namespace menuvo::menu::skin
