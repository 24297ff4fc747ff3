#include "startmenu/search/shell_facts.h"

#include <shellapi.h>

#include <optional>

#include "common/shell/shell_info.h"
#include "common/shell/shortcuts.h"
#include "common/text/text.h"
#include "common/win/files.h"
#include "startmenu/search/folder_snapshot.h"

namespace menuvo::search {
namespace {

// A cache that grows past this is emptied: a long session searches many different files.
constexpr size_t kMaxRemembered = 4096;

std::wstring WriteKey(const std::wstring& path, const FILETIME& written) {
  return text::ToUpper(path) + L"|" + std::to_wstring(written.dwHighDateTime) + L"." +
         std::to_wstring(written.dwLowDateTime);
}

std::optional<FILETIME> LastWrite(const std::wstring& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
  return data.ftLastWriteTime;
}

}  // namespace

const ShellFacts::Names& ShellFacts::LocalizedNames(const std::wstring& folder) {
  const std::wstring key = text::ToUpper(folder);
  if (auto found = localized_.find(key); found != localized_.end()) return found->second;
  Names& names = localized_[key];
  const std::wstring ini = win::IncludeTrailingBackslash(folder) + L"desktop.ini";
  if (GetFileAttributesW(ini.c_str()) != INVALID_FILE_ATTRIBUTES) names = ReadLocalizedFileNames(folder);
  return names;
}

std::wstring ShellFacts::ShortcutDisplayName(const std::wstring& folder, const std::wstring& fileName) {
  return ShownShortcutName(fileName, LocalizedNames(folder));
}

template <typename Make>
int ShellFacts::Remembered(std::unordered_map<std::wstring, int>& cache, const std::wstring& key,
                           Make&& make) {
  if (auto found = cache.find(key); found != cache.end()) return found->second;
  if (cache.size() >= kMaxRemembered) cache.clear();
  const int icon = make();
  cache.emplace(key, icon);
  return icon;
}

int ShellFacts::ShortcutIcon(const std::wstring& path, const FILETIME& written) {
  return Remembered(shortcutIcons_, WriteKey(path, written), [&] {
    std::wstring target = shell::ResolveShortcutTarget(path);
    if (target.empty() || !win::FileExists(target)) target = path;
    return shell::GetSysIconIndex(target, false);
  });
}

int ShellFacts::ShortcutIcon(const std::wstring& path) {
  const std::optional<FILETIME> written = LastWrite(path);
  return written ? ShortcutIcon(path, *written) : shell::GetSysIconIndex(path, false);
}

int ShellFacts::FileIcon(const std::wstring& path, const FILETIME& written) {
  return Remembered(fileIcons_, WriteKey(path, written),
                    [&] { return shell::GetSysIconIndex(path, false); });
}

int ShellFacts::ExtensionIcon(const std::wstring& name) {
  const size_t dot = name.find_last_of(L'.');
  const std::wstring extension = dot == std::wstring::npos ? L"" : text::ToUpper(name.substr(dot));
  return Remembered(extensionIcons_, extension, [&] {
    SHFILEINFOW info{};
    if (!SHGetFileInfoW(name.c_str(), FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                        SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES))
      return 0;
    return info.iIcon;
  });
}

}  // namespace menuvo::search
