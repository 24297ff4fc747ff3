// The All Programs worker: the top level read on its thread arrives through the mailbox and
// a posted message, every icon asked for is answered by path, and it ends promptly with
// work still queued.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "common/shell/shortcuts.h"
#include "common/win/com.h"
#include "common/win/files.h"
#include "startmenu/menu/program_tree_worker.h"
#include "tests/common/win/message_receiver.h"
#include "tests/desktop/companions/desktop_support.h"

namespace menuvo::menu {
namespace {

constexpr UINT kDone = WM_APP + 7;

// Counts the worker's "done" messages; a read or a look-up may take a while on a loaded machine.
struct Receiver {
  int done = 0;
  testing::MessageReceiver receiver{[this](UINT msg, WPARAM, LPARAM) {
    if (msg == kDone) ++done;
  }};
  HWND window = receiver.Window();
  bool PumpUntil(const std::function<bool()>& ready) { return receiver.PumpUntil(ready, 20000); }
};

class ProgramTreeWorkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = companions::desktop_test::FreshTempFolder(L"program_tree_worker");
    folders_ = {root_ + L"user\\programs", root_ + L"user", root_ + L"common\\programs",
                root_ + L"common"};
    win::ForceDirectories(folders_.userPrograms + L"\\Games");
    win::ForceDirectories(folders_.commonPrograms);
    const std::wstring exe = win::ExeFolder() + L"startmenu_menu_tests.exe";
    ASSERT_TRUE(shell::CreateShortcut(exe, L"", folders_.userPrograms + L"\\Editor.lnk", L""));
    ASSERT_TRUE(shell::CreateShortcut(exe, L"", folders_.commonPrograms + L"\\Browser.lnk", L""));
  }
  win::ComScope com_;
  std::wstring root_;
  catalogue::StartMenuFolders folders_;
};

TEST_F(ProgramTreeWorkerTest, TheTopLevelArrivesByMessageAndIconsAnswerEveryRowByPath) {
  Receiver receiver;
  ProgramTreeWorker worker;
  worker.Start(receiver.window, kDone, true);
  worker.ReadTopLevel(folders_);
  EXPECT_TRUE(worker.ReadingTopLevel());
  ASSERT_TRUE(receiver.PumpUntil([&] { return receiver.done > 0; }));
  std::optional<catalogue::TopLevelRead> read = worker.TakeTopLevel();
  ASSERT_TRUE(read.has_value());
  EXPECT_FALSE(worker.TakeTopLevel().has_value()) << "taken once";
  EXPECT_FALSE(worker.ReadingTopLevel());
  ASSERT_EQ(read->shortcuts.size(), 2u);
  EXPECT_EQ(read->shortcuts[0]->DisplayName, L"Browser");
  EXPECT_EQ(read->shortcuts[1]->DisplayName, L"Editor");
  ASSERT_EQ(read->folders.size(), 1u);
  EXPECT_EQ(read->folders[0]->DisplayName, L"Games");
  EXPECT_EQ(read->stamps.size(), 4u);

  // More rows than one answer carries, a folder and a shortcut whose file is gone among them.
  std::vector<IconRequest> rows;
  std::set<std::wstring> asked;
  for (int i = 0; i < 10; ++i) {
    const std::wstring path = i == 9   ? folders_.userPrograms + L"\\Games"
                              : i == 8 ? folders_.userPrograms + L"\\Gone.lnk"
                                       : read->shortcuts[size_t(i % 2)]->Path + std::wstring(i / 2, L' ');
    rows.push_back({path, i == 9 ? catalogue::kShellItemFolder : catalogue::kShellItemFile});
    asked.insert(path);
  }
  worker.LookUpIcons(rows);
  std::vector<IconAnswer> answers;
  ASSERT_TRUE(receiver.PumpUntil([&] {
    for (IconAnswer& answer : worker.TakeIcons()) answers.push_back(std::move(answer));
    return answers.size() >= rows.size();
  }));
  std::set<std::wstring> answered;
  for (const IconAnswer& answer : answers) {
    answered.insert(answer.path);
    EXPECT_GE(answer.index, 0) << answer.path;
  }
  EXPECT_EQ(answered, asked);
}

TEST_F(ProgramTreeWorkerTest, EndsPromptlyWithWorkStillQueued) {
  Receiver receiver;
  const ULONGLONG began = GetTickCount64();
  {
    ProgramTreeWorker worker;
    worker.Start(receiver.window, kDone, true);
    std::vector<IconRequest> many(2000, IconRequest{folders_.userPrograms + L"\\Editor.lnk"});
    worker.LookUpIcons(many);
    worker.ReadTopLevel(folders_);
  }
  EXPECT_LT(GetTickCount64() - began, 5000u) << "the queued look-ups were dropped";
}

}  // namespace
}  // namespace menuvo::menu
