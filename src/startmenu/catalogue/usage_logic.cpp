#include "startmenu/catalogue/usage_logic.h"

#include <windows.h>
#include <objbase.h>

#include <cstdio>
#include <cstring>

#include "common/text/text.h"
#include "common/win/files.h"

namespace menuvo::catalogue {

bool IsGuidText(const std::wstring& text) {
  if (text.size() != 38 || text.front() != L'{' || text.back() != L'}') return false;
  GUID guid{};
  return SUCCEEDED(IIDFromString(text.c_str(), &guid));
}

std::wstring DecodeUserAssistName(std::wstring_view valueName, const FolderResolver& resolveFolder) {
  return DecodeUserAssistNameWith(valueName, resolveFolder, {&IsGuidText, &text::ToLower});
}

std::wstring StartMenuFolderFromRelative(std::wstring_view relativePath,
                                         const std::wstring& roamingAppData,
                                         const std::wstring& commonAppData) {
  const size_t slash = relativePath.find(L'\\');
  const std::wstring head = text::ToLower(relativePath.substr(0, slash));
  const std::wstring rest =
      slash == std::wstring_view::npos ? std::wstring() : std::wstring(relativePath.substr(slash));
  std::wstring base;
  if (head == L"appdata" || head == L"local appdata") base = roamingAppData;
  else if (head == L"common appdata") base = commonAppData;
  if (base.empty()) return {};
  const std::wstring result = win::IncludeTrailingBackslash(win::ExcludeTrailingBackslash(base) + rest);
  if (text::ToLower(result).find(L"\\start menu\\") == std::wstring::npos) return {};
  return result;
}

std::wstring FormatUserDataTime(shell::LocalTime time) {
  const FILETIME file{DWORD(uint64_t(time)), DWORD(uint64_t(time) >> 32)};
  SYSTEMTIME system{};
  if (!FileTimeToSystemTime(&file, &system)) return L"01/01/1601 00:00:00";
  wchar_t buffer[32];
  swprintf(buffer, std::size(buffer), L"%02u/%02u/%04u %02u:%02u:%02u", system.wMonth,
           system.wDay, system.wYear, system.wHour, system.wMinute, system.wSecond);
  return buffer;
}

std::wstring FormatUserDataLine(const std::wstring& path, shell::LocalTime time,
                                const std::wstring& displayName) {
  return path + L";" + FormatUserDataTime(time) + L";1;" + displayName;
}

std::wstring DecodeUserDataText(std::string_view bytes) {
  return DecodeUserDataTextWith(bytes, text::DecodeNarrow);
}

std::string EncodeUserDataText(const std::vector<std::wstring>& lines) {
  std::wstring joined = L"\uFEFF";
  for (const std::wstring& line : lines) joined.append(line).append(L"\r\n");
  return std::string(reinterpret_cast<const char*>(joined.data()), joined.size() * sizeof(wchar_t));
}

bool IsTrackedProgram(const std::wstring& target) {
  const std::wstring extension = text::ToLower(win::ExtractFileExt(target));
  return (extension == L".exe" || extension == L".msc") &&
         target.find(L"Menuvo.exe") == std::wstring::npos;
}

FrequentLimits FrequentListLimits(int n, int pinned, int known) {
  FrequentLimits limits{n - pinned, n - pinned - 1};
  if (known < n) limits.limit = known;
  return limits;
}

}  // namespace menuvo::catalogue
