/*
 * Reads and writes shell shortcut files through the shell's link object, loaded from or saved to
 * disk through its IPersistFile interface. Each public function starts its own COM scope and loads
 * the link again through LoadLink, so no state is kept between calls. ResolveShortcutTarget builds
 * on GetShortcutTarget and the existence checks to pick the path the program lists use, trying the
 * "Program Files" form of a "Program Files (x86)" path when the stored one is absent.
 */
#include "common/shell/shortcuts.h"

#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>

#include "common/shell/shell_logic.h"
#include "common/text/text.h"
#include "common/win/com.h"
#include "common/win/files.h"

namespace menuvo::shell {
namespace {

using win::ComPtr;

// A shell link loaded from the file, or empty.
ComPtr<IShellLinkW> LoadLink(const std::wstring& lnkPath) {
  ComPtr<IShellLinkW> link;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              link.PutVoid())))
    return {};
  auto file = link.As<IPersistFile>(IID_IPersistFile);
  if (!file || FAILED(file->Load(lnkPath.c_str(), STGM_READ))) return {};
  return link;
}

// Text without a percent sign is returned unchanged, skipping both calls. The first call reports
// the size including the terminating null, so a 10-character result gives needed 11 and the final
// resize drops the null. A zero count, or a count larger than the buffer because the environment
// changed between the calls, keeps the input.
std::wstring ExpandEnvironment(const std::wstring& text) {
  if (text.find(L'%') == std::wstring::npos) return text;
  const DWORD needed = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
  if (needed == 0) return text;
  std::wstring result(needed, L'\0');
  const DWORD written = ExpandEnvironmentStringsW(text.c_str(), result.data(), needed);
  if (written == 0 || written > needed) return text;
  result.resize(written - 1);
  return result;
}

bool Exists(const std::wstring& path) {
  return win::FileExists(path) || win::DirectoryExists(path);
}

}  // namespace

ShortcutInfo ReadShortcut(const std::wstring& lnkPath) {
  ShortcutInfo info;
  win::ComScope com;
  const auto link = LoadLink(lnkPath);
  if (!link) return info;
  wchar_t buffer[1025] = {};
  WIN32_FIND_DATAW data{};
  if (SUCCEEDED(link->GetPath(buffer, MAX_PATH, &data, SLGP_UNCPRIORITY))) info.targetPath = buffer;
  // Clearing the first unit between getters keeps a getter that succeeds without writing from
  // passing on the previous field's text.
  buffer[0] = 0;
  if (SUCCEEDED(link->GetWorkingDirectory(buffer, MAX_PATH))) info.workingFolder = buffer;
  buffer[0] = 0;
  if (SUCCEEDED(link->GetIconLocation(buffer, MAX_PATH, &info.iconIndex)))
    info.iconLocation = buffer;
  buffer[0] = 0;
  if (SUCCEEDED(link->GetArguments(buffer, 1024))) info.arguments = buffer;
  buffer[0] = 0;
  if (SUCCEEDED(link->GetDescription(buffer, 1024))) info.description = buffer;
  link->GetShowCmd(&info.showCommand);
  WORD hotkey = 0;
  if (SUCCEEDED(link->GetHotkey(&hotkey))) info.hotkey = hotkey;
  return info;
}

std::wstring GetShortcutTarget(const std::wstring& lnkPath) {
  win::ComScope com;
  const auto link = LoadLink(lnkPath);
  if (!link) return {};
  wchar_t buffer[MAX_PATH + 1] = {};
  WIN32_FIND_DATAW data{};
  if (FAILED(link->GetPath(buffer, MAX_PATH, &data, SLGP_RAWPATH))) return {};
  return ExpandEnvironment(buffer);
}

std::wstring GetShortcutArguments(const std::wstring& lnkPath) {
  win::ComScope com;
  const auto link = LoadLink(lnkPath);
  if (!link) return {};
  wchar_t buffer[1025] = {};
  if (FAILED(link->GetArguments(buffer, 1024))) return {};
  return buffer;
}

std::wstring ResolveShortcutTarget(const std::wstring& lnkPath) {
  const std::wstring raw = GetShortcutTarget(lnkPath);
  // A target that is empty or only blanks falls back to the shortcut path itself. When neither
  // that path nor its "Program Files" form exists, the stored target is returned as read, which
  // may be empty.
  const std::wstring path = text::TrimView(raw).empty() ? lnkPath : raw;
  if (Exists(path)) return path;
  const std::wstring replaced = ReplaceProgramFilesX86(path);
  return Exists(replaced) ? replaced : raw;
}

bool CreateShortcut(const std::wstring& target, const std::wstring& arguments,
                    const std::wstring& lnkPath, const std::wstring& description) {
  if (!text::EndsWithNoCase(lnkPath, L".lnk")) return false;
  win::ComScope com;
  ComPtr<IShellLinkW> link;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              link.PutVoid())))
    return false;
  link->SetPath(target.c_str());
  link->SetArguments(arguments.c_str());
  link->SetWorkingDirectory(win::ExtractFileDir(target).c_str());
  link->SetDescription(description.c_str());
  auto file = link.As<IPersistFile>(IID_IPersistFile);
  return file && SUCCEEDED(file->Save(lnkPath.c_str(), TRUE));
}

}  // namespace menuvo::shell
