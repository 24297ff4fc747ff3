// Tunevo.exe stand-in: the settings program. A small dialog edits the common keys of
// Main.ini; "--set Section.Key=Value ..." writes without a window (tests use it). After
// saving it tells the menu window that the settings changed.
#include <windows.h>

#include <array>
#include <string>

#include "common/ini/data_folder.h"
#include "common/ini/ini_file.h"
#include "common/protocol/messages.h"
#include "common/protocol/names.h"
#include "companions/common/companion_app.h"
#include "companions/common/companion_log.h"
#include "companions/tunevo/setting_assignment.h"

namespace menuvo::companions {
namespace {

constexpr wchar_t kProgram[] = L"Tunevo";
constexpr int kSaveId = 100;

struct Field {
  const wchar_t* key;
  const wchar_t* fallback;  // the start menu's default, shown when the key is absent
  HWND edit = nullptr;
};

std::array<Field, 6> g_fields = {{{L"Language", L"English"},
                                  {L"Frequently_Sytle", L"2"},
                                  {L"recentprogramNumber", L"10"},
                                  {L"IconSize", L"1"},
                                  {L"Windows_Style", L"win8"},
                                  {L"SkinName", L"Rid8avovi"}}};

void AnnounceChange() {
  HWND menu = FindProtocolWindow(protocol::kMenuWindowClass, protocol::kMenuWindowCaption);
  if (menu) SendMessageTimeoutW(menu, protocol::kMsgSettingsChanged, 0, 0, SMTO_ABORTIFHUNG, 2000, nullptr);
  LogEvent(kProgram, menu ? L"settings changed sent" : L"settings saved, no menu window");
}

void SaveFields() {
  ini::TIniFile file(ini::MainIniPath());
  for (const Field& f : g_fields) {
    wchar_t value[512] = {};
    GetWindowTextW(f.edit, value, 512);
    file.WriteString(L"Main", f.key, value);
    LogEvent(kProgram, std::wstring(L"set Main.") + f.key + L"=" + value);
  }
  AnnounceChange();
}

LRESULT CALLBACK SettingsProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  try {
    switch (msg) {
      case WM_COMMAND:
        if (LOWORD(wp) == kSaveId) SaveFields();
        return 0;
      case protocol::kMsgSidebarToggled:
        LogEvent(kProgram, L"side bar toggled");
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

HWND CreateDialogWindow() {
  HWND window = CreateCompanionWindow(protocol::kSettingsWindowClass,
                                      protocol::kSettingsWindowCaption, SettingsProc,
                                      WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 0,
                                      RECT{200, 150, 620, 150 + 60 + 30 * 7});
  if (!window) return nullptr;
  ini::TIniFile file(ini::MainIniPath());
  HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  int y = 12;
  for (Field& f : g_fields) {
    HWND label = CreateWindowExW(0, L"STATIC", f.key, WS_CHILD | WS_VISIBLE, 12, y + 3, 160, 20,
                                 window, nullptr, nullptr, nullptr);
    const std::wstring value = file.ReadString(L"Main", f.key, f.fallback);
    f.edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", value.c_str(),
                             WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 180, y, 210, 22,
                             window, nullptr, nullptr, nullptr);
    SendMessageW(label, WM_SETFONT, WPARAM(font), TRUE);
    SendMessageW(f.edit, WM_SETFONT, WPARAM(font), TRUE);
    y += 30;
  }
  HWND save = CreateWindowExW(0, L"BUTTON", L"Save", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON,
                              290, y + 4, 100, 26, window, HMENU(INT_PTR(kSaveId)), nullptr,
                              nullptr);
  SendMessageW(save, WM_SETFONT, WPARAM(font), TRUE);
  ShowWindow(window, SW_SHOWNORMAL);
  return window;
}

// "--set" mode: every assignment is checked before anything is written.
int ApplyAssignments(const std::vector<std::wstring>& args) {
  std::vector<SettingAssignment> assignments;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] != L"--set" || i + 1 >= args.size()) continue;
    const auto a = ParseSettingAssignment(args[++i]);
    if (!a) {
      LogEvent(kProgram, L"refused " + args[i]);
      return 2;
    }
    assignments.push_back(*a);
  }
  ini::TIniFile file(ini::MainIniPath());
  for (const auto& a : assignments) {
    file.WriteString(a.section, a.key, a.value);
    LogEvent(kProgram, L"set " + a.section + L"." + a.key + L"=" + a.value);
  }
  AnnounceChange();
  return 0;
}

}  // namespace
}  // namespace menuvo::companions

int WINAPI wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  using namespace menuvo::companions;
  const auto args = CommandArgs();
  if (HasArg(args, L"--set")) return ApplyAssignments(args);
  // One settings window at a time, as the real program keeps it.
  if (HWND existing = FindProtocolWindow(menuvo::protocol::kSettingsWindowClass,
                                         menuvo::protocol::kSettingsWindowCaption)) {
    SetForegroundWindow(existing);
    return 0;
  }
  if (!CreateDialogWindow()) return 1;
  LogEvent(kProgram, L"started");
  return RunMessageLoop();
}
