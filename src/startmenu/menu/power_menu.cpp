#include "startmenu/menu/power_menu.h"

#include <algorithm>

namespace menuvo::menu {

std::optional<PowerCommand> DefaultPowerCommand(int shutdownIndex) {
  if (shutdownIndex < 0 || shutdownIndex > 6) return std::nullopt;
  return PowerCommand(shutdownIndex);
}

std::vector<PowerMenuEntry> PowerMenuEntries(int shutdownIndex) {
  const std::optional<PowerCommand> chosen = DefaultPowerCommand(shutdownIndex);
  std::vector<PowerMenuEntry> entries;
  auto add = [&](PowerCommand command) {
    if (command != chosen) entries.push_back(command);
  };
  add(PowerCommand::SwitchUser);
  add(PowerCommand::LogOff);
  add(PowerCommand::Lock);
  entries.push_back(std::nullopt);
  if (chosen != PowerCommand::Restart) {
    entries.push_back(PowerCommand::Restart);
    entries.push_back(std::nullopt);
  }
  add(PowerCommand::Sleep);
  add(PowerCommand::Hibernate);
  add(PowerCommand::ShutDown);
  return entries;
}

PowerButtonWidths PowerButtonWidthsFor(int captionTextWidth) {
  int caption = captionTextWidth + 6;
  if (caption < 66) caption = 70;
  return {caption, std::max(caption + 12, 76) - 8};
}

PowerMenuPlace PowerMenuPlaceFor(int taskbarEdge, const RECT& button, const RECT& arrow, int popupWidth) {
  const int arrowHeight = arrow.bottom - arrow.top;
  switch (taskbarEdge) {
    case 4: return {{button.left - popupWidth, button.top}, arrowHeight};
    case 2: return {{arrow.right, arrow.top}, arrowHeight};
    case 3: return {{arrow.right, arrow.top}, 0};
    default: return {{arrow.right, arrow.bottom}, 0};
  }
}

}  // namespace menuvo::menu
