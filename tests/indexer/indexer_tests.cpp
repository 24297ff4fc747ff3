// The search-index program's Control Panel table and the shell task list, read with the
// system XML parser from a fixture shaped like the shell's resource.
#include <gtest/gtest.h>
#include <windows.h>

#include <tuple>

#include "common/text/text.h"
#include "common/win/com.h"
#include "common/win/files.h"
#include "indexer/control_panel_items.h"
#include "indexer/shell_tasks.h"
#include "tests/common/temp/temp_folder.h"

namespace menuvo::indexer {
namespace {

TEST(ControlPanelItems, FortyEightRowsWithTheirCommands) {
  const auto& items = ControlPanelItems();
  ASSERT_EQ(items.size(), 48u);
  for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i].number, int(i));
  const std::wstring sys = L"C:\\Windows\\system32\\";
  const std::pair<int, std::wstring> cases[] = {
      {0, L"C:\\Windows\\system32\\control.exe /name Microsoft.PowerOptions"},
      {7, L""},  // put into the item list only
      {12, L"C:\\Windows\\system32\\control.exe /name  Microsoft.RegionAndLanguage"},
      {34, L"C:\\Windows\\system32\\control.exe /name  Microsoft.RegionAndLanguage"},
      {45, L"C:\\Windows\\system32\\FileHistory.exe"},
      {47, L"ntvdmcpl.cpl  ntvdmcpl.cpl"},
  };
  for (const auto& [row, command] : cases) EXPECT_EQ(ControlPanelCommand(items[size_t(row)], sys), command) << row;
  EXPECT_STREQ(items[30].englishName, L"Restore Windows 7 Backups");
  EXPECT_STREQ(items[47].languageKey, L"Search_16-Bit_Application_Support");
}

TEST(ControlPanelItems, TheItemListHoldsRowsZeroToFortySixAndFindsTheFirstMatchIgnoringCase) {
  const auto list = BuildItemList();
  ASSERT_EQ(list.size(), 47u);
  EXPECT_EQ(list.back().number, 46);
  const std::pair<std::wstring, int> cases[] = {
      {L"{025A5937-A6BE-4686-A844-36FE4BEC8B6D}", 0},
      {L"{b2c761c6-29bc-4F19-9251-e6195265baf1}", 29},
      {L"{60632754-C523-4B62-B45C-4172DA012619}", 3},   // shared with row 11: the first wins
      {L"{F2DDFC82-8F12-4CDD-B7DC-D4FE1425AA4D}", 44},  // shared with row 45
      {L"{37EFD44D-EF8D-41B1-940D-96973A50E9E0}", 7},
      {L"{00000000-0000-0000-0000-000000000000}", -1},
      {L"", -1},
  };
  for (const auto& [clsid, number] : cases) EXPECT_EQ(FindItem(list, clsid), number);
}

TEST(ShellTasks, NameReferencesGiveTheirStringNumbers) {
  const std::pair<std::wstring, std::optional<unsigned>> cases[] = {
      {L"@%SystemRoot%\\system32\\shell32.dll,-24301", 24301u},
      {L"@shell32.dll,-7", 7u},
      {L"@shell32.dll,-", std::nullopt},
      {L"@shell32.dll,-abc", std::nullopt},
      {L"no reference", std::nullopt},
      {L"", std::nullopt},
  };
  for (const auto& [reference, number] : cases) EXPECT_EQ(NameResourceNumber(reference), number);
}

class ShellTaskXml : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(com_.Ok());
    const auto bytes = win::ReadFileBytes(win::GetEnv(L"MENUVO_SOURCE") + L"\\tests\\indexer\\fixtures\\cpltasks.xml");
    ASSERT_TRUE(bytes);
    xml_ = text::Utf8ToWide(*bytes);
  }
  win::ComScope com_;
  std::wstring xml_;
};

TEST_F(ShellTaskXml, RegistersTheTasksOfListedItemsUnderTheirNumbers) {
  const auto tasks = ReadShellTasks(xml_);
  ASSERT_TRUE(tasks);
  ASSERT_EQ(tasks->size(), 6u);
  std::vector<std::tuple<int, std::wstring, std::wstring>> added;
  const size_t n = RegisterShellTasks(
      *tasks, BuildItemList(), [](unsigned id) { return L"Name" + std::to_wstring(id); },
      [&](int number, const std::wstring& name, const std::wstring& command) {
        added.emplace_back(number, name, command);
      });
  const std::wstring panel = L"rundll32 shell32.dll,ShellExec_RunDLL control.exe /name ";
  const std::vector<std::tuple<int, std::wstring, std::wstring>> expected = {
      {0, L"Name24301", panel + L"Microsoft.PowerOptions /page pageGlobalSettings"},
      {0, L"Name24302", L"%windir%\\system32\\powercfg.cpl"},
      {0, L"Name24303", L"%windir%\\system32\\powercfg.cpl"},
      {7, L"Name100", panel + L"Microsoft.DesktopGadgets"},
      {31, L"Name301", L"sysdm.cpl"},
  };
  EXPECT_EQ(added, expected);
  EXPECT_EQ(n, expected.size());
}

TEST_F(ShellTaskXml, SavesACopyWhenAskedAndRefusesABrokenDocument) {
  const std::wstring copy = menuvo::testing::FreshTempFilePath(L"indexer_tasks", L"MyXML.xml");
  ASSERT_TRUE(ReadShellTasks(xml_, copy));
  EXPECT_TRUE(win::FileExists(copy));
  DeleteFileW(copy.c_str());
  EXPECT_FALSE(ReadShellTasks(xml_.substr(0, xml_.size() / 2)));
  EXPECT_FALSE(ReadShellTasks(L"not xml at all"));
  const auto none = ReadShellTasks(L"<applications xmlns='http://schemas.microsoft.com/windows/cpltasks/v1'/>");
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
}

}  // namespace
}  // namespace menuvo::indexer
