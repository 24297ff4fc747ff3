/*
 * Computes the start-screen panel's rectangle from a style and the taskbar edge. The style sets a
 * width and a top, and the full-screen style returns the whole monitor at once. The height runs
 * from that top to the monitor's bottom. The edge then moves the panel beside a left or right
 * taskbar, or takes the taskbar's thickness off the height.
 */
#include "panel_rect.h"

#include "common/shell/shell_logic.h"

namespace menuvo::startmenu {

namespace {
constexpr int kFullScreenStyle = 4;
}

PanelBounds PanelRect(int style, int edge, bool rtl, const RECT& monitor, const RECT& taskbar) {
  const int L = monitor.left;
  const int W = monitor.right - monitor.left;
  const int H = monitor.bottom - monitor.top;
  PanelBounds p{L, 0, 0, 0};
  switch (style) {
    // Example with a 1920 x 1080 monitor: top 108, width 1920 - 960 - 192 = 768.
    case 1: p.top = H / 10; p.width = W - W / 2 - W / 10; break;
    case 2: p.top = H - 700; p.width = W - W / 4; break;
    case 3: p.top = H / 10; p.width = W - W / 4; break;
    case kFullScreenStyle: return {L, 0, W, H};
    default: p.top = H - 600; p.width = 650; break;
  }
  p.height = H - p.top;
  const int thicknessX = taskbar.right - taskbar.left;
  switch (edge) {
    case shell::kEdgeLeft:
      p.x = L + thicknessX;
      p.top = 0;
      break;
    case shell::kEdgeTop:
      if (rtl) p.x = L + W - p.width;
      p.top = taskbar.bottom;
      p.height -= taskbar.bottom;
      break;
    case shell::kEdgeRight:
      p.x = L + W - p.width - thicknessX;
      p.top = 0;
      break;
    default:
      if (rtl) p.x = L + W - p.width;
      p.height -= taskbar.bottom - taskbar.top;
      break;
  }
  return p;
}

}  // namespace menuvo::startmenu
