// Trawlix.exe, the search-index program: started with "/service", builds the volume index,
// hands it over to the start menu program and exits.
#include <windows.h>
#include <shellapi.h>

#include <memory>

#include "common/protocol/names.h"
#include "common/text/text.h"
#include "common/win/handles.h"
#include "elevated_environment.h"
#include "main_form.h"

namespace {

// Created already owned; while this process lives, a second instance sees ERROR_ALREADY_EXISTS and
// exits.
constexpr wchar_t kSingleInstanceMutex[] = L"_Zorvik_StartMenu_Search_";

bool StartedAsService() {
  int count = 0;
  LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count);
  // Only the first argument is compared, ignoring case; any further arguments are ignored.
  const bool service =
      args && count > 1 && menuvo::text::EqualsNoCase(args[1], menuvo::protocol::kArgIndexService);
  LocalFree(args);
  return service;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
  try {
    menuvo::indexer::DropEnvironmentPathsWhenElevated();
    menuvo::win::UniqueHandle mutex(CreateMutexW(nullptr, TRUE, kSingleInstanceMutex));
    // For an existing mutex, CreateMutexW still returns a handle and sets ERROR_ALREADY_EXISTS, so
    // both checks are needed. The mutex is taken before the argument check.
    if (!mutex || GetLastError() == ERROR_ALREADY_EXISTS) return 0;
    if (!StartedAsService()) return 0;

    auto context = std::make_unique<menuvo::indexer::IndexerContext>();
    // The index thread is started from WM_CREATE inside this call.
    if (!menuvo::indexer::CreateMainForm(*context, instance)) return 0;  // never shown
    MSG msg;
    // GetMessageW returns -1 on error; the > 0 test ends the loop then as well as on WM_QUIT.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    // The thread refers to *context, so it must end before the unique_ptr frees it.
    if (context->indexThread.joinable()) context->indexThread.join();
  } catch (...) {
  }
  return 0;
}
