#pragma once
// Crash reports. Once installed, an unhandled structured exception on any thread, an
// exception that escapes a thread entry or std::terminate appends one report (exception,
// faulting address with its module and offset, a stack trace) to a text file in a folder the
// program names, keeping the reports already there, and then ends the process.
#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace menuvo::win {

inline constexpr std::wstring_view kCrashReportFileName = L"Menuvo_Bugreprot.txt";

// One code address with the module that holds it.
struct CodeLocation {
  uintptr_t address = 0;
  std::wstring module;  // file name only; empty when no module holds the address
  uintptr_t offset = 0;  // address - module base
};

struct CrashDetails {
  std::wstring program;  // e.g. "Menuvo.exe"
  DWORD threadId = 0;
  DWORD exceptionCode = 0;  // 0 for a C++ exception seen by the terminate handler
  std::wstring description;  // "ACCESS_VIOLATION writing 0x0", "std::runtime_error: text"
  CodeLocation where;
  std::vector<CodeLocation> stack;
  SYSTEMTIME time{};
};

// Module and offset of a code address (looked up in the loaded modules).
CodeLocation LocateCode(uintptr_t address);
// Name of a well-known exception code ("ACCESS_VIOLATION"), or empty.
std::wstring ExceptionCodeName(DWORD code);
// The report text for one crash, ending with a blank line.
std::wstring FormatCrashReport(const CrashDetails& details);
// Walks the stack from a context with the unwind tables of the loaded modules (no debug
// help library needed), at most maxFrames frames.
std::vector<CodeLocation> WalkStack(const CONTEXT& context, size_t maxFrames = 64);

// Adds a report to <folder>\Menuvo_Bugreprot.txt: the folder is created if missing (up to
// 100 attempts), the earlier contents are kept and the report is added as one more entry.
// Returns false when the file could not be written; never throws.
bool AppendCrashReport(const std::wstring& folder, std::wstring_view report);

// Installs the reporter for the whole process: the unhandled-exception filter (every thread)
// and the terminate handler (C++ exceptions nobody caught, including those leaving a
// std::thread). reportFolder receives the file; it is resolved when a crash happens.
void InstallCrashReporter(std::wstring reportFolder);

// Reports the exception being handled (call inside a catch block) and ends the process.
[[noreturn]] void ReportCurrentExceptionAndExit() noexcept;

// Runs a thread's body; an exception that escapes it is reported and ends the process, as
// an unhandled exception would. Use it at every thread entry we write.
template <typename Body>
void RunThreadGuarded(Body&& body) noexcept {
  try {
    body();
  } catch (...) {
    ReportCurrentExceptionAndExit();
  }
}

}  // namespace menuvo::win
