/*
 * Helpers for desktop tests that drive real processes and windows from the test thread. WaitUntil
 * is the core: it pumps the thread's messages while polling a condition, and the other waits, the
 * Listener's Receive and the pauses in screenshots are built on it. Process starts a program with
 * its folder as working directory and kills it on destruction; given a ProcessJob, it places the
 * program in a kill-on-close job whose completion port reports every process started inside it.
 * Screen helpers capture pixels or whole screenshots, and Listener is a hidden window that queues
 * the parameters of one chosen message.
 */
#include "desktop_support.h"

#include <cstdio>
#include <stdexcept>
#include <thread>

#include "common/win/files.h"
#include "tests/common/temp/temp_folder.h"
#include "ui/bitmap32.h"
#include "ui/picture.h"

namespace menuvo::companions::desktop_test {

// The completion port receives the job's notifications, and kill-on-close ends every process in
// the job when the last handle to the job closes, so a failed test leaves none running. Either
// failure throws.
ProcessJob::ProcessJob() {
  job_.Reset(CreateJobObjectW(nullptr, nullptr));
  port_.Reset(CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1));
  if (!job_ || !port_) throw std::runtime_error("cannot create the job");
  // The job's own handle serves as the completion key; nothing here reads it.
  JOBOBJECT_ASSOCIATE_COMPLETION_PORT link{job_.Get(), port_.Get()};
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  if (!SetInformationJobObject(job_.Get(), JobObjectAssociateCompletionPortInformation, &link,
                               sizeof link) ||
      !SetInformationJobObject(job_.Get(), JobObjectExtendedLimitInformation, &limits,
                               sizeof limits)) {
    throw std::runtime_error("cannot set up the job");
  }
}

// Queued notifications are drained without blocking on each poll; for a new process the overlapped
// pointer carries the process id. Other notifications are consumed and dropped, and 0 is returned
// if none arrive within the limit.
DWORD ProcessJob::NextStartedProcess(std::chrono::milliseconds limit) {
  DWORD found = 0;
  WaitUntil([&] {
    DWORD event = 0;
    ULONG_PTR key = 0;
    LPOVERLAPPED detail = nullptr;
    while (GetQueuedCompletionStatus(port_.Get(), &event, &key, &detail, 0)) {
      if (event == JOB_OBJECT_MSG_NEW_PROCESS) {
        found = DWORD(reinterpret_cast<uintptr_t>(detail));
        return true;
      }
    }
    return false;
  }, limit);
  return found;
}

// The accounting count includes processes that have already exited, not only those running now.
DWORD ProcessJob::TotalProcesses() const {
  JOBOBJECT_BASIC_ACCOUNTING_INFORMATION info{};
  if (!QueryInformationJobObject(job_.Get(), JobObjectBasicAccountingInformation, &info,
                                 sizeof info, nullptr)) {
    throw std::runtime_error("cannot read the job's accounting");
  }
  return info.TotalProcesses;
}

// The exe path is quoted so spaces in it survive, and CreateProcessW gets a writable buffer
// because it may modify the command line. With a job, the program starts suspended and is resumed
// only after being assigned, so nothing it starts can escape the job. The thread handle is closed
// when this scope ends.
Process::Process(const std::wstring& exePath, const std::wstring& args, ProcessJob* job) {
  std::wstring command = L"\"" + exePath + L"\" " + args;
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  const std::wstring folder = win::ExtractFileDir(exePath);
  if (!CreateProcessW(exePath.c_str(), command.data(), nullptr, nullptr, FALSE,
                      job ? CREATE_SUSPENDED : 0, nullptr, folder.c_str(), &si, &pi)) {
    throw std::runtime_error("cannot start the program");
  }
  handle_.Reset(pi.hProcess);
  win::UniqueHandle thread(pi.hThread);
  id_ = pi.dwProcessId;
  if (job) {
    if (!AssignProcessToJobObject(job->Handle(), pi.hProcess)) {
      throw std::runtime_error("cannot put the program in the job");
    }
    ResumeThread(pi.hThread);
  }
}

// If the process is still running when the limit passes, GetExitCodeProcess reports STILL_ACTIVE,
// and that is what the caller receives.
DWORD Process::WaitForExit(std::chrono::milliseconds limit) {
  WaitUntil([&] { return !Running(); }, limit);
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(handle_.Get(), &code);
  return code;
}

// It terminates even a process that is still wanted, then waits up to 5 seconds for it to end.
Process::~Process() {
  TerminateProcess(handle_.Get(), 0);
  WaitForSingleObject(handle_.Get(), 5000);
}

// The shared maker, kept out of the header so the name of its namespace does not hide
// GoogleTest's in the desktop tests.
std::wstring FreshTempFolder(const std::wstring& stem) {
  return menuvo::testing::FreshTempFolder(stem);
}

// A leftover file is deleted, and the path goes into the environment so programs started
// afterwards inherit it, since Process passes no environment of its own.
std::wstring UseFreshCompanionLog(const std::wstring& stem) {
  const std::wstring path = FreshTempFolder(stem) + L"companions.log";
  DeleteFileW(path.c_str());
  SetEnvironmentVariableW(L"MENUVO_COMPANION_LOG", path.c_str());
  return path;
}

// A missing or unreadable file reads as an empty string.
std::string ReadLog(const std::wstring& path) { return win::ReadFileBytes(path).value_or(""); }

// One trailing newline is dropped, then the text after the last newline is returned. With no
// newline, rfind gives npos, and npos + 1 wraps to 0, giving the whole text: "a\nb\n" gives "b",
// "a" gives "a".
std::string LastLogLine(const std::wstring& path) {
  std::string text = ReadLog(path);
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text.substr(text.rfind('\n') + 1);
}

HWND WaitForWindow(const wchar_t* cls, const wchar_t* caption, std::chrono::milliseconds limit) {
  HWND found = nullptr;
  WaitUntil([&] { return (found = FindWindowW(cls, caption)) != nullptr; }, limit);
  return found;
}

// The search state persists across polls, and the callback stops the enumeration at the first
// visible top-level window owned by the process.
HWND WaitForProcessWindow(DWORD processId, std::chrono::milliseconds limit) {
  struct Search {
    DWORD id;
    HWND found;
  } search{processId, nullptr};
  WaitUntil([&] {
    EnumWindows([](HWND w, LPARAM param) -> BOOL {
      auto* s = reinterpret_cast<Search*>(param);
      DWORD owner = 0;
      GetWindowThreadProcessId(w, &owner);
      if (owner != s->id || !IsWindowVisible(w)) return TRUE;
      s->found = w;
      return FALSE;
    }, reinterpret_cast<LPARAM>(&search));
    return search.found != nullptr;
  }, limit);
  return search.found;
}

// A 500 ms pause with messages pumped lets windows finish painting before the primary screen is
// copied. The folder sits beside the dist folder: with a dist folder C:\b\dist\, the file goes to
// C:\b\screenshots\<group>\<name>.png.
bool SaveScreenshot(const std::wstring& group, const std::wstring& name) {
  WaitUntil([] { return false; }, std::chrono::milliseconds(500));
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  ui::Bitmap32 shot(w, h);
  HDC screen = GetDC(nullptr);
  BitBlt(shot.Dc(), 0, 0, w, h, screen, 0, 0, SRCCOPY);
  ReleaseDC(nullptr, screen);
  shot.MakeOpaque();
  // The dist folder sits in the build folder beside the screenshots.
  const std::wstring dist = win::ExcludeTrailingBackslash(win::GetEnv(L"MENUVO_DIST"));
  const std::wstring folder = win::ExtractFileDir(dist) + L"\\screenshots\\" + group + L"\\";
  win::ForceDirectories(folder);
  return ui::SavePng(shot, folder + name + L".png");
}

// It retries exactly once and logs the retry, for clicks that can be lost while a window is still
// coming up.
bool ClickUntil(POINT at, const std::function<bool()>& done, std::chrono::milliseconds limit) {
  ClickAt(at);
  if (WaitUntil(done, limit)) return true;
  std::printf("click at %ld,%ld changed nothing: once more\n", at.x, at.y);
  ClickAt(at);
  return WaitUntil(done, limit);
}

// SendMessageTimeoutW returns only after the window's thread has handled WM_NULL, so success means
// that thread is processing messages; a null window gives false.
bool WaitForWindowThread(HWND window, std::chrono::milliseconds limit) {
  DWORD_PTR ignored = 0;
  return window && SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, UINT(limit.count()),
                                       &ignored) != 0;
}

// GdiFlush makes sure the BitBlt has finished before the bitmap memory is read. The top byte is
// masked off so that pixels compare as 0x00RRGGBB whatever alpha the copy left. An empty area
// gives an empty vector.
std::vector<uint32_t> CaptureScreen(const RECT& area) {
  const int w = area.right - area.left, h = area.bottom - area.top;
  ui::Bitmap32 shot(w, h);
  if (shot.Empty()) return {};
  HDC screen = GetDC(nullptr);
  BitBlt(shot.Dc(), 0, 0, w, h, screen, area.left, area.top, SRCCOPY);
  ReleaseDC(nullptr, screen);
  GdiFlush();
  std::vector<uint32_t> pixels(shot.Pixels(), shot.Pixels() + size_t(w) * size_t(h));
  for (uint32_t& p : pixels) p &= 0x00FFFFFFu;
  return pixels;
}

// Messages are pumped before each check so windows created on this thread keep working while it
// waits. The condition is tested before the deadline, so one that already holds wins even with a
// zero limit. Callers pass an always-false condition to pause without stalling message handling.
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

// The object's pointer goes into the window's user data only after creation, so messages sent
// during creation find no owner and go to DefWindowProcW.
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

// Messages come out in the order they arrived, and they are recorded only while this thread pumps
// messages.
bool Listener::Receive(std::chrono::milliseconds limit, WPARAM* wp, LPARAM* lp) {
  if (!WaitUntil([&] { return !received_.empty(); }, limit)) return false;
  if (wp) *wp = received_.front().first;
  if (lp) *lp = received_.front().second;
  received_.erase(received_.begin());
  return true;
}

// Only the chosen message is recorded; the OnMessage callback, if set, supplies the reply, and
// otherwise the reply is 0.
LRESULT CALLBACK Listener::Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  auto* self = reinterpret_cast<Listener*>(GetWindowLongPtrW(w, GWLP_USERDATA));
  if (self && msg == self->message_) {
    self->received_.emplace_back(wp, lp);
    return self->OnMessage ? self->OnMessage(wp, lp) : 0;
  }
  return DefWindowProcW(w, msg, wp, lp);
}

}  // namespace menuvo::companions::desktop_test
