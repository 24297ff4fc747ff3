/*
 * Turns dropped files into pinned shortcuts. DroppedPaths reads the drop, PinDroppedItems creates
 * one shortcut per existing item in the Programs folder, and DropShortcutName chooses each
 * shortcut's file name.
 */
#include "drop_pinning.h"

#include "common/shell/shell_info.h"
#include "common/shell/shortcuts.h"
#include "common/win/files.h"

namespace menuvo::startmenu {

namespace {

std::wstring WithoutExtension(const std::wstring& name) {
  const size_t dot = name.rfind(L'.');
  // A dot in first place is not treated as an extension, so ".config" is kept whole instead of
  // becoming empty.
  return dot == std::wstring::npos || dot == 0 ? name : name.substr(0, dot);
}

std::wstring FileNameSafe(const std::wstring& name) {
  std::wstring out;
  for (wchar_t c : name)
    if (c >= 32 && !wcschr(L"\\/:*?\"<>|", c)) out += c;
  while (!out.empty() && (out.back() == L' ' || out.back() == L'.')) out.pop_back();
  return out;
}

}  // namespace

std::wstring DropShortcutName(const std::wstring& displayName, const std::wstring& itemPath) {
  std::wstring name = FileNameSafe(WithoutExtension(displayName));
  if (name.empty())
    name = FileNameSafe(WithoutExtension(win::ExtractFileName(win::ExcludeTrailingBackslash(itemPath))));
  return name;
}

int PinDroppedItems(catalogue::TUserPinedManage& pinned, const std::wstring& programsFolder,
                    const std::vector<std::wstring>& paths) {
  int count = 0;
  for (const std::wstring& path : paths) {
    if (!win::FileExists(path) && !win::DirectoryExists(path)) continue;
    const std::wstring name = DropShortcutName(shell::GetDisplayName(path), path);
    // A name that is still empty after the fallback to the file name is skipped, so a shortcut
    // named only ".lnk" is never made.
    if (name.empty()) continue;
    const std::wstring link = win::IncludeTrailingBackslash(programsFolder) + name + L".lnk";
    if (!shell::CreateShortcut(path, L"", link, name)) continue;
    if (pinned.Pin(link)) ++count;
  }
  // Marked changed even when nothing was pinned.
  pinned.SetChanged();
  return count;
}

std::vector<std::wstring> DroppedPaths(HDROP drop) {
  std::vector<std::wstring> paths;
  if (!drop) return paths;
  // An index of 0xFFFFFFFF makes DragQueryFileW return the number of files instead of a name.
  const UINT total = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < total; ++i) {
    // A longer path would come back cut short and name another item: it is left out.
    const UINT length = DragQueryFileW(drop, i, nullptr, 0);
    // The length excludes the terminator, so a length of MAX_PATH - 1 still fits the buffer.
    if (length == 0 || length >= MAX_PATH) continue;
    wchar_t path[MAX_PATH] = {};
    if (DragQueryFileW(drop, i, path, MAX_PATH)) paths.emplace_back(path);
  }
  return paths;
}

}  // namespace menuvo::startmenu
