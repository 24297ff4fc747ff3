// What the settings window shows for what Main.ini holds, and what it writes back.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "companions/tunevo/settings_model.h"

namespace menuvo::tunevo {
namespace {

TEST(SettingTable, EveryKeyOnceWithADefaultItsKindAccepts) {
  std::set<std::wstring> seen;
  size_t rows = 0;
  for (const SettingInfo& info : SettingTable()) {
    EXPECT_TRUE(seen.insert(std::wstring(info.section) + L"." + info.key).second) << info.key;
    const SettingValue def = DefaultValue(info);
    EXPECT_EQ(ReadLeniently(info, FormatValue(info, def)), def) << info.key;
    if (info.kind == ValueKind::RightItem) ++rows;
  }
  EXPECT_EQ(rows, 23u);
  EXPECT_EQ(seen.size(), 23u + 27u);
}

TEST(SettingsModel, WrongTypesAndOutOfRangeValuesShowSaneValues) {
  struct Case {
    const wchar_t *section, *key, *stored;
    int shown;
  };
  const Case cases[] = {
      {L"Main", L"IconSize", L"big", 1},              // not a number: the default
      {L"Main", L"IconSize", L"2", 0},                // any value but 1 is small icons
      {L"Main", L"Frequently_Sytle", L"5", 2},        // any other value: latest first
      {L"Main", L"ShudownIndex", L"0x3", 3},          // hexadecimal is read
      {L"Main", L"ShudownIndex", L"9", 6},            // no such action: the default
      {L"Main", L"recentprogramNumber", L"-4", 0},    // kept to the range
      {L"Main", L"recentprogramNumber", L"99999", 100},
      {L"Main", L"Highlightnewly", L"7", 1},
      {L"Main", L"Highlightnewly", L"yes", 1},
      {L"Main", L"FontColor_Left", L"-1", 0},
      {L"Main", L"FontColor_Right", L"$FF", 255},
      {L"HotKey", L"Run", L"0", 0},                   // no shortcut
      {L"HotKey", L"Run", L"65536", 0x8052},          // not a shortcut: the default
      {L"Menu", L"Network", L"2", 1},                 // no menu for this row: a link
      {L"Menu", L"Computer", L"2", 2},
      {L"Menu", L"Computer", L"3", 1},
      {L"Main", L"Windows_Style", L"Win8", 1},        // case matters: the panel
  };
  for (const Case& c : cases) {
    IniDocument doc;
    ASSERT_TRUE(doc.Set(c.section, c.key, c.stored));
    EXPECT_EQ(SettingsModel(doc).Value(FindSetting(c.section, c.key)).number, c.shown)
        << c.key << "=" << c.stored;
  }
  // A skin or language is a file of its folder, never a path elsewhere.
  IniDocument doc;
  ASSERT_TRUE(doc.Set(L"Main", L"SkinName", L"..\\..\\evil"));
  EXPECT_EQ(SettingsModel(doc).Value(FindSetting(L"Main", L"SkinName")).text, L"Rid8avovi");
}

TEST(SettingsModel, OnlyChangedValuesAreWrittenAndOthersChangesAreKept) {
  const std::string file = "[Main]\r\nIconSize=junk\r\nShudownIndex=9\r\nWindows_Style=Classic\r\n";
  IniDocument shown = IniDocument::Parse(file);
  SettingsModel model(shown);
  const int power = FindSetting(L"Main", L"ShudownIndex");
  const int sidebar = FindSetting(L"Main", L"HotSidebar");
  model.SetValue(power, {2, L""});

  // Meanwhile the start menu program toggled the side bar in the file.
  IniDocument now = IniDocument::Parse(file + "HotSidebar=1\r\n");
  ASSERT_TRUE(model.ApplyTo(now));
  EXPECT_EQ(now.Bytes(), "[Main]\r\nIconSize=junk\r\nShudownIndex=2\r\nWindows_Style=Classic\r\n"
                         "HotSidebar=1\r\n")
      << "shown-but-untouched values (junk, the panel text) are not rewritten";
  EXPECT_FALSE(model.AnyChanged());
  EXPECT_EQ(model.Value(sidebar).number, 0);
  model.Reload(sidebar, now);
  EXPECT_EQ(model.Value(sidebar).number, 1);
  EXPECT_FALSE(model.Changed(sidebar));
}

TEST(SettingsModel, RestoreDefaultsTouchesOnlyItsPage) {
  IniDocument doc = IniDocument::Parse("[Main]\r\nIconSize=0\r\nShudownIndex=2\r\n[Menu]\r\nRun...=1\r\n");
  SettingsModel model(doc);
  model.RestoreDefaults(Page::RightColumn);
  EXPECT_EQ(model.Value(FindSetting(L"Menu", L"Run...")).number, 0);
  EXPECT_EQ(model.Value(FindSetting(L"Main", L"IconSize")).number, 0);
  EXPECT_EQ(model.Value(FindSetting(L"Main", L"ShudownIndex")).number, 2);
  ASSERT_TRUE(model.ApplyTo(doc));
  EXPECT_EQ(doc.Get(L"Menu", L"Run..."), L"0");
  EXPECT_EQ(doc.Get(L"Menu", L"Computer"), std::nullopt) << "already the default: not written";
}

TEST(SettingsModel, AHotKeyAlreadyTakenIsAConflict) {
  SettingsModel model{IniDocument()};
  const int run = FindSetting(L"HotKey", L"Run"), metro = FindSetting(L"HotKey", L"Metro");
  EXPECT_EQ(HotKeyConflict(model, run, 0x8058), metro) << "Alt+X is the start screen's";
  EXPECT_EQ(HotKeyConflict(model, run, 0x8052), -1) << "its own value";
  EXPECT_EQ(HotKeyConflict(model, run, 0xC052), -1);
  model.SetValue(metro, {0, L""});
  EXPECT_EQ(HotKeyConflict(model, run, 0x8058), -1) << "freed";
}

}  // namespace
}  // namespace menuvo::tunevo
