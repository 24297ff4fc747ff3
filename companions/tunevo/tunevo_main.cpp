// Tunevo.exe stand-in: the settings program. A small window edits the common keys of
// Main.ini; "--set Section.Key=Value ..." writes without a window (tests use it). After
// saving it tells the menu window that the settings changed.
#include <windows.h>

#include <string>

#include "common/ini/data_folder.h"
#include "common/ini/ini_file.h"
#include "common/protocol/names.h"
#include "companions/common/companion_app.h"
#include "companions/common/companion_log.h"
#include "companions/tunevo/setting_assignment.h"
#include "companions/tunevo/settings_dialog.h"

namespace menuvo::companions {
namespace {

constexpr wchar_t kProgram[] = L"Tunevo";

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
  HWND dialog = CreateSettingsDialog();
  if (!dialog) return 1;
  LogEvent(kProgram, L"started");
  return RunSettingsDialog(dialog);
}
