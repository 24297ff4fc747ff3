// Servira64.exe / Servira32.exe stand-in: the service window that hands the Control Panel
// list to the start menu, opens the item chosen there, shows the context menu and the
// properties of the items it is given, and records the hot-corner requests.
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <deque>
#include <string>
#include <vector>

#include "common/protocol/copy_data.h"
#include "common/protocol/messages.h"
#include "common/protocol/names.h"
#include "common/win/files.h"
#include "companions/common/companion_app.h"
#include "companions/common/companion_log.h"
#include "companions/servira/control_panel_items.h"
#include "companions/servira/shell_item.h"

namespace menuvo::companions {
namespace {

std::wstring g_program;           // "Servira64" or "Servira32", from the file name
std::vector<HICON> g_icons;       // one per entry, alive as long as the service window
// Sheets and menus of a file come up after the request has been answered: the sender waits
// for the answer, and a sheet may hold this thread for as long as it shows.
struct FileView {
  bool menu;  // the context menu, else the properties sheet
  std::wstring path;
  POINT at;
};
std::deque<FileView> g_pendingViews;
constexpr UINT kMsgShowFileView = WM_APP + 1;

std::wstring SystemFolder() {
  wchar_t folder[MAX_PATH] = {};
  GetSystemDirectoryW(folder, MAX_PATH);
  return folder;
}

void LoadIcons() {
  const std::wstring system = SystemFolder() + L"\\";
  for (const auto& entry : ControlPanelEntries()) {
    HICON icon = nullptr;
    ExtractIconExW((system + entry.iconFile).c_str(), entry.iconId, &icon, nullptr, 1);
    // Where the file is missing (as under Wine) the item still gets an icon.
    if (!icon) icon = LoadIconW(nullptr, IDI_APPLICATION);
    g_icons.push_back(icon);
  }
}

// One record per item, then the end mark. A receiver that hangs is given up on.
void SendControlPanelList(HWND self, HWND receiver) {
  if (!receiver) receiver = FindProtocolWindow(protocol::kMenuWindowClass, protocol::kMenuWindowCaption);
  if (!receiver || !IsWindow(receiver)) {
    LogEvent(g_program, L"list requested, no receiver");
    return;
  }
  const auto entries = ControlPanelEntries();
  size_t sent = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    const auto record = protocol::MakeControlPanelRecord(entries[i].name, g_icons[i]);
    if (!record) continue;
    COPYDATASTRUCT cds{protocol::kCopyControlPanelItem, sizeof *record,
                       const_cast<protocol::ControlPanelRecord*>(&*record)};
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(receiver, WM_COPYDATA, reinterpret_cast<WPARAM>(self),
                             reinterpret_cast<LPARAM>(&cds), SMTO_ABORTIFHUNG, 2000, &result)) {
      break;
    }
    ++sent;
  }
  COPYDATASTRUCT done{protocol::kCopyControlPanelDone, 0, nullptr};
  DWORD_PTR result = 0;
  SendMessageTimeoutW(receiver, WM_COPYDATA, reinterpret_cast<WPARAM>(self),
                      reinterpret_cast<LPARAM>(&done), SMTO_ABORTIFHUNG, 2000, &result);
  LogEvent(g_program, L"sent " + std::to_wstring(sent) + L" items");
}

// True when the item was started.
bool OpenItem(const std::wstring& name) {
  const ControlPanelEntry* entry = FindControlPanelEntry(name.c_str());
  if (!entry) {
    LogEvent(g_program, L"refused item " + name);
    return false;
  }
  // The command is built from the table entry alone: the received text only selects it.
  const std::wstring control = SystemFolder() + L"\\control.exe";
  const std::wstring arguments = std::wstring(L"/name ") + entry->canonicalName;
  std::wstring command = L"\"" + control + L"\" " + arguments;
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(control.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &si, &pi)) {
    LogEvent(g_program, L"open " + std::wstring(entry->name) + L": control.exe not started");
    return false;
  }
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  LogEvent(g_program, L"open " + std::wstring(entry->name) + L": started control.exe " +
                          arguments + L" as process " + std::to_wstring(pi.dwProcessId));
  return true;
}

void QueueFileView(HWND window, bool menu, const std::wstring& path) {
  POINT at{};
  GetCursorPos(&at);
  g_pendingViews.push_back({menu, path, at});
  PostMessageW(window, kMsgShowFileView, 0, 0);
}

void ShowNextFileView(HWND window) {
  if (g_pendingViews.empty()) return;
  const FileView view = std::move(g_pendingViews.front());
  g_pendingViews.pop_front();
  if (!view.menu) {
    if (!ShowItemProperties(window, view.path)) LogEvent(g_program, L"no properties for " + view.path);
    return;
  }
  const bool shown = ShowItemMenu(window, view.path, view.at, [](const std::wstring& verb) {
    LogEvent(g_program, verb.empty() ? L"menu closed" : L"menu chose " + verb);
  });
  if (!shown) LogEvent(g_program, L"no menu for " + view.path);
}

LRESULT OnCopyData(HWND window, const COPYDATASTRUCT* cds) {
  if (!cds) return 0;
  if (const auto name = protocol::ReadPathRecord(cds, protocol::kCopyOpenControlPanelItem)) {
    return OpenItem(*name) ? 1 : 0;
  }
  if (const auto path = protocol::ReadPathRecord(cds, protocol::kCopyShowProperties)) {
    LogEvent(g_program, L"properties " + *path);
    QueueFileView(window, false, *path);
    return 1;
  }
  if (const auto path = protocol::ReadPathRecord(cds, protocol::kCopyItemRightClick)) {
    LogEvent(g_program, L"right click " + *path);
    QueueFileView(window, true, *path);
    return 1;
  }
  LogEvent(g_program, L"refused record " + std::to_wstring(cds->dwData));
  return 0;
}

LRESULT CALLBACK ServiceProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  try {
    switch (msg) {
      case protocol::kMsgSendControlPanelList:
        SendControlPanelList(window, reinterpret_cast<HWND>(lp));
        return 0;
      case protocol::kMsgServiceHotCorners:
        LogEvent(g_program, L"hot corners " + std::to_wstring(lp));
        return 0;
      case WM_COPYDATA:
        return OnCopyData(window, reinterpret_cast<const COPYDATASTRUCT*>(lp));
      case kMsgShowFileView:
        ShowNextFileView(window);
        return 0;
      case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
  } catch (...) {
    return 0;
  }
  return DefWindowProcW(window, msg, wp, lp);
}

}  // namespace
}  // namespace menuvo::companions

int WINAPI wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  using namespace menuvo;
  using namespace menuvo::companions;
  const std::wstring file = win::ExtractFileName(win::ExePath());
  g_program = file.substr(0, file.find(L'.'));
  const auto args = CommandArgs();
  if (HasArg(args, protocol::kArgHotCorners)) LogEvent(g_program, L"/HotCorners");
  // The shell's verbs need an apartment on this thread.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  LoadIcons();
  // Hidden: the window exists to be found and to receive, as the real service's does.
  HWND window = CreateCompanionWindow(protocol::kServiceWindowClass,
                                      protocol::kServiceWindowCaption, ServiceProc, WS_POPUP,
                                      WS_EX_TOOLWINDOW, RECT{0, 0, 10, 10});
  if (!window) return 1;
  LogEvent(g_program, L"started " + JoinArgs(args));
  return RunMessageLoop();
}
