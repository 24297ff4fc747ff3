#include "tests/common/win/unelevated_run.h"

#include <cstdio>

#include "common/win/handles.h"
#include "common/win/token.h"

namespace menuvo::test {
namespace {

menuvo::win::UniqueHandle LimitedPrimaryToken() {
  menuvo::win::UniqueHandle own;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY | TOKEN_DUPLICATE, own.Put())) return {};
  if (!menuvo::win::IsTokenElevated(own.Get()).value_or(false)) return {};
  TOKEN_LINKED_TOKEN linked{};
  DWORD size = 0;
  if (!GetTokenInformation(own.Get(), TokenLinkedToken, &linked, sizeof linked, &size)) return {};
  menuvo::win::UniqueHandle limited(linked.LinkedToken);
  menuvo::win::UniqueHandle primary;
  if (!DuplicateTokenEx(limited.Get(), MAXIMUM_ALLOWED, nullptr, SecurityImpersonation,
                        TokenPrimary, primary.Put()))
    return {};
  if (menuvo::win::IsTokenElevated(primary.Get()).value_or(true)) return {};
  return primary;
}

}  // namespace

std::optional<DWORD> RunAgainUnelevated() {
  const menuvo::win::UniqueHandle token = LimitedPrimaryToken();
  if (!token) return std::nullopt;
  // The limited run ends with this one, even when a time-out kills this one.
  menuvo::win::UniqueHandle job(CreateJobObjectW(nullptr, nullptr));
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  if (job) SetInformationJobObject(job.Get(), JobObjectExtendedLimitInformation, &limits, sizeof limits);
  std::wstring commandLine = GetCommandLineW();
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessAsUserW(token.Get(), nullptr, commandLine.data(), nullptr, nullptr, FALSE,
                            CREATE_SUSPENDED, nullptr, nullptr, &startup, &process)) {
    std::fprintf(stderr, "cannot run unelevated (error %lu): running elevated\n", GetLastError());
    return std::nullopt;
  }
  menuvo::win::UniqueHandle processHandle(process.hProcess), thread(process.hThread);
  if (job) AssignProcessToJobObject(job.Get(), processHandle.Get());
  ResumeThread(thread.Get());
  WaitForSingleObject(processHandle.Get(), INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(processHandle.Get(), &code);
  return code;
}

}  // namespace menuvo::test
