#include <gtest/gtest.h>
#include <shlobj.h>

#include "common/shell/app_frame.h"
#include "common/shell/shell_info.h"
#include "common/shell/verbs.h"
#include "common/win/com.h"
#include "common/win/files.h"
#include "common/win/handles.h"
#include "test_support.h"

namespace menuvo::shell {
namespace {

using testing::NewScratchFolder;
using testing::WriteBytes;

TEST(Verbs, MissingItemsAndVerbsHaveTheirCodes) {
  const std::wstring folder = NewScratchFolder(L"verbs");
  WriteBytes(folder + L"doc.txt", "x");
  EXPECT_EQ(InvokeShellVerb(folder + L"doc.txt", L"No Such Verb"), kVerbMissing);
  EXPECT_FALSE(HasShellVerb(folder + L"doc.txt", L"No Such Verb"));
  EXPECT_EQ(InvokeShellVerb(folder + L"absent.txt", L"&Open"), kVerbItemNotFound);
  EXPECT_EQ(InvokeShellVerb(folder + L"no folder\\absent.txt", L"&Open"), kVerbItemNotFound);
  EXPECT_EQ(GetShellVerbName(4), L"");
  EXPECT_EQ(GetShellVerbName(-1), L"");
}

TEST(Verbs, AnOfferedVerbIsFoundIgnoringCaseAndRuns) {
  const std::wstring folder = NewScratchFolder(L"verbs");
  const std::wstring program = folder + L"verb child.exe";
  ASSERT_TRUE(CopyFileW(testing::ChildExePath().c_str(), program.c_str(), FALSE));
  const std::wstring marker = folder + L"marker.txt";
  SetEnvironmentVariableW(L"MENUVO_CHILD_MARKER", marker.c_str());
  EXPECT_TRUE(HasShellVerb(program, L"&OPEN"));
  EXPECT_FALSE(HasShellVerb(program, L"Open"));  // the name as the shell spells it
  // Wine lists verbs but its verb objects cannot run them (DoIt is not implemented there):
  // the automation failure code is the honest answer then.
  const int result = InvokeShellVerb(program, L"&open");
  if (result == kVerbDone) EXPECT_TRUE(testing::WaitForFile(marker));
  else EXPECT_EQ(result, kVerbShellFailed);
  SetEnvironmentVariableW(L"MENUVO_CHILD_MARKER", nullptr);
}

TEST(Verbs, VerbNamesComeFromTheirStringNumbers) {
  // This test program carries the four names at shell32's numbers (test_version.rc).
  const HMODULE self = GetModuleHandleW(nullptr);
  EXPECT_EQ(ShellVerbNameFrom(self, 0), L"Pin to Start Men&u");
  EXPECT_EQ(ShellVerbNameFrom(self, 1), L"Unpin from Start Men&u");
  EXPECT_EQ(ShellVerbNameFrom(self, 2), L"Pin to Tas&kbar");
  EXPECT_EQ(ShellVerbNameFrom(self, 3), L"Unpin from Tas&kbar");
  EXPECT_EQ(ShellVerbNameFrom(self, 4), L"");
  EXPECT_EQ(ShellVerbNameFrom(self, -1), L"");
  EXPECT_EQ(ShellVerbNameFrom(nullptr, 2), L"");
}

TEST(Verbs, WithoutTheShellsVerbNamePinningToTheTaskbarReportsIt) {
  // Wine's shell32.dll has no string 5386 (checked here through the raw string table, not
  // through the code under test): the name is unknown and nothing is pinned.
  win::UniqueModule shell32(LoadLibraryExW(L"C:\\windows\\system32\\shell32.dll", nullptr,
                                           LOAD_LIBRARY_AS_DATAFILE));
  ASSERT_TRUE(shell32);
  if (FindResourceW(shell32.Get(), MAKEINTRESOURCEW(5386 / 16 + 1), RT_STRING))
    GTEST_SKIP() << "this shell32.dll has the block of string 5386";
  const std::wstring folder = NewScratchFolder(L"verbs");
  WriteBytes(folder + L"tool.exe", "MZ");
  EXPECT_EQ(GetShellVerbName(2), L"");
  EXPECT_EQ(PinToTaskbar(folder + L"tool.exe", L"Tool"), kVerbNameUnknown);
  EXPECT_TRUE(win::FileExists(folder + L"tool.exe"));
}

TEST(Verbs, RefreshPinnedListsLeavesNoScratchFile) {
  const std::wstring templates = TAppFrame().UserFolder(21);
  ASSERT_FALSE(templates.empty());
  RefreshPinnedLists();
  EXPECT_FALSE(win::FileExists(templates + L"\\Temp.exe"));
}

TEST(ShellInfo, ContextMenuClosedWithoutAChoiceRunsNothing) {
  win::ComScope com;
  const std::wstring folder = NewScratchFolder(L"menu");
  WriteBytes(folder + L"item.txt", "x");
  win::ComPtr<IShellFolder> desktop;
  ASSERT_TRUE(SUCCEEDED(SHGetDesktopFolder(desktop.Put())));
  PIDLIST_RELATIVE folderId = nullptr;
  std::wstring folderPath = win::ExcludeTrailingBackslash(folder);
  ASSERT_TRUE(SUCCEEDED(desktop->ParseDisplayName(nullptr, nullptr, folderPath.data(), nullptr,
                                                  &folderId, nullptr)));
  win::ComPtr<IShellFolder> shellFolder;
  ASSERT_TRUE(SUCCEEDED(desktop->BindToObject(folderId, nullptr, IID_IShellFolder,
                                              shellFolder.PutVoid())));
  PIDLIST_RELATIVE itemId = nullptr;
  wchar_t name[] = L"item.txt";
  ASSERT_TRUE(SUCCEEDED(shellFolder->ParseDisplayName(nullptr, nullptr, name, nullptr, &itemId,
                                                      nullptr)));
  HWND owner = CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP | WS_VISIBLE, 10, 10, 100, 100,
                               nullptr, nullptr, nullptr, nullptr);
  // The menu is closed from inside its own loop, as a click elsewhere would.
  SetTimer(nullptr, 0, 300, [](HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    EndMenu();
  });
  EXPECT_FALSE(ShowShellContextMenu(owner, shellFolder.Get(), itemId, POINT{5, 5}));
  DestroyWindow(owner);
  CoTaskMemFree(itemId);
  CoTaskMemFree(folderId);
  EXPECT_TRUE(win::FileExists(folder + L"item.txt"));
}

}  // namespace
}  // namespace menuvo::shell
