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
#include "tests/desktop/companions/desktop_support.h"

namespace menuvo::menu {
namespace {

constexpr UINT kDone = WM_APP + 7;

struct Receiver {
  int done = 0;
  HWND window = nullptr;
  static LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<Receiver*>(GetWindowLongPtrW(w, GWLP_USERDATA));
    if (self && msg == kDone) ++self->done;
    return DefWindowProcW(w, msg, wp, lp);
  }
  Receiver() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ProgramTreeWorkerTestReceiver";
    RegisterClassW(&wc);
    window = CreateWindowW(wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           wc.hInstance, nullptr);
    SetWindowLongPtrW(window, GWLP_USERDATA, LONG_PTR(this));
  }
  ~Receiver() { DestroyWindow(window); }
  bool PumpUntil(const std::function<bool()>& ready) {
    const ULONGLONG end = GetTickCount64() + 20000;
    while (!ready() && GetTickCount64() < end) {
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
      Sleep(5);
    }
    return ready();
  }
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
