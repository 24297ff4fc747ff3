/*
 * Builds the volume index on a worker thread and reports back to the main window. StartIndexThread
 * runs BuildIndex, which initialises the index for building, registers the Control Panel entries
 * from the item table and from shell32's tasks, then sets the excluded extensions and loads the
 * USN data. Each stage has its own try block, so a failure in one still lets the later stages run.
 * indexReady depends only on Initialize's result. The thread posts kMsgIndexThreadDone however it
 * ends.
 */
#include "index_thread.h"

#include "common/ini/settings.h"
#include "common/language/language.h"
#include "common/win/com.h"
#include "common/win/files.h"
#include "common/win/trace.h"
#include "control_panel_items.h"
#include "shell_tasks.h"

namespace menuvo::indexer {
namespace {

constexpr int kRowsBetweenDispatches = 4;  // twelve times over the 48 rows, first before row 0

std::wstring SystemFolder() {
  wchar_t folder[MAX_PATH] = {};
  const UINT n = GetSystemDirectoryW(folder, MAX_PATH);
  // GetSystemDirectoryW returns 0 on failure, or a value of MAX_PATH or more when the buffer is
  // too small; both cases give an empty string.
  return n && n < MAX_PATH ? win::IncludeTrailingBackslash(folder) : std::wstring();
}

// Has the main thread handle what is waiting for it, and waits for that (bounded, so a main
// thread that is already gone cannot hold the build up).
void LetMainThreadDispatch(HWND mainWindow) {
  DWORD_PTR ignored = 0;
  // The result is ignored: a hung or vanished main window costs at most 5000 ms per call, and the
  // build then goes on.
  SendMessageTimeoutW(mainWindow, kMsgDispatchPending, 0, 0, SMTO_NORMAL, 5000, &ignored);
}

void RegisterControlPanel(IndexerContext& context) {
  const std::wstring systemFolder = SystemFolder();
  language::TLanguage translator(L"Menuvo");  // messages of section "Menuvo_M"
  translator.LoadLanguage(ini::GetLanguageName());
  const auto& items = ControlPanelItems();
  for (size_t row = 0; row < items.size(); ++row) {
    // The dispatch comes before the empty-command check, so it also runs for rows whose command is
    // skipped: rows 0, 4, 8 and so on.
    if (row % kRowsBetweenDispatches == 0) LetMainThreadDispatch(context.mainWindow);
    const ControlPanelItem& item = items[row];
    const std::wstring command = ControlPanelCommand(item, systemFolder);
    if (command.empty()) continue;
    context.index.AddControlPanel(item.number, translator.GetMessage(item.languageKey, item.englishName),
                                  command);
  }
  // ReadShellTasks needs COM on this thread; the scope covers the shell32 task registration that
  // follows.
  win::ComScope com;
  RegisterShell32Tasks(systemFolder, win::ExeFolder(), BuildItemList(),
                       [&](int number, const std::wstring& name, const std::wstring& command) {
                         context.index.AddControlPanel(number, name, command);
                       });
}

void BuildIndex(IndexerContext& context) {
  // r stays 0 when Initialize throws, so the index is reported not ready even if the later stages
  // succeed.
  int r = 0;
  try {
    r = context.index.Initialize(volume_index::Mode::Build) ? 1 : 0;
    Trace(L"QSAPI_Initialize Re=", r);
  } catch (...) {
  }
  try {
    RegisterControlPanel(context);
    Trace(L"BuildControlPanelDx");
  } catch (...) {
  }
  try {
    context.index.SetDebarExtension(kDebarExtensions);
    context.index.LoadUsn();
  } catch (...) {
  }
  // This atomic store comes before the done message is posted, so the main window reads the final
  // value when it handles that message.
  context.indexReady = r == 1;
}

}  // namespace

void StartIndexThread(IndexerContext& context) {
  // Captures the context by reference. It stays valid because the main window joins the thread on
  // the done message, and wWinMain joins it again before freeing the context.
  context.indexThread = std::thread([&context] {
    try {
      BuildIndex(context);
    } catch (...) {
    }
    // Posted even after an exception, so the main window always learns that the thread has ended.
    PostMessageW(context.mainWindow, kMsgIndexThreadDone, 0, 0);
  });
}

}  // namespace menuvo::indexer
