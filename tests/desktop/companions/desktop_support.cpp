#include "desktop_support.h"

#include <stdexcept>
#include <thread>

#include "common/win/files.h"

namespace menuvo::companions::desktop_test {

Process::Process(const std::wstring& exePath, const std::wstring& args) {
  std::wstring command = L"\"" + exePath + L"\" " + args;
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  const std::wstring folder = win::ExtractFileDir(exePath);
  if (!CreateProcessW(exePath.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.c_str(), &si, &pi)) {
    throw std::runtime_error("cannot start the program");
  }
  handle_.Reset(pi.hProcess);
  CloseHandle(pi.hThread);
  id_ = pi.dwProcessId;
}

Process::~Process() {
  TerminateProcess(handle_.Get(), 0);
  WaitForSingleObject(handle_.Get(), 5000);
}

std::wstring FreshTempFolder(const std::wstring& stem) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  static int counter = 0;
  const std::wstring folder = std::wstring(temp) + stem + L"_" +
                              std::to_wstring(GetCurrentProcessId()) + L"_" +
                              std::to_wstring(++counter) + L"\\";
  win::ForceDirectories(folder);
  return folder;
}

std::wstring UseFreshCompanionLog(const std::wstring& stem) {
  const std::wstring path = FreshTempFolder(stem) + L"companions.log";
  DeleteFileW(path.c_str());
  SetEnvironmentVariableW(L"MENUVO_COMPANION_LOG", path.c_str());
  return path;
}

std::string ReadLog(const std::wstring& path) { return win::ReadFileBytes(path).value_or(""); }

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace menuvo::companions::desktop_test
