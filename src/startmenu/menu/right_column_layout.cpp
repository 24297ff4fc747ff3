#include "startmenu/menu/right_column_layout.h"

#include "common/ini/taskbar_info.h"

namespace menuvo::menu {

namespace {
// Rows 0-7 group 1, 8-13 group 2, 14-16 group 3, 17-22 group 4.
constexpr int kGroupStarts[] = {0, 8, 14, 17, kRightRowCount};
constexpr bool kHasArrow[kRightRowCount] = {true, true, true, true, false, true, true, true,
                                            true, true, true, true, false, false, true, false,
                                            false, true, false, false, true, false, false};
bool Shown(int value) { return value == ini::kItemLink || value == ini::kItemSubmenu; }

bool AnyShown(const RightValues& values, std::initializer_list<ini::RightItem> items) {
  for (ini::RightItem item : items)
    if (Shown(values[size_t(item)])) return true;
  return false;
}

bool GroupHasRows(const RightValues& values, int group) {
  for (int row = kGroupStarts[group - 1]; row < kGroupStarts[group]; ++row)
    if (values[size_t(row)] > 0) return true;
  return false;
}
}  // namespace

int RightRowGroup(int row) {
  for (int g = 1; g <= 4; ++g)
    if (row < kGroupStarts[g]) return g;
  return 4;
}

bool RightRowHasArrow(int row) { return row >= 0 && row < kRightRowCount && kHasArrow[row]; }

int RightColumnHeight(const RightValues& values, int taskbarEdge) {
  using ini::RightItem;
  int shown = 0;
  for (int v : values) shown += Shown(v) ? 1 : 0;
  int h = kRightRowPitch * shown;
  if (AnyShown(values, {RightItem::Games, RightItem::RecentItems, RightItem::Favorites,
                        RightItem::Computer, RightItem::Network, RightItem::ConnectTo}))
    h += 6;
  if (AnyShown(values, {RightItem::ControlPanel, RightItem::DevicesAndPrinters,
                        RightItem::AdministrativeTools, RightItem::DefaultPrograms, RightItem::Run,
                        RightItem::HelpAndSupport, RightItem::SwitchToMetro}))
    h += 6;
  return h + (taskbarEdge == ini::kEdgeBottom ? 100 : 130);
}

RightColumnPlaces LayoutRightColumnFor(const RightValues& values, const RightColumnInput& in) {
  RightColumnPlaces out;
  int y = in.anchorY + (in.hideAccountPicture ? 40 : 70);
  int lastTop = -1;  // the last placed row button's top, -1 while none
  auto placeRows = [&](int group) {
    for (int row = kGroupStarts[group - 1]; row < kGroupStarts[group]; ++row) {
      RightRowPlace& place = out.rows[size_t(row)];
      const int value = values[size_t(row)];
      if (value == 0 || in.powerTop < y + kRightRowHeight) continue;
      place.visible = true;
      place.top = y;
      place.captionTop = y + (in.largeText ? 5 : 8);
      place.arrowVisible = kHasArrow[row] && value == ini::kItemSubmenu;
      place.arrow = {kRightRowLeft + in.buttonWidth - kRightArrowWidth - 10, y + 10};
      lastTop = y;
      y += kRightRowPitch;
    }
  };
  placeRows(1);
  for (int group = 2; group <= 4; ++group) {
    const size_t sep = size_t(group - 2);
    if (lastTop < 0 || !GroupHasRows(values, group)) {
      y = in.anchorY + 70;
    } else {
      out.separatorTop[sep] = lastTop + kRightRowPitch;
      out.separatorVisible[sep] = true;
      y = out.separatorTop[sep] + in.separatorHeight + 5;
      if (in.powerTop < kRightRowHeight + y) out.separatorVisible[sep] = false;
    }
    placeRows(group);
  }
  return out;
}

}  // namespace menuvo::menu
