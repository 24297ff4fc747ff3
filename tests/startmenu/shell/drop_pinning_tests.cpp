// Files dropped on the Start button: a real HDROP sent as WM_DROPFILES to a Start button
// window of this process, shortcuts made by the shell, the real pinned store.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "common/shell/shortcuts.h"
#include "common/win/files.h"
#include "startmenu/shell/app_context.h"
#include "tests/startmenu/shell/scratch_folder.h"
#include "startmenu/shell/drop_pinning.h"
#include "startmenu/shell/start_button.h"

namespace menuvo::startmenu {
namespace {

void MakeFile(const std::wstring& path) {
  HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  CloseHandle(f);
}

// An HDROP as a drag source builds it: DROPFILES, then the wide paths, double-terminated.
HDROP MakeDrop(const std::vector<std::wstring>& paths) {
  size_t chars = 1;
  for (const auto& p : paths) chars += p.size() + 1;
  const size_t bytes = sizeof(DROPFILES) + chars * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GHND, bytes);
  auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
  header->pFiles = sizeof(DROPFILES);
  header->fWide = TRUE;
  auto* out = reinterpret_cast<wchar_t*>(header + 1);
  for (const auto& p : paths) {
    std::memcpy(out, p.c_str(), p.size() * sizeof(wchar_t));
    out += p.size() + 1;
  }
  GlobalUnlock(memory);
  return static_cast<HDROP>(memory);
}

TEST(DropShortcutName, DropsTheExtensionAndWhatAFileNameCannotHold) {
  struct Case {
    std::wstring display, path, expected;
  } cases[] = {
      {L"Notes.txt", L"c:\\a\\Notes.txt", L"Notes"},
      {L"Notes", L"c:\\a\\Notes.txt", L"Notes"},
      {L"my.tool.exe", L"c:\\a\\my.tool.exe", L"my.tool"},
      {L"..\\..\\evil", L"c:\\a\\x.exe", L"x"},  // leads outside: the file name
      {L"a:b*c?", L"c:\\a\\x.exe", L"abc"},
      {L"", L"c:\\a\\Fallback.exe", L"Fallback"},
      {L"Folder", L"c:\\a\\Folder\\", L"Folder"},
  };
  for (const Case& c : cases) EXPECT_EQ(DropShortcutName(c.display, c.path), c.expected) << c.display;
}

TEST(StartButtonDrop, ThreeDroppedFilesOfWhichOneIsMissingPinTwo) {
  const std::wstring scratch = test::ScratchFolder(L"drop_pin");
  const std::wstring savedProfile = win::GetEnv(L"USERPROFILE");
  SetEnvironmentVariableW(L"USERPROFILE", (scratch + L"profile").c_str());
  const std::wstring programs = scratch + L"Programs\\";
  win::ForceDirectories(programs);

  AppContext app;
  app.exeFolder = win::ExeFolder();
  app.pinned = std::make_unique<catalogue::TUserPinedManage>(
      app.settings, catalogue::PinnedPaths{programs, scratch + L"UserPinData.dat", app.exeFolder});
  const int before = app.pinned->Count();
  StartButton button(app);
  ASSERT_TRUE(button.Handle());

  const std::wstring first = scratch + L"First Tool.exe", second = scratch + L"Second.txt",
                     missing = scratch + L"Gone.exe";
  MakeFile(first);
  MakeFile(second);
  SendMessageW(button.Handle(), WM_DROPFILES, WPARAM(MakeDrop({first, missing, second})), 0);

  EXPECT_EQ(app.pinned->Count(), before + 2);
  EXPECT_TRUE(app.pinned->FindPinned(first, L""));
  EXPECT_TRUE(app.pinned->FindPinned(second, L""));
  EXPECT_FALSE(app.pinned->FindPinned(missing, L""));
  EXPECT_TRUE(win::FileExists(programs + L"First Tool.lnk"));
  EXPECT_FALSE(win::FileExists(programs + L"Gone.lnk"));
  EXPECT_EQ(shell::GetShortcutTarget(programs + L"First Tool.lnk"), first);
  EXPECT_TRUE(app.menuNeedsLayout);
  SetEnvironmentVariableW(L"USERPROFILE", savedProfile.c_str());
}

}  // namespace
}  // namespace menuvo::startmenu
