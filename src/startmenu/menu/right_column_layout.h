#pragma once
// The right column's rows as arithmetic: which of the 23 rows show, where each row, its
// caption and its arrow stand, where the three group separators go, and how tall the
// column wants the window to be.
#include <windows.h>

#include <array>

#include "common/ini/settings_sections.h"

namespace menuvo::menu {

inline constexpr int kRightRowCount = int(ini::kRightItemCount);
inline constexpr int kRightRowPitch = 36;
inline constexpr int kRightRowHeight = 31;
inline constexpr int kRightRowLeft = 266;
inline constexpr int kRightCaptionLeft = 275;
inline constexpr int kRightArrowWidth = 5;
inline constexpr int kRightArrowHeight = 9;

using RightValues = std::array<int, ini::kRightItemCount>;

// Group of each row (1 to 4) and whether it has a submenu arrow.
int RightRowGroup(int row);
bool RightRowHasArrow(int row);

// The height the column asks of the window for the taskbar edge (1 bottom, 2 left, ...).
int RightColumnHeight(const RightValues& values, int taskbarEdge);

struct RightRowPlace {
  bool visible = false;
  int top = 0;           // the row button's top; its left is 266
  int captionTop = 0;    // the label's top; its left is 275
  bool arrowVisible = false;
  POINT arrow{0, 0};
};

struct RightColumnPlaces {
  std::array<RightRowPlace, ini::kRightItemCount> rows{};
  // Image_Right_Step1..3 (before groups 2, 3 and 4).
  std::array<bool, 3> separatorVisible{};
  std::array<int, 3> separatorTop{};
};

struct RightColumnInput {
  int anchorY = 0;        // the user picture's anchor in client coordinates (-30 or 0)
  int powerTop = 0;       // the power button's top: no row goes below it
  bool hideAccountPicture = false;
  bool largeText = false;
  int buttonWidth = 136;
  int separatorHeight = 1;
};
RightColumnPlaces LayoutRightColumnFor(const RightValues& values, const RightColumnInput& in);

}  // namespace menuvo::menu
