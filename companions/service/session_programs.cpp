/*
 * Wraps the Win32 calls the service makes into users' sessions: listing sessions with a logged-on
 * user, reading that user's elevation, starting a program in a session, and finding one program's
 * processes there. Each Start function picks a token and hands it to StartWithToken. The token is
 * the session user's, its elevated form, or a copy of this process's token moved into the session.
 * StartWithToken builds the environment, command line and desktop, and returns the process handle.
 * User tokens and SIDs come from pellum::SessionUserToken and SessionUserSid. Failures give an
 * empty handle or vector, not an error code.
 */
#include "companions/service/session_programs.h"

#include <tlhelp32.h>
#include <userenv.h>
#include <wtsapi32.h>

#include <iterator>

#include "common/text/text.h"
#include "common/win/files.h"
#include "common/win/token.h"
#include "session_user.h"

namespace menuvo::service {
namespace {

// The interactive window station and desktop, so a started program appears on the user's screen.
constexpr wchar_t kUserDesktop[] = L"winsta0\\default";

// Frees the environment block on every return path of StartWithToken, including a failed process
// start.
struct EnvironmentBlock {
  void* block = nullptr;
  ~EnvironmentBlock() {
    if (block) DestroyEnvironmentBlock(block);
  }
};

// Frees the list that WTSEnumerateSessionsW allocates when SessionsWithUsers returns.
struct WtsMemory {
  void* memory = nullptr;
  ~WtsMemory() {
    if (memory) WTSFreeMemory(memory);
  }
};

// Quotes the executable but appends args as given. For exe C:\A B\x.exe and args /s the result is
// "C:\A B\x.exe" /s; empty args give only the quoted path.
std::wstring CommandLineFor(const std::wstring& exe, const std::wstring& args) {
  std::wstring command = L"\"" + exe + L"\"";
  if (!args.empty()) command += L" " + args;
  return command;
}

std::wstring ImagePath(HANDLE process) {
  wchar_t path[MAX_PATH * 2] = {};
  DWORD size = DWORD(std::size(path));
  // size goes in as the buffer capacity in characters and comes back as the length written, so the
  // string holds no trailing null. On failure the empty path matches no exePath.
  if (!QueryFullProcessImageNameW(process, 0, path, &size)) return {};
  return std::wstring(path, size);
}

// The token to run an elevated program for the user: the administrator's full token behind
// a filtered one, or the token itself when it is elevated; none for a standard user.
win::UniqueHandle ElevatedToken(win::UniqueHandle token) {
  TOKEN_ELEVATION_TYPE type = TokenElevationTypeDefault;
  DWORD size = 0;
  // None when there is no token or its elevation type cannot be read.
  if (!token || !GetTokenInformation(token.Get(), TokenElevationType, &type, sizeof type, &size)) {
    return {};
  }
  // A limited token's linked token is the full one, returned as a new owned handle. The filtered
  // token is closed when token goes out of scope.
  if (type == TokenElevationTypeLimited) {
    TOKEN_LINKED_TOKEN linked{};
    if (!GetTokenInformation(token.Get(), TokenLinkedToken, &linked, sizeof linked, &size)) {
      return {};
    }
    return win::UniqueHandle(linked.LinkedToken);
  }
  // For the default or full types the token itself is kept only when it reports elevated. An
  // unreadable elevation counts as not elevated.
  return win::IsTokenElevated(token.Get()).value_or(false) ? std::move(token) : win::UniqueHandle();
}

// A copy of this process's primary token set to another session. Setting the session needs
// the "act as part of the operating system" privilege, which LocalSystem holds enabled.
win::UniqueHandle OwnTokenInSession(uint32_t session) {
  win::UniqueHandle own;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_DUPLICATE | TOKEN_QUERY, own.Put())) return {};
  win::UniqueHandle copy;
  constexpr DWORD kAccess = TOKEN_QUERY | TOKEN_DUPLICATE | TOKEN_ASSIGN_PRIMARY |
                            TOKEN_ADJUST_DEFAULT | TOKEN_ADJUST_SESSIONID;
  // A primary token with session-adjust access, so SetTokenInformation can move it and
  // CreateProcessAsUserW can run a process with it.
  if (!DuplicateTokenEx(own.Get(), kAccess, nullptr, SecurityImpersonation, TokenPrimary,
                        copy.Put())) {
    return {};
  }
  DWORD id = session;
  if (!SetTokenInformation(copy.Get(), TokenSessionId, &id, sizeof id)) return {};
  return copy;
}

win::UniqueHandle StartWithToken(HANDLE token, const std::wstring& exe, const std::wstring& args) {
  // The environment of the account it runs as (from its token), never this process's: the
  // service's profile is not the user's, and a user's paths must not reach a SYSTEM program.
  EnvironmentBlock environment;
  // FALSE: the block takes nothing from this process's own environment.
  if (!CreateEnvironmentBlock(&environment.block, token, FALSE)) return {};
  std::wstring command = CommandLineFor(exe, args);
  std::wstring desktop = kUserDesktop;
  // The program starts in its own folder.
  const std::wstring folder = win::ExtractFileDir(exe);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  // lpDesktop needs writable storage, hence the local copy of the constant.
  si.lpDesktop = desktop.data();
  PROCESS_INFORMATION pi{};
  // No handles are inherited, and the program gets its own process group.
  if (!CreateProcessAsUserW(token, exe.c_str(), command.data(), nullptr, nullptr, FALSE,
                            CREATE_UNICODE_ENVIRONMENT | CREATE_NEW_PROCESS_GROUP,
                            environment.block, folder.c_str(), &si, &pi)) {
    return {};
  }
  // The thread handle is closed as this returns; only the process handle reaches the caller.
  win::UniqueHandle thread(pi.hThread);
  return win::UniqueHandle(pi.hProcess);
}

}  // namespace

std::vector<std::pair<uint32_t, std::wstring>> SessionsWithUsers() {
  std::vector<std::pair<uint32_t, std::wstring>> found;
  WtsMemory list;
  DWORD count = 0;
  // The call writes its list pointer straight into list.memory, so WtsMemory frees whatever was
  // allocated.
  auto** sessions = reinterpret_cast<WTS_SESSION_INFOW**>(&list.memory);
  if (!WTSEnumerateSessionsW(WTS_CURRENT_SERVER_HANDLE, 0, 1, sessions, &count)) return found;
  for (DWORD i = 0; i < count; ++i) {
    const uint32_t id = (*sessions)[i].SessionId;
    std::wstring user = pellum::SessionUserSid(id);
    // Sessions whose user SID comes back empty are left out.
    if (!user.empty()) found.emplace_back(id, std::move(user));
  }
  return found;
}

UserRights SessionUserRights(uint32_t session) {
  win::UniqueHandle token = pellum::SessionUserToken(session);
  TOKEN_ELEVATION_TYPE type = TokenElevationTypeDefault;
  DWORD size = 0;
  // Unknown when there is no user token or its elevation type cannot be read.
  if (!token || !GetTokenInformation(token.Get(), TokenElevationType, &type, sizeof type, &size)) {
    return UserRights::Unknown;
  }
  return RightsFromToken(type, win::IsTokenElevated(token.Get()));
}

win::UniqueHandle StartInSession(uint32_t session, const std::wstring& exe,
                                 const std::wstring& args) {
  win::UniqueHandle token = pellum::SessionUserToken(session);
  return token ? StartWithToken(token.Get(), exe, args) : win::UniqueHandle();
}

win::UniqueHandle StartElevatedInSession(uint32_t session, const std::wstring& exe,
                                         const std::wstring& args) {
  win::UniqueHandle token = ElevatedToken(pellum::SessionUserToken(session));
  return token ? StartWithToken(token.Get(), exe, args) : win::UniqueHandle();
}

win::UniqueHandle StartAsServiceInSession(uint32_t session, const std::wstring& exe,
                                          const std::wstring& args) {
  win::UniqueHandle token = OwnTokenInSession(session);
  return token ? StartWithToken(token.Get(), exe, args) : win::UniqueHandle();
}

std::vector<win::UniqueHandle> ProcessesInSession(const std::wstring& exePath, uint32_t session,
                                                  DWORD access) {
  std::vector<win::UniqueHandle> found;
  win::UniqueFile snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return found;
  const std::wstring fileName = win::ExtractFileName(exePath);
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more;
       more = Process32NextW(snapshot.Get(), &entry)) {
    // The cheap checks come first, file name and then session, before any process is opened.
    if (!text::EqualsNoCase(entry.szExeFile, fileName)) continue;
    DWORD processSession = 0;
    if (!ProcessIdToSessionId(entry.th32ProcessID, &processSession) || processSession != session) {
      continue;
    }
    // Limited query access is always added so that ImagePath can read the full image path.
    win::UniqueHandle process(
        OpenProcess(access | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID));
    // Another folder's program of the same name is not ours to count or end.
    if (process && text::EqualsNoCase(ImagePath(process.Get()), exePath)) {
      // Handles that fail to open or point elsewhere close at the end of the iteration; only
      // matches are kept.
      found.push_back(std::move(process));
    }
  }
  return found;
}

}  // namespace menuvo::service
