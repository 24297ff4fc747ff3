/*
 * Carries out an OpenAction. CarryOut turns file-system redirection off for the length of the
 * call. It then dispatches on the action kind to ShellExecuteExW, CreateProcessW, or rundll32
 * through RunViaShell. Program actions are first resolved out of the side-by-side store to a hard
 * link outside it. Failures return quietly, leaving at most a trace.
 */
#include "startmenu/search/open_results.h"

#include <shellapi.h>

#include <vector>

#include "common/shell/launch.h"
#include "common/shell/redirection.h"
#include "common/shell/system_queries.h"
#include "common/win/handles.h"
#include "common/win/trace.h"

namespace menuvo::search {
namespace {

bool ShellVerb(HWND owner, const wchar_t* verb, const std::wstring& file,
               const std::wstring& parameters, const std::wstring& folder = L"") {
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  // Error dialogs are suppressed, and the call finishes the launch before it returns.
  info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
  info.hwnd = owner;
  info.lpVerb = verb;
  info.lpFile = file.c_str();
  // Empty parameters and an empty folder are passed as null, so the shell uses its defaults.
  info.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
  info.lpDirectory = folder.empty() ? nullptr : folder.c_str();
  info.nShow = SW_SHOWNORMAL;
  return ShellExecuteExW(&info) != FALSE;
}

// Starts a command line as it is (no shell), shown the default way.
void StartCommandLine(const std::wstring& commandLine, const wchar_t* application = nullptr) {
  // CreateProcessW may write into the command-line buffer, so it gets a copy.
  std::wstring line = commandLine;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(application, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    Trace(L"Start Error:", GetLastError(), L" ", commandLine);
    return;
  }
  // The handles are held only so that they get closed; the process is not waited for.
  win::UniqueHandle processHandle(process.hProcess), threadHandle(process.hThread);
}

std::vector<std::wstring> HardLinks(const std::wstring& path) {
  std::vector<std::wstring> links;
  DWORD length = MAX_PATH;
  // The length is reset before each call because the call changes it, and each name is copied up
  // to its terminator.
  std::wstring name(length, L'\0');
  HANDLE find = FindFirstFileNameW(path.c_str(), 0, &length, name.data());
  if (find == INVALID_HANDLE_VALUE) return links;
  win::UniqueFind owner(find);
  do {
    links.push_back(name.c_str());
    length = MAX_PATH;
    name.assign(length, L'\0');
  } while (FindNextFileNameW(find, &length, name.data()));
  return links;
}

}  // namespace

std::wstring ExpandEnvironment(const std::wstring& text) {
  // The first call asks for the size including the terminator; 0 means failure, and the text is
  // then returned unchanged.
  const DWORD n = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
  if (n == 0) return text;
  std::wstring out(n, L'\0');
  if (ExpandEnvironmentStringsW(text.c_str(), out.data(), n) == 0) return text;
  // Trims the string to the written terminator.
  out.resize(wcslen(out.c_str()));
  return out;
}

void RunViaShell(const std::wstring& target) {
  shell::RedirectionOff redirection;
  const std::wstring rundll = shell::SystemFilePath(L"rundll32.exe");
  if (rundll.empty()) return;
  shell::SwitchToWindow(GetDesktopWindow(), true);
  // Whether the target exists on disk chooses the argument form RunDllArguments builds.
  const bool isPath = GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES;
  // The rundll32 path is quoted and also passed as the application, so the first token of the
  // command line is not searched for.
  StartCommandLine(L"\"" + rundll + L"\" " + RunDllArguments(target, isPath), rundll.c_str());
}

void OpenConsoleFile(HWND owner, const std::wstring& commandLine) {
  // Variables are expanded before the command line is split; an empty file name opens nothing.
  const ConsoleFileParts parts = SplitConsoleCommand(ExpandEnvironment(commandLine));
  if (parts.fileName.empty()) return;
  // The console file's folder is where it is found (the folder is no argument to a console).
  ShellVerb(owner, L"open", parts.fileName, L"", parts.folder);
}

std::wstring ResolveSideBySidePath(const std::wstring& path) {
  // Paths outside the store, and store paths with no link outside it, come back unchanged.
  if (!InSideBySideStore(path)) return path;
  const std::vector<std::wstring> links = HardLinks(path);
  if (!links.empty()) Trace(L"p:", links.front());
  const auto outside = ChooseOutsideLink(path, links);
  if (!outside) {
    Trace(L"sNoFileDir1:", path);
    return path;
  }
  Trace(L"sFileDir:", *outside);
  return *outside;
}

void CarryOut(HWND owner, const OpenAction& action) {
  if (!action.trace.empty()) Trace(action.trace);
  shell::RedirectionOff redirection;
  switch (action.kind) {
    case OpenKind::None: return;
    case OpenKind::ShellOpen: ShellVerb(owner, L"open", action.target, action.parameters); return;
    // A null verb asks the shell for the file's default verb.
    case OpenKind::ShellDefault: ShellVerb(owner, nullptr, action.target, action.parameters); return;
    case OpenKind::ShellExplore: ShellVerb(owner, L"explore", action.target, L""); return;
    case OpenKind::StartCommand: StartCommandLine(action.target); return;
    case OpenKind::ConsoleFile: OpenConsoleFile(owner, action.target); return;
    case OpenKind::RunViaShell: RunViaShell(action.target); return;
    // RunProgram is RunViaShell applied to the resolved path.
    case OpenKind::RunProgram: RunViaShell(ResolveSideBySidePath(action.target)); return;
  }
}

}  // namespace menuvo::search
