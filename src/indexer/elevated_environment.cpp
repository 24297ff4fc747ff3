/*
 * Strips environment values an elevated process would otherwise inherit: the trace file variable
 * is deleted and USERPROFILE is reset to the profile folder of the process's own token.
 */
#include "elevated_environment.h"

#include <windows.h>
#include <userenv.h>

#include <string>

#include "common/win/handles.h"
#include "common/win/token.h"

namespace menuvo::indexer {
namespace {

std::wstring OwnProfileFolder() {
  win::UniqueHandle token;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.Put())) return {};
  DWORD size = 0;
  // The first call only fills size with the length needed, terminator included; the string is then
  // cut at the first null.
  GetUserProfileDirectoryW(token.Get(), nullptr, &size);
  if (size == 0) return {};
  std::wstring folder(size, L'\0');
  if (!GetUserProfileDirectoryW(token.Get(), folder.data(), &size)) return {};
  folder.resize(folder.find(L'\0') == std::wstring::npos ? folder.size() : folder.find(L'\0'));
  return folder;
}

}  // namespace

void DropEnvironmentPathsWhenElevated() {
  if (!win::MayBeElevated()) return;
  SetEnvironmentVariableW(L"MENUVO_TRACE_FILE", nullptr);
  const std::wstring profile = OwnProfileFolder();
  SetEnvironmentVariableW(L"USERPROFILE", profile.empty() ? nullptr : profile.c_str());
}

}  // namespace menuvo::indexer
