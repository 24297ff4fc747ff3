#include <gtest/gtest.h>

#include "common/shell/app_frame.h"
#include "common/shell/shell_info.h"
#include "common/shell/shortcuts.h"
#include "common/text/text.h"
#include "common/win/files.h"
#include "test_support.h"

namespace menuvo::shell {
namespace {

using testing::NewScratchFolder;
using testing::WriteBytes;

TEST(AppFrame, NumberedFoldersExistOrAreEmpty) {
  const TAppFrame frame;
  EXPECT_TRUE(text::EndsWithNoCase(frame.UserFolder(8), L"\\Start Menu\\Programs"));
  EXPECT_TRUE(text::EndsWithNoCase(frame.UserFolder(17), L"\\Start Menu"));
  EXPECT_TRUE(text::EndsWithNoCase(frame.CommonFolder(2), L"\\Start Menu\\Programs"));
  EXPECT_EQ(frame.CommonFolder(3), frame.CommonFolder(5));
  EXPECT_EQ(frame.UserFolder(12), frame.UserAppData());
  EXPECT_EQ(frame.UserFolder(18), frame.CommonAppData());
  EXPECT_EQ(frame.UserFolder(1), frame.UserFolder(28));  // both name the system folder
  for (int number : {0, 1, 2, 8, 11, 12, 17, 21}) {
    EXPECT_TRUE(win::DirectoryExists(frame.UserFolder(number))) << number;
    EXPECT_NE(frame.UserFolder(number).back(), L'\\') << number;
  }
  for (int number : {-1, 14, 36, 1000}) EXPECT_EQ(frame.UserFolder(number), L"") << number;
  for (int number : {-1, 13}) EXPECT_EQ(frame.CommonFolder(number), L"") << number;
  EXPECT_EQ(frame.ProgramFolder(), win::ExeFolder());
}

TEST(Shortcuts, WrittenByTheShellAndReadBackInOnePass) {
  const std::wstring folder = NewScratchFolder(L"lnk");
  const std::wstring target = folder + L"bin\\tool.exe";
  WriteBytes(target, "MZ");
  const std::wstring lnk = folder + L"Tool.LNK";  // the extension test ignores case
  ASSERT_TRUE(CreateShortcut(target, L"--fast \"x y\"", lnk, L"The tool"));
  const ShortcutInfo info = ReadShortcut(lnk);
  EXPECT_TRUE(text::EqualsNoCase(info.targetPath, target)) << info.targetPath.size();
  EXPECT_EQ(info.arguments, L"--fast \"x y\"");
  EXPECT_TRUE(text::EqualsNoCase(info.workingFolder, folder + L"bin"));
  EXPECT_EQ(info.description, L"The tool");
  EXPECT_EQ(info.showCommand, SW_SHOWNORMAL);
  EXPECT_TRUE(text::EqualsNoCase(GetShortcutTarget(lnk), target));
  EXPECT_EQ(GetShortcutArguments(lnk), L"--fast \"x y\"");
  // The shell shows a shortcut without its extension.
  EXPECT_EQ(GetDisplayName(lnk), L"Tool");
}

TEST(Shortcuts, OnlyLnkPathsAreWrittenAndOnlyShortcutsRead) {
  const std::wstring folder = NewScratchFolder(L"lnk");
  const std::wstring target = folder + L"tool.exe";
  WriteBytes(target, "MZ");
  EXPECT_FALSE(CreateShortcut(target, L"", folder + L"Tool.url", L""));
  EXPECT_FALSE(win::FileExists(folder + L"Tool.url"));
  // A file that only looks like a shortcut, and a missing one, give empty answers.
  WriteBytes(folder + L"fake.lnk", std::string(300, '\x7f'));
  for (const std::wstring& path : {folder + L"fake.lnk", folder + L"missing.lnk"}) {
    EXPECT_EQ(GetShortcutTarget(path), L"");
    EXPECT_EQ(GetShortcutArguments(path), L"");
    EXPECT_EQ(ReadShortcut(path).targetPath, L"");
  }
}

TEST(Shortcuts, TargetWithEnvironmentVariablesIsExpanded) {
  const std::wstring folder = NewScratchFolder(L"lnk");
  WriteBytes(folder + L"env.exe", "MZ");
  // The variable sits inside an absolute path (Wine's shell takes a path that starts with
  // one as relative to the current folder).
  const std::wstring parent = win::ExtractFileDir(win::ExcludeTrailingBackslash(folder));
  const std::wstring leaf = win::ExtractFileName(win::ExcludeTrailingBackslash(folder));
  ASSERT_TRUE(SetEnvironmentVariableW(L"MENUVO_LNK_LEAF", leaf.c_str()));
  const std::wstring lnk = folder + L"Env.lnk";
  ASSERT_TRUE(CreateShortcut(parent + L"\\%MENUVO_LNK_LEAF%\\env.exe", L"", lnk, L""));
  EXPECT_TRUE(text::EqualsNoCase(GetShortcutTarget(lnk), folder + L"env.exe"))
      << text::WideToUtf8(GetShortcutTarget(lnk));
}

TEST(Shortcuts, ResolveTargetFallsBackFromProgramFilesX86) {
  const std::wstring root = NewScratchFolder(L"resolve");
  WriteBytes(root + L"Program Files\\App\\app.exe", "MZ");
  WriteBytes(root + L"Program Files (x86)\\Both\\both.exe", "MZ");
  WriteBytes(root + L"Program Files\\Both\\both.exe", "MZ");
  struct Case {
    const wchar_t* target;   // relative to root
    const wchar_t* resolved; // relative to root
  } cases[] = {
      // Only the 64-bit folder has it: the path there is used.
      {L"Program Files (x86)\\App\\app.exe", L"Program Files\\App\\app.exe"},
      // Both exist: the stored target stays.
      {L"Program Files (x86)\\Both\\both.exe", L"Program Files (x86)\\Both\\both.exe"},
      // Neither exists: the raw target is the answer.
      {L"Program Files (x86)\\Gone\\gone.exe", L"Program Files (x86)\\Gone\\gone.exe"},
  };
  int index = 0;
  for (const Case& c : cases) {
    const std::wstring lnk = root + L"case" + std::to_wstring(index++) + L".lnk";
    ASSERT_TRUE(CreateShortcut(root + c.target, L"", lnk, L""));
    EXPECT_TRUE(text::EqualsNoCase(ResolveShortcutTarget(lnk), root + c.resolved))
        << index << ": " << text::WideToUtf8(ResolveShortcutTarget(lnk));
  }
  // A plain file resolves to itself; a missing one to nothing.
  EXPECT_EQ(ResolveShortcutTarget(root + L"Program Files\\App\\app.exe"),
            root + L"Program Files\\App\\app.exe");
  EXPECT_EQ(ResolveShortcutTarget(root + L"none.lnk"), L"");
}

TEST(ShellInfo, IconIndexAndDisplayNameOfRealItems) {
  const std::wstring folder = NewScratchFolder(L"icons");
  WriteBytes(folder + L"note.txt", "x");
  EXPECT_GT(GetSysIconIndex(win::ExcludeTrailingBackslash(folder), true), 0);
  EXPECT_EQ(GetSysIconIndex(folder + L"missing.txt", true), 0);
  EXPECT_EQ(GetDisplayName(folder + L"missing.txt"), L"");
  EXPECT_FALSE(GetDisplayName(folder + L"note.txt").empty());
}

}  // namespace
}  // namespace menuvo::shell
