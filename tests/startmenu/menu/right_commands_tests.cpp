// The right column's command table and the power menu's rules.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "startmenu/menu/power_menu.h"
#include "startmenu/menu/right_commands.h"

namespace menuvo::menu {
namespace {

class RecordingHost final : public RightCommandHost {
 public:
  std::vector<std::wstring> calls;
  bool throwOnStart = false;
  bool OpenWithShell(const std::wstring& verb, const std::wstring& file, const std::wstring& parameters,
                     int show) override {
    calls.push_back(L"shell " + verb + L"|" + file + L"|" + parameters + L"|" + std::to_wstring(show));
    return true;
  }
  bool StartSystemProgram(const std::wstring& program, const std::wstring& parameters) override {
    if (throwOnStart) throw std::runtime_error("no process");
    calls.push_back(L"start " + program + L" " + parameters);
    return true;
  }
  void OpenSettings() override { calls.push_back(L"settings"); }
  void SwitchToMetro() override { calls.push_back(L"metro"); }
  void ShowRunDialog() override { calls.push_back(L"run"); }
  void CloseMenu() override { calls.push_back(L"close"); }
};

const RightCommandFolders kFolders{L"C:\\users\\ann", L"C:\\users\\ann\\AppData\\Roaming",
                                   L"C:\\users\\Public\\Music"};

TEST(RightCommands, EachRowRunsItsCommandAndClosesTheMenuOnlyWhereItShould) {
  const std::wstring normal = std::to_wstring(SW_SHOWNORMAL), shown = std::to_wstring(SW_SHOW),
                     byDefault = std::to_wstring(SW_SHOWDEFAULT);
  struct Case {
    int row;
    std::vector<std::wstring> calls;
  } cases[] = {
      {0, {L"shell open|C:\\users\\ann||" + normal, L"close"}},
      {2, {L"shell open|C:\\users\\ann\\AppData\\Roaming\\Microsoft\\Windows\\Libraries\\Pictures.library-ms||" + normal,
           L"close"}},
      {4, {L"shell open|explorer.exe|Shell:HomeGroupFolder|" + shown}},
      {6, {L"shell |shell:downloads||" + byDefault}},
      {7, {L"shell open|explorer.exe|C:\\users\\Public\\Libraries\\RecordedTV.library-ms|" + shown}},
      {11, {L"shell open|Explorer.exe|::{20D04FE0-3AEA-1069-A2D8-08002B30309D}|" + normal, L"close"}},
      {14, {}},
      {15, {L"settings"}},
      {16, {L"metro"}},
      {17, {L"start rundll32.exe Shell32.DLL,Control_RunDLL", L"close"}},
      {19, {L"start control.exe /name Microsoft.DefaultPrograms", L"close"}},
      {20, {L"shell |control|admintools|" + byDefault}},
      {21, {L"shell |explorer.exe|shell:::{2559a1f1-21d7-11d4-bdaf-00c04f60b9f0}|" + normal, L"close"}},
      {22, {L"run"}},
      {23, {}},
      {-1, {}},
  };
  for (const Case& c : cases) {
    RecordingHost host;
    RunRightCommand(c.row, kFolders, host);
    EXPECT_EQ(host.calls, c.calls) << "row " << c.row;
  }
}

TEST(RightCommands, AFailingStepIsSwallowedAndLeavesTheMenuOpen) {
  RecordingHost host;
  host.throwOnStart = true;
  RunRightCommand(18, kFolders, host);
  EXPECT_TRUE(host.calls.empty());
}

TEST(RightCommands, RowsWithoutSubmenusAndDoubleClickRows) {
  std::wstring submenus, doubleClicks, arrowDoubleClicks;
  for (int row = 0; row < 23; ++row) {
    submenus += RightRowHasSubmenu(row) ? L'S' : L'.';
    doubleClicks += RightRowRunsOnDoubleClick(row, false) ? L'D' : L'.';
    arrowDoubleClicks += RightRowRunsOnDoubleClick(row, true) ? L'A' : L'.';
  }
  EXPECT_EQ(submenus, L"SSSS.SSSSSSS..S..S..S..");
  EXPECT_EQ(doubleClicks, L"DDDD.DDDDDDD.....D..D..");
  EXPECT_EQ(arrowDoubleClicks, L"A.....A................");
  EXPECT_STREQ(RightRowPicture(16), L"userframe.png");
  EXPECT_STREQ(RightRowPicture(22), L"run.png");
  EXPECT_STREQ(RightRowPicture(99), L"userframe.png");
}

std::wstring Letters(const std::vector<PowerMenuEntry>& entries) {
  std::wstring out;
  for (const PowerMenuEntry& e : entries) out += e ? L"ULKRSHD"[int(*e)] : L'-';
  return out;
}

TEST(PowerMenu, ListsTheOtherCommandsWithSeparatorsForEachDefault) {
  struct Case {
    int index;
    const wchar_t* menu;
  } cases[] = {
      {0, L"LK-R-SHD"}, {1, L"UK-R-SHD"}, {2, L"UL-R-SHD"},
      {3, L"ULK-SHD"},  // restart as default: one separator only
      {4, L"ULK-R-HD"}, {5, L"ULK-R-SD"}, {6, L"ULK-R-SH"},
      {7, L"ULK-R-SHD"}, {-1, L"ULK-R-SHD"},
  };
  for (const Case& c : cases) EXPECT_EQ(Letters(PowerMenuEntries(c.index)), c.menu) << c.index;
  EXPECT_FALSE(DefaultPowerCommand(7));
  EXPECT_EQ(DefaultPowerCommand(6), PowerCommand::ShutDown);
}

TEST(PowerMenu, ButtonWidthFollowsTheCaption) {
  struct Case {
    int text, caption, button;
  } cases[] = {{30, 70, 74}, {59, 70, 74}, {60, 66, 70}, {100, 106, 110}, {0, 70, 74}};
  for (const Case& c : cases) {
    const PowerButtonWidths w = PowerButtonWidthsFor(c.text);
    EXPECT_EQ(w.caption, c.caption) << c.text;
    EXPECT_EQ(w.button, c.button) << c.text;
  }
}

TEST(PowerMenu, OpensLeftOfTheButtonWithARightTaskbar) {
  const RECT button{1000, 700, 1074, 730}, arrow{1074, 700, 1100, 730};
  struct Case {
    int edge;
    POINT topLeft;
    int anchor;
  } cases[] = {{4, {1000 - 150, 700}, 30}, {1, {1100, 730}, 0}, {2, {1100, 700}, 30}, {3, {1100, 700}, 0}};
  for (const Case& c : cases) {
    const PowerMenuPlace p = PowerMenuPlaceFor(c.edge, button, arrow, 150);
    EXPECT_EQ(p.topLeft.x, c.topLeft.x) << c.edge;
    EXPECT_EQ(p.topLeft.y, c.topLeft.y) << c.edge;
    EXPECT_EQ(p.anchorHeight, c.anchor) << c.edge;
  }
}

}  // namespace
}  // namespace menuvo::menu
