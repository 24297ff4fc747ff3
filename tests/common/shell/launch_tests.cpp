/*
 * Tests the start-up paths of the shell module by launching copies of a helper program. Each copy
 * writes its command line into the file named by MENUVO_CHILD_MARKER, and the test reads that file
 * back. SetUp gives each test a fresh scratch folder and sets the variable, which started
 * processes inherit; TearDown removes it again. The cases cover shortcuts, plain programs through
 * the shell run routine, and where that routine is taken from. They also cover ShellOpen's
 * parameters and failure result, and ending processes by file name.
 */
#include <gtest/gtest.h>

#include "common/shell/launch.h"
#include "common/shell/processes.h"
#include "common/shell/shortcuts.h"
#include "common/text/text.h"
#include "common/win/files.h"
#include "common/win/handles.h"
#include "test_support.h"

namespace menuvo::shell {
namespace {

using testing::ChildExePath;
using testing::NewScratchFolder;
using testing::ReadBytes;
using testing::WaitForFile;

// Each launch writes the child's command line into a fresh marker file.
class Launch : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = NewScratchFolder(L"launch");
    marker_ = folder_ + L"marker.txt";
    SetEnvironmentVariableW(L"MENUVO_CHILD_MARKER", marker_.c_str());
  }
  void TearDown() override { SetEnvironmentVariableW(L"MENUVO_CHILD_MARKER", nullptr); }
  // Copies the helper to a path under the scratch folder, creating any subfolders in the name
  // first.
  std::wstring CopyChild(const std::wstring& name) {
    const std::wstring path = folder_ + name;
    win::ForceDirectories(win::ExtractFileDir(path));
    EXPECT_TRUE(CopyFileW(ChildExePath().c_str(), path.c_str(), FALSE));
    return path;
  }
  std::wstring folder_, marker_;
};

TEST_F(Launch, MixedCaseShortcutStartsItsTargetWithItsArguments) {
  const std::wstring child = CopyChild(L"child.exe");
  // The extension is mixed case to show shortcuts are recognised whatever the case.
  const std::wstring lnk = folder_ + L"Child.LnK";
  ASSERT_TRUE(CreateShortcut(child, L"from-link 42", lnk, L""));
  LaunchItem(lnk);
  ASSERT_TRUE(WaitForFile(marker_));
  EXPECT_NE(ReadBytes(marker_).find("from-link 42"), std::string::npos) << ReadBytes(marker_);
}

TEST_F(Launch, ProgramsGoThroughTheShellRunRoutine) {
  for (const wchar_t* name : {L"child.exe", L"with space\\child two.exe"}) {
    // The marker is removed first so each loop pass waits for its own launch and not the previous
    // one's file.
    DeleteFileW(marker_.c_str());
    const std::wstring child = CopyChild(name);
    LaunchItem(child);
    ASSERT_TRUE(WaitForFile(marker_)) << text::WideToUtf8(name);
    // Only the file name is searched for, case-insensitively, since the shell may quote or shorten
    // the path. The second name's space tests quoting.
    EXPECT_NE(text::FindNoCase(text::Utf8ToWide(ReadBytes(marker_)), win::ExtractFileName(child)),
              std::wstring::npos);
  }
}

TEST_F(Launch, TheRunRoutineComesFromTheSystemFolder) {
  // A program called rundll32 in the current folder (a download folder, say) is found before
  // the system's one by a bare name; it must never be the one started.
  const std::wstring planted = CopyChild(L"cwd\\rundll32.exe");
  const std::wstring child = CopyChild(L"child.exe");
  wchar_t current[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, current);
  ASSERT_TRUE(SetCurrentDirectoryW(win::ExtractFileDir(planted).c_str()));
  LaunchItem(child);
  // The working directory is restored right away, before waiting, so later tests do not run from
  // the planted folder.
  SetCurrentDirectoryW(current);
  ASSERT_TRUE(WaitForFile(marker_));
  const std::wstring started = text::Utf8ToWide(ReadBytes(marker_));
  // The planted copy is the helper program, so if it ran, the marker would hold the
  // ShellExec_RunDLL argument it was given.
  EXPECT_EQ(text::FindNoCase(started, L"ShellExec_RunDLL"), std::wstring::npos)
      << "the planted rundll32 ran: " << text::WideToUtf8(started);
  EXPECT_NE(text::FindNoCase(started, L"child.exe"), std::wstring::npos);
}

TEST_F(Launch, ShellOpenPassesParametersAndFailsQuietly) {
  const std::wstring child = CopyChild(L"child.exe");
  EXPECT_TRUE(ShellOpen(nullptr, child, L"alpha beta"));
  ASSERT_TRUE(WaitForFile(marker_));
  EXPECT_NE(ReadBytes(marker_).find("alpha beta"), std::string::npos);
  EXPECT_FALSE(ShellOpen(nullptr, folder_ + L"missing.exe", L""));
  // The missing shortcut must return without a marker and without any visible error.
  LaunchItem(folder_ + L"missing.lnk");  // nothing to start, nothing shown
}

TEST_F(Launch, KillProcessesByNameEndsEveryMatch) {
  const std::wstring victim = CopyChild(L"menuvo_victim.exe");
  win::UniqueHandle processes[2];
  for (auto& process : processes) {
    // The sleep argument keeps each copy running until it is killed; two copies test that every
    // match is ended and not just the first.
    std::wstring commandLine = L"\"" + victim + L"\" sleep";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    ASSERT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &info));
    // Taking the thread handle only closes it when the loop pass ends; the process handle is kept
    // to wait on.
    win::UniqueHandle thread(info.hThread);
    process.Reset(info.hProcess);
  }
  EXPECT_FALSE(KillProcessesByName(L"no_such_program_here.exe"));
  // The name is given in different case from the file, so matching ignores case. The call returns
  // true because something was ended.
  EXPECT_TRUE(KillProcessesByName(L"MENUVO_Victim.EXE"));
  for (auto& process : processes)
    EXPECT_EQ(WaitForSingleObject(process.Get(), 10000), WAIT_OBJECT_0);
}

}  // namespace
}  // namespace menuvo::shell
