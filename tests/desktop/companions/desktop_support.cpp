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

Listener::Listener(const wchar_t* cls, const wchar_t* caption, UINT message) : message_(message) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = Proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = cls;
  RegisterClassW(&wc);
  window_ = CreateWindowExW(WS_EX_TOOLWINDOW, cls, caption, WS_POPUP, 0, 0, 10, 10, nullptr,
                            nullptr, GetModuleHandleW(nullptr), nullptr);
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Listener::~Listener() { DestroyWindow(window_); }

bool Listener::Receive(std::chrono::milliseconds limit, WPARAM* wp, LPARAM* lp) {
  if (!WaitUntil([&] { return !received_.empty(); }, limit)) return false;
  if (wp) *wp = received_.front().first;
  if (lp) *lp = received_.front().second;
  received_.erase(received_.begin());
  return true;
}

LRESULT CALLBACK Listener::Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  auto* self = reinterpret_cast<Listener*>(GetWindowLongPtrW(w, GWLP_USERDATA));
  if (self && msg == self->message_) {
    self->received_.emplace_back(wp, lp);
    return self->OnMessage ? self->OnMessage(wp, lp) : 0;
  }
  return DefWindowProcW(w, msg, wp, lp);
}

}  // namespace menuvo::companions::desktop_test
