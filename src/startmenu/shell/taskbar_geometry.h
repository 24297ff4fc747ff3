#pragma once
// Where the Start button sits on the taskbar and how the taskbar's band moves aside for it.
// Plain rectangle arithmetic; the windows call these with what they read from the system.
#include <windows.h>

#include <optional>
#include <vector>

namespace menuvo::startmenu {

// The Start button is this size in physical pixels at every DPI.
inline constexpr int kButtonWidth = 54;
inline constexpr int kButtonHeight = 40;

struct TaskbarLayout {
  int edge;        // shell::kEdgeBottom ... kEdgeRight
  bool rtl;        // the taskbar has the right-to-left layout style
  RECT taskbar;    // screen coordinates
  RECT monitor;    // the monitor nearest to the taskbar
};

struct MonitorArea {
  RECT rect;
  bool primary = false;
};

// The monitor the taskbar belongs to: the one it overlaps most, else (a taskbar hidden off
// every screen) the one closest to its middle, the primary one among equals; nullopt
// without monitors.
std::optional<RECT> MonitorNearestTaskbar(const std::vector<MonitorArea>& monitors, const RECT& taskbar);

// Top-left corner of the button on the taskbar, including the taskbars hidden off screen
// (auto-hide) and buttons larger than the taskbar.
POINT ButtonPosition(const TaskbarLayout& layout, SIZE button);

// Vertical offset of the button picture: a bottom taskbar whose band is 35 to 39 pixels high
// centres the 40-pixel picture on the band.
int ButtonPictureOffset(int edge, int bandHeight);

// A band position in the taskbar's client coordinates.
struct BandPlacement {
  int x, y, width, height;
};

// Where to move the band so the button fits before it; nullopt when the band already leaves
// room (54 pixels on a horizontal taskbar, 40 on a vertical one). Rectangles in screen
// coordinates. A right-to-left taskbar (rtl) starts at its right end, where the button
// sits, and its client coordinates are mirrored.
std::optional<BandPlacement> BandMoveForButton(int edge, bool rtl, const RECT& taskbar,
                                               const RECT& band);

// Where the band goes back to when the button leaves.
BandPlacement BandRestore(int edge, const RECT& taskbar, const RECT& band);

}  // namespace menuvo::startmenu
