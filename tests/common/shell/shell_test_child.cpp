// Helper program of the launch and process tests: "sleep" waits a minute; anything else
// appends its command line (UTF-8) to the file named by MENUVO_CHILD_MARKER.
#include <windows.h>

#include <string>

int main() {
  const std::wstring commandLine = GetCommandLineW();
  if (commandLine.find(L" sleep") != std::wstring::npos) {
    Sleep(60000);
    return 0;
  }
  wchar_t marker[MAX_PATH] = {};
  if (!GetEnvironmentVariableW(L"MENUVO_CHILD_MARKER", marker, MAX_PATH)) return 1;
  const int size = WideCharToMultiByte(CP_UTF8, 0, commandLine.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string utf8(size > 0 ? size - 1 : 0, '\0');
  WideCharToMultiByte(CP_UTF8, 0, commandLine.c_str(), -1, utf8.data(), size, nullptr, nullptr);
  utf8 += "\n";
  HANDLE file = CreateFileW(marker, FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 2;
  DWORD written = 0;
  WriteFile(file, utf8.data(), DWORD(utf8.size()), &written, nullptr);
  CloseHandle(file);
  return 0;
}
