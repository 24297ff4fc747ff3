#pragma once
// Starting stand-ins, finding their windows and reading the companion log, for the desktop
// tests of the companions.
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/win/handles.h"
#include "tests/common/input/input.h"

namespace menuvo::companions::desktop_test {

// Keyboard and mouse input, shared with the benchmarks.
using test_input::ClickAt;
using test_input::DragFromTo;
using test_input::MouseButtons;
using test_input::MoveCursor;
using test_input::PressKey;

// Every process that begins inside it, in order; its processes end when it goes.
class ProcessJob {
 public:
  ProcessJob();
  ProcessJob(const ProcessJob&) = delete;
  ProcessJob& operator=(const ProcessJob&) = delete;
  HANDLE Handle() const { return job_.Get(); }
  // Waits (pumping) for the next process to begin in the job; its id, or 0 when none began
  // in time. The job's first program is reported too.
  DWORD NextStartedProcess(std::chrono::milliseconds limit);
  // How many processes have begun in the job so far, ended ones included.
  DWORD TotalProcesses() const;

 private:
  win::UniqueHandle job_;
  win::UniqueHandle port_;
};

// A started program, terminated when the object goes. Started inside a job, it is put there
// before it runs, so whatever it starts is in the job too.
class Process {
 public:
  Process(const std::wstring& exePath, const std::wstring& args, ProcessJob* job = nullptr);
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  DWORD Id() const { return id_; }
  bool Running() const { return WaitForSingleObject(handle_.Get(), 0) == WAIT_TIMEOUT; }
  // Waits (pumping) for the program to end; its exit code, or STILL_ACTIVE.
  DWORD WaitForExit(std::chrono::milliseconds limit);

 private:
  win::UniqueHandle handle_;
  DWORD id_ = 0;
};

// A top-level window of that class and caption (either may be null), waited for.
HWND WaitForWindow(const wchar_t* cls, const wchar_t* caption,
                   std::chrono::milliseconds limit = std::chrono::seconds(10));
// The first visible top-level window of the process, waited for; null when none came.
HWND WaitForProcessWindow(DWORD processId,
                          std::chrono::milliseconds limit = std::chrono::seconds(10));
// Clicks there until done() holds: a click that changed nothing within the limit is given
// once more (Wine now and then drops injected input). Whether done() came to hold.
bool ClickUntil(POINT at, const std::function<bool()>& done,
                std::chrono::milliseconds limit = std::chrono::seconds(4));
// Returns once the window's thread is back in its message loop (false when the window is
// gone or its thread did not answer in time). Under Wine without a window manager, hiding a
// window that was once active holds its thread for two seconds, and the window's image
// stays on the screen until then: a screenshot after a hide waits for this first.
bool WaitForWindowThread(HWND window, std::chrono::milliseconds limit = std::chrono::seconds(5));
// The screen's pixels in a rectangle (opaque, 0x00RRGGBB per pixel, row by row).
std::vector<uint32_t> CaptureScreen(const RECT& area);
// Saves the whole screen as <build>\screenshots\<group>\<name>.png once the windows had a
// moment to paint; false when it could not be saved.
bool SaveScreenshot(const std::wstring& group, const std::wstring& name);

// A window of the given identity in this process that records one kind of message.
class Listener {
 public:
  Listener(const wchar_t* cls, const wchar_t* caption, UINT message);
  ~Listener();
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;
  HWND Window() const { return window_; }
  // Waits for the message (pumping); true with its parameters when one came. Each call
  // takes one received message.
  bool Receive(std::chrono::milliseconds limit, WPARAM* wp = nullptr, LPARAM* lp = nullptr);
  // Called for each recorded message while it is being sent (WM_COPYDATA data is valid
  // only then); what it returns is the message's result.
  std::function<LRESULT(WPARAM, LPARAM)> OnMessage;

 private:
  static LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp);
  UINT message_;
  HWND window_ = nullptr;
  std::vector<std::pair<WPARAM, LPARAM>> received_;
};

// The last line of the log, without its line break.
std::string LastLogLine(const std::wstring& path);
// A fresh, empty companion log for this test; the variable is inherited by started programs.
std::wstring UseFreshCompanionLog(const std::wstring& stem);
std::string ReadLog(const std::wstring& path);
// Polls (pumping this thread's messages) until the condition holds or the time is up.
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds limit = std::chrono::seconds(10));
// A new, empty folder of its own under the temporary folder, with a trailing backslash.
std::wstring FreshTempFolder(const std::wstring& stem);

}  // namespace menuvo::companions::desktop_test
