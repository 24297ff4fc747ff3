/*
 * Builds and writes crash reports for structured exceptions and uncaught C++ exceptions.
 * InstallCrashReporter stores the report folder, then installs OnUnhandledException as the
 * unhandled-exception filter and OnTerminate as the terminate handler. Both handlers fill a
 * CrashDetails (program, thread, time, description, address, stack) and pass it to ReportAndEnd.
 * Only the first crashing thread formats the report, traces it and hands it to AppendCrashReport.
 * That function rewrites the whole file in the encoding it already uses, after which the process
 * is terminated.
 */
#include "crash_report.h"

#include <cxxabi.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <typeinfo>

#include "common/text/text.h"
#include "common/win/files.h"
#include "common/win/trace.h"

namespace menuvo::win {

namespace {

constexpr DWORD kCppExceptionExitCode = 3;  // what abort() reports

// The folder the report goes to; set once by InstallCrashReporter.
std::wstring& ReportFolder() {
  // Constructed on first use, so a handler can read it regardless of static initialisation order;
  // it stays empty until InstallCrashReporter assigns it.
  static std::wstring folder;
  return folder;
}

// The thread that is writing a report. A second crash on another thread waits for the
// process to end; a crash inside the reporter itself ends the process at once.
std::atomic<DWORD> reportingThread{0};

// digits defaults to the pointer width in hex digits, 16 on 64-bit: Hex(0x1A) gives
// 0x000000000000001A, while Hex(0x1A, 1) gives 0x1A.
std::wstring Hex(uintptr_t value, int digits = 2 * int(sizeof(void*))) {
  wchar_t buffer[32];
  swprintf(buffer, std::size(buffer), L"0x%0*llX", digits, static_cast<unsigned long long>(value));
  return buffer;
}

std::wstring FormatLocation(const CodeLocation& where) {
  std::wstring line = Hex(where.address);
  // Module and offset are added only when LocateCode found a module, as in "0x... app.dll+0x1234".
  if (!where.module.empty()) line += L" " + where.module + L"+" + Hex(where.offset, 1);
  return line;
}

std::wstring FormatTime(const SYSTEMTIME& t) {
  wchar_t buffer[64];
  swprintf(buffer, std::size(buffer), L"%04u-%02u-%02u %02u:%02u:%02u", t.wYear, t.wMonth, t.wDay,
           t.wHour, t.wMinute, t.wSecond);
  return buffer;
}

std::wstring DescribeSehException(const EXCEPTION_RECORD& record) {
  std::wstring text = ExceptionCodeName(record.ExceptionCode);
  if ((record.ExceptionCode == EXCEPTION_ACCESS_VIOLATION ||
       record.ExceptionCode == EXCEPTION_IN_PAGE_ERROR) &&
      record.NumberParameters >= 2) {
    const ULONG_PTR kind = record.ExceptionInformation[0];
    text += kind == 0 ? L" reading " : kind == 8 ? L" executing " : L" writing ";
    text += Hex(record.ExceptionInformation[1]);
  }
  return text;
}

std::wstring Demangle(const char* name) {
  if (!name) return L"unknown type";
  int status = 0;
  // With a null buffer and length, __cxa_demangle allocates the result with malloc, hence the
  // free. On any failure the mangled name is shown as it is.
  char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::wstring result = text::Utf8ToWide(status == 0 && readable ? readable : name);
  std::free(readable);
  return result;
}

// Type and message of the exception being handled; only valid inside a handler.
std::wstring DescribeCurrentException() {
  const std::type_info* type = abi::__cxa_current_exception_type();
  if (!type) return L"std::terminate called without an active exception";
  std::wstring text = L"C++ exception " + Demangle(type->name());
  try {
    // Rethrowing the active exception is how it is caught as std::exception so that what() can be
    // read. Any other type keeps just its demangled name.
    throw;
  } catch (const std::exception& e) {
    text += L": " + text::Utf8ToWide(e.what());
  } catch (...) {
  }
  return text;
}

CrashDetails BaseDetails() {
  CrashDetails details;
  details.program = ExtractFileName(ExePath());
  details.threadId = GetCurrentThreadId();
  GetLocalTime(&details.time);
  return details;
}

// Writes the report once and ends the process with exitCode.
[[noreturn]] void ReportAndEnd(const CrashDetails& details, DWORD exitCode) {
  DWORD expected = 0;
  const DWORD self = GetCurrentThreadId();
  // The first crashing thread claims reportingThread. A later crash on another thread sleeps until
  // that reporter ends the process. A crash inside the reporter itself, on the same thread,
  // terminates at once without a second report.
  if (!reportingThread.compare_exchange_strong(expected, self)) {
    if (expected != self) Sleep(INFINITE);  // the first reporter ends the process
    TerminateProcess(GetCurrentProcess(), exitCode);
  }
  // Formatting or writing may throw; any failure is swallowed so the process still ends with
  // exitCode.
  try {
    const std::wstring report = FormatCrashReport(details);
    Trace(L"Crash report: ", details.description);
    AppendCrashReport(ReportFolder(), report);
  } catch (...) {
  }
  TerminateProcess(GetCurrentProcess(), exitCode);
  for (;;) Sleep(INFINITE);  // TerminateProcess does not return for the own process
}

LONG WINAPI OnUnhandledException(EXCEPTION_POINTERS* info) {
  CrashDetails details = BaseDetails();
  const EXCEPTION_RECORD& record = *info->ExceptionRecord;
  details.exceptionCode = record.ExceptionCode;
  details.description = DescribeSehException(record);
  details.where = LocateCode(reinterpret_cast<uintptr_t>(record.ExceptionAddress));
  // The walk starts from the context saved at the fault, not from this handler, so the trace
  // begins in the faulting code; the exception code then becomes the exit code.
  details.stack = WalkStack(*info->ContextRecord);
  ReportAndEnd(details, record.ExceptionCode);
}

void OnTerminate() { ReportCurrentExceptionAndExit(); }

std::string EncodeLike(std::string_view existing, std::wstring_view report) {
  if (existing.size() >= 2 && text::DetectBom(existing).first == text::Encoding::Utf16LE) {
    // An existing UTF-16LE file gets the report's 16-bit code units appended as they lie in
    // memory, which is little-endian on Windows.
    return std::string(reinterpret_cast<const char*>(report.data()), report.size() * 2);
  }
  // A new file starts with the UTF-8 mark. Any other existing file gets plain UTF-8 appended,
  // since a mark belongs only at the start.
  std::string bytes = existing.empty() ? "\xEF\xBB\xBF" : "";
  return bytes + text::WideToUtf8(report);
}

}  // namespace

CodeLocation LocateCode(uintptr_t address) {
  CodeLocation where;
  where.address = address;
  HMODULE module = nullptr;
  // UNCHANGED_REFCOUNT means the handle needs no FreeLibrary. The handle is the module's base
  // address, from which the offset is taken.
  if (address != 0 &&
      GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                             GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCWSTR>(address), &module) &&
      module) {
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(module, path, MAX_PATH);
    // A path that fills the buffer may be cut off, so the module name then stays empty while the
    // offset is still recorded.
    if (n > 0 && n < MAX_PATH) where.module = ExtractFileName(std::wstring(path, n));
    where.offset = address - reinterpret_cast<uintptr_t>(module);
  }
  return where;
}

std::wstring ExceptionCodeName(DWORD code) {
  switch (code) {
    case EXCEPTION_ACCESS_VIOLATION: return L"ACCESS_VIOLATION";
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED: return L"ARRAY_BOUNDS_EXCEEDED";
    case EXCEPTION_BREAKPOINT: return L"BREAKPOINT";
    case EXCEPTION_DATATYPE_MISALIGNMENT: return L"DATATYPE_MISALIGNMENT";
    case EXCEPTION_FLT_DIVIDE_BY_ZERO: return L"FLT_DIVIDE_BY_ZERO";
    case EXCEPTION_ILLEGAL_INSTRUCTION: return L"ILLEGAL_INSTRUCTION";
    case EXCEPTION_IN_PAGE_ERROR: return L"IN_PAGE_ERROR";
    case EXCEPTION_INT_DIVIDE_BY_ZERO: return L"INT_DIVIDE_BY_ZERO";
    case EXCEPTION_INT_OVERFLOW: return L"INT_OVERFLOW";
    case EXCEPTION_PRIV_INSTRUCTION: return L"PRIV_INSTRUCTION";
    case EXCEPTION_STACK_OVERFLOW: return L"STACK_OVERFLOW";
    case STATUS_HEAP_CORRUPTION: return L"HEAP_CORRUPTION";
    case STATUS_STACK_BUFFER_OVERRUN: return L"STACK_BUFFER_OVERRUN";
    default: return {};
  }
}

std::wstring FormatCrashReport(const CrashDetails& d) {
  std::wstring report = L"---------- Crash report ----------\r\n";
  report += L"Date/time: " + FormatTime(d.time) + L"\r\n";
  report += L"Program: " + d.program + L"\r\n";
  report += L"Thread: " + std::to_wstring(d.threadId) + L"\r\n";
  report += L"Exception: ";
  // C++ exceptions have code 0 and print only their description. An unknown SEH code prints its
  // hex value followed by an empty name.
  if (d.exceptionCode != 0) report += Hex(d.exceptionCode, 8) + L" ";
  report += d.description + L"\r\n";
  if (d.where.address != 0) report += L"Address: " + FormatLocation(d.where) + L"\r\n";
  report += L"Stack trace:\r\n";
  for (const CodeLocation& frame : d.stack) report += L"  " + FormatLocation(frame) + L"\r\n";
  report += L"\r\n";
  return report;
}

std::vector<CodeLocation> WalkStack(const CONTEXT& start, size_t maxFrames) {
  std::vector<CodeLocation> frames;
#if defined(__x86_64__) || defined(_M_X64)
  CONTEXT context = start;
  ULONG_PTR low = 0, high = 0;
  // These limits belong to the calling thread; the exception filter runs on the thread that
  // faulted.
  GetCurrentThreadStackLimits(&low, &high);
  while (frames.size() < maxFrames && context.Rip != 0) {
    frames.push_back(LocateCode(context.Rip));
    const DWORD64 previousRsp = context.Rsp;
    DWORD64 imageBase = 0;
    PRUNTIME_FUNCTION function = RtlLookupFunctionEntry(context.Rip, &imageBase, nullptr);
    if (function) {
      void* handlerData = nullptr;
      DWORD64 establisherFrame = 0;
      // Rewrites context in place to the caller's registers, using the function's unwind data.
      RtlVirtualUnwind(UNW_FLAG_NHANDLER, imageBase, context.Rip, function, &context,
                       &handlerData, &establisherFrame, nullptr);
    } else {
      // A leaf function (or a jump to a bad address): the return address is on top.
      if (context.Rsp < low || context.Rsp + 8 > high) break;
      context.Rip = *reinterpret_cast<const DWORD64*>(context.Rsp);
      context.Rsp += 8;
    }
    // Unwinding must move up the stack and stay inside it; anything else is a broken frame.
    if (context.Rsp <= previousRsp || context.Rsp < low || context.Rsp > high) break;
  }
#else
  (void)start;
  void* addresses[64];
  // On other targets the trace starts at the caller of WalkStack, ignores start and is capped at
  // 64 frames.
  const USHORT n = RtlCaptureStackBackTrace(1, DWORD(std::min<size_t>(maxFrames, 64)), addresses,
                                            nullptr);
  for (USHORT i = 0; i < n; ++i) frames.push_back(LocateCode(uintptr_t(addresses[i])));
#endif
  return frames;
}

bool AppendCrashReport(const std::wstring& folder, std::wstring_view report) {
  try {
    const std::wstring dir = IncludeTrailingBackslash(folder);
    // Up to 100 tries, pausing 10 ms after each failed creation. If the folder is still missing,
    // the write below fails and false is returned.
    for (int attempt = 0; attempt < 100 && !DirectoryExists(dir); ++attempt) {
      if (!ForceDirectories(dir)) Sleep(10);
    }
    const std::wstring path = dir + std::wstring(kCrashReportFileName);
    std::string bytes;
    if (FileExists(path)) {
      std::optional<std::string> existing = ReadFileBytes(path);
      if (!existing) return false;  // never replace earlier reports we could not read
      bytes = std::move(*existing);
    }
    // The new content is the old bytes plus the report in their encoding. The whole file is
    // rewritten through a temporary copy, never appended in place.
    bytes += EncodeLike(bytes, report);
    return WriteFileAtomic(path, bytes);
  } catch (...) {
    return false;
  }
}

void ReportCurrentExceptionAndExit() noexcept {
  CrashDetails details = BaseDetails();
  try {
    details.description = DescribeCurrentException();
  } catch (...) {
    details.description = L"C++ exception";
  }
  void* addresses[64];
  // Skips this function's own frame and keeps at most 64 frames.
  const USHORT n = RtlCaptureStackBackTrace(1, 64, addresses, nullptr);
  for (USHORT i = 0; i < n; ++i) details.stack.push_back(LocateCode(uintptr_t(addresses[i])));
  ReportAndEnd(details, kCppExceptionExitCode);
}

void InstallCrashReporter(std::wstring reportFolder) {
  // The folder is stored before the handlers go in, so a crash right after installing already
  // finds it.
  ReportFolder() = std::move(reportFolder);
  SetUnhandledExceptionFilter(OnUnhandledException);
  std::set_terminate(OnTerminate);
}

}  // namespace menuvo::win
