/*
 * Builds the hidden TfrmMainForm window, first with the default window procedure and then switched
 * to MainWindow::WndProc once user data holds this, and registers five folder watches on it.
 * Handle routes the second-copy broadcast, activation loss, session end, system commands and the
 * watch messages; the pinned watch edits app_.pinned through DecidePinnedWatch, the other four
 * mark the catalogue stale through MarksCatalogueStale. app_.mainWindow names the window for as
 * long as this object lives.
 */
#include "main_window.h"

#include "common/protocol/messages.h"
#include "common/protocol/names.h"
#include "common/text/text.h"
#include "common/win/files.h"
#include "common/win/trace.h"
#include "startmenu/shell/folder_watch_logic.h"
#include "startmenu/shell/menu_control.h"

namespace menuvo::startmenu {

namespace {
constexpr wchar_t kMainWindowClass[] = L"TfrmMainForm";
constexpr wchar_t kMainWindowCaption[] = L"frmMainForm";
}  // namespace

MainWindow::MainWindow(AppContext& app, UINT instanceMessage)
    : app_(app), instanceMessage_(instanceMessage) {
  static const ATOM atom = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kMainWindowClass;
    return RegisterClassExW(&wc);
  }();
  (void)atom;
  HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, kMainWindowClass, kMainWindowCaption, WS_POPUP,
                                0, 0, 0, 0, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  window_.Reset(window);
  if (!window) return;
  // User data is set before the procedure is swapped, so WndProc never runs without its object.
  SetWindowLongPtrW(window, GWLP_USERDATA, LONG_PTR(this));
  SetWindowLongPtrW(window, GWLP_WNDPROC, LONG_PTR(&MainWindow::WndProc));
  app_.mainWindow = window;
  RegisterFolderWatches();
}

MainWindow::~MainWindow() {
  // Watches go first, so no notification arrives for an object being torn down; clearing user data
  // then sends later messages to DefWindowProcW.
  watches_.Clear();
  if (window_) SetWindowLongPtrW(window_.Get(), GWLP_USERDATA, 0);
  app_.mainWindow = nullptr;
}

LRESULT CALLBACK MainWindow::WndProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, msg, wp, lp);
  try {
    return self->Handle(msg, wp, lp);
  } catch (...) {
    Trace(L"MainWindow: error in message ", msg);
    return DefWindowProcW(window, msg, wp, lp);
  }
}

LRESULT MainWindow::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  HWND window = window_.Get();
  // The zero test keeps a missing broadcast message (0) from matching message 0.
  if (msg == instanceMessage_ && instanceMessage_ != 0) {
    // A second copy was started: it ended, and this copy opens or closes its menu.
    if (HWND button = FindWindowW(protocol::kStartButtonClass, protocol::kStartButtonCaption))
      SendMessageW(button, protocol::kMsgToggleMenu, 0, 0);
    return 0;
  }
  switch (msg) {
    case WM_ACTIVATEAPP:
      // wp 0 means the program is losing activation; lp is the thread that gains it, which the
      // menu may choose to handle later instead of closing now.
      if (!app_.terminating && wp == 0 && app_.menu && app_.menu->Handle() &&
          !app_.menu->SettlesDeactivation(DWORD(lp)))
        app_.menu->CloseMenu();
      return 0;
    case WM_QUERYENDSESSION:
      DefWindowProcW(window, msg, wp, lp);
      // The process ends here, without waiting for WM_ENDSESSION.
      TerminateProcess(GetCurrentProcess(), 0);
      return 1;
    case WM_SYSCOMMAND:
      return 0;  // the hidden window is never minimised, restored or closed by the system
    case kMsgWatchPinned:
      OnPinnedFolderChange(wp, lp);
      return 0;
    case kMsgWatchUserStartMenu:
    case kMsgWatchCommonStartMenu:
    case kMsgWatchUserPrograms:
    case kMsgWatchCommonPrograms:
      OnCatalogueFolderChange(msg, wp, lp);
      return 0;
  }
  return DefWindowProcW(window, msg, wp, lp);
}

void MainWindow::RegisterFolderWatches() {
  if (!app_.startMenu) return;
  const catalogue::StartMenuFolders& f = app_.startMenu->Paths();
  // Lower-cased with a trailing backslash as DecidePinnedWatch expects: for example
  // C:\Data\Programs becomes c:\data\programs\.
  userPrograms_ = text::ToLower(win::IncludeTrailingBackslash(f.userPrograms));
  HWND window = window_.Get();
  // User Programs is watched twice, so one change there arrives as both kMsgWatchPinned and
  // kMsgWatchUserPrograms. A failed Add is ignored; that watch simply never fires.
  watches_.Add(window, kMsgWatchPinned, f.userPrograms);
  watches_.Add(window, kMsgWatchUserStartMenu, f.userStartMenu);
  watches_.Add(window, kMsgWatchCommonStartMenu, f.commonStartMenu);
  watches_.Add(window, kMsgWatchUserPrograms, f.userPrograms);
  watches_.Add(window, kMsgWatchCommonPrograms, f.commonPrograms);
}

void MainWindow::OnPinnedFolderChange(WPARAM wp, LPARAM lp) {
  if (!app_.pinned) return;
  const auto [path, newPath] = NotificationPaths(wp);
  const PinnedWatchChange change = DecidePinnedWatch(long(lp), path, newPath, userPrograms_);
  // When a change names both, the old entry goes before the new one is pinned.
  if (!change.unpin.empty()) app_.pinned->UnpinByLink(change.unpin);
  if (!change.pin.empty()) app_.pinned->Pin(change.pin);
  if (change.markChanged) app_.pinned->SetChanged();
  // Only a flag; no layout work runs inside the notification.
  if (change.relayout) app_.menuNeedsLayout = true;
}

void MainWindow::OnCatalogueFolderChange(UINT msg, WPARAM wp, LPARAM lp) {
  if (!app_.startMenu) return;
  const catalogue::StartMenuFolders& f = app_.startMenu->Paths();
  // The user Start Menu watch keeps these defaults; the switch only changes them for the other
  // three messages.
  const std::wstring* folder = &f.userStartMenu;
  CatalogueWatch kind = CatalogueWatch::StartMenu;
  switch (msg) {
    case kMsgWatchCommonStartMenu: folder = &f.commonStartMenu; break;
    case kMsgWatchUserPrograms: folder = &f.userPrograms; kind = CatalogueWatch::Programs; break;
    case kMsgWatchCommonPrograms: folder = &f.commonPrograms; kind = CatalogueWatch::Programs; break;
  }
  const std::wstring watched = text::ToLower(win::ExcludeTrailingBackslash(*folder));
  if (MarksCatalogueStale(kind, long(lp), NotificationPaths(wp).first, watched)) {
    // Only flags the catalogue; nothing is reloaded inside the notification.
    app_.startMenu->Loaded = false;
    // Shortcuts the usage record names may have come or gone.
    if (app_.usage) app_.usage->SourcesChanged();
  }
}

}  // namespace menuvo::startmenu
