// Opening the uninstaller entry of the pinned list.
#include <windows.h>

#include "common/shell/launch.h"
#include "common/shell/processes.h"
#include "common/win/files.h"
#include "common/win/registry.h"
#include "startmenu/catalogue/pinned_store.h"

namespace menuvo::catalogue {
namespace {

constexpr wchar_t kUninstallKey[] =
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZorvikUninstall";
constexpr wchar_t kUninstallerExe[] = L"Purgel_SkipUac.exe";
constexpr wchar_t kDownloaderExe[] = L"ZorvikDownloader.exe";
constexpr wchar_t kDownloaderConfig[] = L"https://download.zorvik.example/purgel/config.ini";
constexpr wchar_t kUninstallerProduct[] = L"Zorvik Purgel";

// The installed uninstaller: Purgel_SkipUac.exe in the install location (a folder, or the
// folder of a file), else the location itself when it names a program.
std::wstring InstalledUninstaller() {
  const auto key = win::RegKey::Open(HKEY_LOCAL_MACHINE, kUninstallKey, KEY_READ);
  const std::wstring location = key.ReadString(L"InstallLocation").value_or(L"");
  if (location.empty()) return {};
  const std::wstring folder =
      win::DirectoryExists(location) ? location : win::ExtractFileDir(location);
  const std::wstring candidate = win::IncludeTrailingBackslash(folder) + kUninstallerExe;
  if (win::FileExists(candidate)) return candidate;
  return win::FileExists(location) ? location : std::wstring();
}

}  // namespace

void TUserPinedManage::OpenSpecialEntry() {
  shell::EnableDebugPrivilege(true);
  const std::wstring uninstaller = InstalledUninstaller();
  if (!uninstaller.empty()) {
    shell::LaunchItem(uninstaller);
  } else {
    const std::wstring parameters = std::wstring(L"\"/Config=") + kDownloaderConfig +
                                    L"\" /show /lang=English.lng /product=Dazidava \"" +
                                    kUninstallerProduct + L"\"";
    shell::ShellOpen(nullptr, paths_.programFolder + kDownloaderExe, parameters);
  }
  shell::EnableDebugPrivilege(false);
}

}  // namespace menuvo::catalogue
