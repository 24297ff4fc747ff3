#pragma once
// The power button's menu as plain rules: which commands it lists for the default command,
// how wide the button grows with its caption, and where the menu opens by taskbar edge.
#include <windows.h>

#include <optional>
#include <vector>

#include "startmenu/shell/start_button_menu.h"

namespace menuvo::menu {

using startmenu::PowerCommand;

// A command, or a separator when empty.
using PowerMenuEntry = std::optional<PowerCommand>;
// The menu without the default command (all seven for an index outside 0 to 6).
std::vector<PowerMenuEntry> PowerMenuEntries(int shutdownIndex);
// The command the button runs; none for an index outside 0 to 6.
std::optional<PowerCommand> DefaultPowerCommand(int shutdownIndex);

struct PowerButtonWidths {
  int caption = 0;
  int button = 0;
};
PowerButtonWidths PowerButtonWidthsFor(int captionTextWidth);

struct PowerMenuPlace {
  POINT topLeft{0, 0};
  int anchorHeight = 0;
};
// Screen rectangles of the power button and its arrow; the popup's width.
PowerMenuPlace PowerMenuPlaceFor(int taskbarEdge, const RECT& button, const RECT& arrow, int popupWidth);

}  // namespace menuvo::menu
