// Tunevo.exe: the settings program. Without arguments it shows the settings window;
// "--set Section.Key=Value ..." writes without a window (scripts and tests use it). After
// saving it tells the menu window that the settings changed.
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "common/ini/data_folder.h"
#include "common/ini/ini_file.h"
#include "common/protocol/messages.h"
#include "common/protocol/names.h"
#include "common/win/com.h"
#include "common/win/files.h"
#include "companions/common/companion_app.h"
#include "companions/common/companion_log.h"
#include "companions/tunevo/setting_assignment.h"
#include "companions/tunevo/settings_form.h"
#include "ui/picture.h"
#include "ui/ui_thread.h"

namespace menuvo::companions {
namespace {

constexpr wchar_t kProgram[] = L"Tunevo";

void AnnounceSettingsChanged() {
  HWND menu = FindProtocolWindow(protocol::kMenuWindowClass, protocol::kMenuWindowCaption);
  if (menu) SendMessageTimeoutW(menu, protocol::kMsgSettingsChanged, 0, 0, SMTO_ABORTIFHUNG, 2000, nullptr);
  LogEvent(kProgram, menu ? L"settings changed sent" : L"settings saved, no menu window");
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
  AnnounceSettingsChanged();
  return 0;
}

int RunWindow() {
  // One settings window at a time: a second start brings the first to the front.
  if (HWND existing = FindProtocolWindow(protocol::kSettingsWindowClass, protocol::kSettingsWindowCaption)) {
    SetForegroundWindow(existing);
    return 0;
  }
  // Real pixels: the message font then comes at the display's DPI, and every size of the
  // window follows from it instead of being stretched by the system.
  SetProcessDPIAware();
  INITCOMMONCONTROLSEX classes{sizeof classes, ICC_HOTKEY_CLASS | ICC_TREEVIEW_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&classes);
  // The folder chooser needs COM in this thread.
  win::ComScope com(COINIT_APARTMENTTHREADED);
  ui::InitUiThread();
  ui::EnsureGdiplus();
  tunevo::SettingsForm form(win::ExeFolder(), ini::MainIniPath());
  form.Show();
  LogEvent(kProgram, L"started");
  return form.Run();
}

}  // namespace
}  // namespace menuvo::companions

int WINAPI wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  using namespace menuvo::companions;
  try {
    const auto args = CommandArgs();
    if (HasArg(args, L"--set")) return ApplyAssignments(args);
    return RunWindow();
  } catch (...) {
    return 1;
  }
}
