#include "common/win/crash_report.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>

#include "common/text/text.h"
#include "common/win/files.h"
#include "common/win/handles.h"
#include "tests/common/temp/temp_folder.h"

// The crashing half of these tests runs in a child copy of this executable: started with
// MENUVO_CRASH_CHILD=<mode> and MENUVO_CRASH_FOLDER=<folder>, it installs the reporter and
// crashes before GoogleTest starts.
namespace {

std::wstring Env(const wchar_t* name) { return menuvo::win::GetEnv(name); }

volatile uintptr_t badAddress = 0x10;  // volatile: the compiler cannot see the fault coming

__attribute__((noinline)) void WriteThroughBadPointer() {
  *reinterpret_cast<volatile int*>(badAddress) = 1;
}

DWORD WINAPI CrashingThread(void*) {
  WriteThroughBadPointer();
  return 0;
}

int RunChildIfAsked() {
  const std::wstring mode = Env(L"MENUVO_CRASH_CHILD");
  if (mode.empty()) return 0;
  menuvo::win::InstallCrashReporter(Env(L"MENUVO_CRASH_FOLDER"));
  if (mode == L"throw-in-worker") {
    std::thread worker([] { throw std::runtime_error("boom in worker"); });
    worker.join();
  } else if (mode == L"bad-write-in-worker") {
    HANDLE thread = CreateThread(nullptr, 0, CrashingThread, nullptr, 0, nullptr);
    WaitForSingleObject(thread, INFINITE);
  } else if (mode == L"throw-guarded") {
    menuvo::win::RunThreadGuarded([] { throw 42; });
  }
  ExitProcess(100);  // not reached when the reporter works
}
const int childMode = RunChildIfAsked();

}  // namespace

namespace menuvo::win {
namespace {

std::wstring FreshFolder(const wchar_t* name) {
  return menuvo::testing::FreshTempFolder(L"menuvo_crash_" + std::wstring(name));
}

std::wstring ReportText(const std::wstring& folder) {
  return text::DecodeText(
      ReadFileBytes(folder + std::wstring(kCrashReportFileName)).value_or(""));
}

int CountReports(const std::wstring& text) {
  int n = 0;
  for (size_t at = text.find(L"Crash report"); at != std::wstring::npos;
       at = text.find(L"Crash report", at + 1))
    ++n;
  return n;
}

// Runs this executable as a crashing child; returns its exit code.
DWORD RunChild(const wchar_t* mode, const std::wstring& folder) {
  SetEnvironmentVariableW(L"MENUVO_CRASH_CHILD", mode);
  SetEnvironmentVariableW(L"MENUVO_CRASH_FOLDER", folder.c_str());
  std::wstring commandLine = L"\"" + ExePath() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  const BOOL started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0,
                                      nullptr, nullptr, &startup, &info);
  SetEnvironmentVariableW(L"MENUVO_CRASH_CHILD", nullptr);
  if (!started) return 0xFFFFFFFF;
  UniqueHandle process(info.hProcess), thread(info.hThread);
  if (WaitForSingleObject(process.Get(), 30000) != WAIT_OBJECT_0) {
    TerminateProcess(process.Get(), 0xFFFFFFFE);
    return 0xFFFFFFFE;
  }
  DWORD code = 0;
  GetExitCodeProcess(process.Get(), &code);
  return code;
}

struct CrashCase {
  const wchar_t* mode;
  DWORD exitCode;
  const wchar_t* expectedDescription;
};

class CrashInChild : public ::testing::TestWithParam<CrashCase> {};

TEST_P(CrashInChild, AppendsReportKeepsEarlierOnesAndEndsProcess) {
  const CrashCase& c = GetParam();
  // A nested folder that does not exist yet: the reporter creates it.
  const std::wstring folder = FreshFolder(c.mode) + L"deeper\\";
  ASSERT_TRUE(ForceDirectories(folder));
  ASSERT_TRUE(WriteFileAtomic(folder + std::wstring(kCrashReportFileName), "earlier report\r\n"));

  EXPECT_EQ(RunChild(c.mode, folder), c.exitCode);
  EXPECT_EQ(RunChild(c.mode, folder), c.exitCode);

  const std::wstring report = ReportText(folder);
  EXPECT_EQ(report.rfind(L"earlier report\r\n", 0), 0u) << "earlier contents must stay first";
  EXPECT_EQ(CountReports(report), 2);
  EXPECT_NE(report.find(c.expectedDescription), std::wstring::npos) << report;
  EXPECT_NE(report.find(L"Program: crash_report_tests.exe"), std::wstring::npos);
  // The stack names this executable's code by module and offset.
  EXPECT_NE(report.find(L" crash_report_tests.exe+0x"), std::wstring::npos) << report;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, CrashInChild,
    ::testing::Values(
        CrashCase{L"throw-in-worker", 3, L"C++ exception std::runtime_error: boom in worker"},
        CrashCase{L"bad-write-in-worker", EXCEPTION_ACCESS_VIOLATION,
                  L"Exception: 0xC0000005 ACCESS_VIOLATION writing 0x0000000000000010"},
        CrashCase{L"throw-guarded", 3, L"C++ exception int"}));

TEST(CrashInChild, FaultingAddressIsInTheWritingFunction) {
  const std::wstring folder = FreshFolder(L"address");
  ASSERT_EQ(RunChild(L"bad-write-in-worker", folder), DWORD(EXCEPTION_ACCESS_VIOLATION));
  const std::wstring report = ReportText(folder);
  const CodeLocation here = LocateCode(reinterpret_cast<uintptr_t>(&WriteThroughBadPointer));
  // The child is the same image at the same preferred base, so the offsets compare.
  const size_t at = report.find(L"Address: ");
  ASSERT_NE(at, std::wstring::npos) << report;
  const size_t plus = report.find(L"+0x", at);
  const uintptr_t offset = std::wcstoull(report.c_str() + plus + 3, nullptr, 16);
  EXPECT_GE(offset, here.offset);
  EXPECT_LT(offset, here.offset + 64) << report;
  // First stack frame is the faulting one, the next is the thread routine that called it.
  EXPECT_NE(report.find(L"Stack trace:\r\n  0x"), std::wstring::npos);
}

TEST(AppendCrashReport, KeepsUtf16FilesInUtf16) {
  const std::wstring folder = FreshFolder(L"utf16");
  ASSERT_TRUE(ForceDirectories(folder));
  const std::wstring path = folder + std::wstring(kCrashReportFileName);
  const std::wstring earlier = L"\xFEFF" L"first \x00E9\r\n";
  ASSERT_TRUE(WriteFileAtomic(
      path, std::string_view(reinterpret_cast<const char*>(earlier.data()), earlier.size() * 2)));
  ASSERT_TRUE(AppendCrashReport(folder, L"second \x00E8\r\n"));
  EXPECT_EQ(ReportText(folder), L"first \x00E9\r\nsecond \x00E8\r\n");
}

TEST(AppendCrashReport, RefusesToReplaceAFileItCannotRead) {
  const std::wstring folder = FreshFolder(L"locked");
  ASSERT_TRUE(ForceDirectories(folder));
  const std::wstring path = folder + std::wstring(kCrashReportFileName);
  ASSERT_TRUE(WriteFileAtomic(path, "earlier\r\n"));
  {
    UniqueFile locked(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(locked);
    EXPECT_FALSE(AppendCrashReport(folder, L"lost\r\n"));
  }
  EXPECT_EQ(ReportText(folder), L"earlier\r\n");
}

TEST(FormatCrashReport, NamesCodeModuleAndFrames) {
  CrashDetails d;
  d.program = L"Menuvo.exe";
  d.threadId = 77;
  d.exceptionCode = EXCEPTION_INT_DIVIDE_BY_ZERO;
  d.description = ExceptionCodeName(d.exceptionCode);
  d.where = {0x140001234, L"Menuvo.exe", 0x1234};
  d.stack = {d.where, {0x7FF000000010, L"", 0}};
  d.time = {2024, 3, 0, 5, 6, 7, 8, 0};
  EXPECT_EQ(FormatCrashReport(d),
            L"---------- Crash report ----------\r\n"
            L"Date/time: 2024-03-05 06:07:08\r\n"
            L"Program: Menuvo.exe\r\n"
            L"Thread: 77\r\n"
            L"Exception: 0xC0000094 INT_DIVIDE_BY_ZERO\r\n"
            L"Address: 0x0000000140001234 Menuvo.exe+0x1234\r\n"
            L"Stack trace:\r\n"
            L"  0x0000000140001234 Menuvo.exe+0x1234\r\n"
            L"  0x00007FF000000010\r\n"
            L"\r\n");
}

}  // namespace
}  // namespace menuvo::win
