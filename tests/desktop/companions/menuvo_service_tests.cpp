// MenuvoService.exe registered and run by the service control manager of the test's prefix,
// from a folder of its own with the real hook program beside it and stand-ins for the start
// menu and index programs. Wine runs every process in session 1 as the desktop user, the
// service included: what differs on Windows (session 0, LocalSystem, other users' sessions)
// is beyond this test; the rules for other users are the request rules' tests.
#include <aclapi.h>
#include <gtest/gtest.h>
#include <sddl.h>
#include <tlhelp32.h>
#include <windows.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "common/messaging/pellum_client.h"
#include "common/protocol/names.h"
#include "common/text/text.h"
#include "common/win/files.h"
#include "companions/kelvra/hook_program_identity.h"
#include "companions/service/session_programs.h"
#include "desktop_support.h"
#include "pipe_security.h"

namespace menuvo::companions::desktop_test {
namespace {

using namespace std::chrono_literals;

// The names the installer registers too: spelled out here, so a change shows.
constexpr wchar_t kServiceName[] = L"MenuvoService";

struct ServiceHandleDeleter {
  void operator()(SC_HANDLE handle) const { CloseServiceHandle(handle); }
};
using ServiceHandle = std::unique_ptr<std::remove_pointer_t<SC_HANDLE>, ServiceHandleDeleter>;

std::wstring Dist() { return win::GetEnv(L"MENUVO_DIST") + L"\\"; }

DWORD OwnSession() {
  DWORD session = 0;
  ProcessIdToSessionId(GetCurrentProcessId(), &session);
  return session;
}

std::wstring ImagePath(HANDLE process) {
  wchar_t path[MAX_PATH * 2] = {};
  DWORD size = DWORD(std::size(path));
  return QueryFullProcessImageNameW(process, 0, path, &size) ? std::wstring(path, size) : L"";
}

// The running processes of that executable file.
std::vector<DWORD> ProcessesOf(const std::wstring& exePath) {
  std::vector<DWORD> found;
  win::UniqueFile snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more;
       more = Process32NextW(snapshot.Get(), &entry)) {
    win::UniqueHandle process(
        OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID));
    if (process && text::EqualsNoCase(ImagePath(process.Get()), exePath)) {
      found.push_back(entry.th32ProcessID);
    }
  }
  return found;
}

std::wstring ProcessUser(DWORD id) {
  win::UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
  win::UniqueHandle token;
  if (!process || !OpenProcessToken(process.Get(), TOKEN_QUERY, token.Put())) return {};
  return pellum::TokenUserSid(token.Get());
}

void EndProcesses(const std::wstring& exePath) {
  for (DWORD id : ProcessesOf(exePath)) {
    win::UniqueHandle process(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id));
    if (process) TerminateProcess(process.Get(), 1);
    if (process) WaitForSingleObject(process.Get(), 2000);
  }
}

class MenuvoServiceTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = FreshTempFolder(L"menuvo_service");
    log_ = folder_ + L"service.log";
    const std::wstring standIn = win::ExeFolder() + L"session_stand_in.exe";
    for (const wchar_t* file :
         {L"MenuvoService.exe", L"Kelvra.exe", L"TaskbarHook.dll", L"Pellum.dll"}) {
      EXPECT_TRUE(CopyFileW((Dist() + file).c_str(), (folder_ + file).c_str(), FALSE));
    }
    EXPECT_TRUE(CopyFileW(standIn.c_str(), (folder_ + L"Trawlix.exe").c_str(), FALSE));
    EXPECT_TRUE(CopyFileW(standIn.c_str(), (folder_ + L"Menuvo.exe").c_str(), FALSE));
    letGo_.Reset(CreateEventW(nullptr, TRUE, FALSE, L"MenuvoServiceTest.LetGo"));
  }
  static void TearDownTestSuite() {
    // Whatever a failed test left: the service goes, and so do the programs it started.
    Process uninstall(folder_ + L"MenuvoService.exe", L"/uninstall");
    uninstall.WaitForExit(15s);
    SetEvent(letGo_.Get());
    EndProcesses(folder_ + L"Kelvra.exe");
    letGo_.Reset();
  }

  static ServiceHandle OpenOurService(DWORD access) {
    ServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT));
    return ServiceHandle(manager ? OpenServiceW(manager.get(), kServiceName, access) : nullptr);
  }
  static DWORD ServiceState(SC_HANDLE service) {
    SERVICE_STATUS status{};
    return QueryServiceStatus(service, &status) ? status.dwCurrentState : 0;
  }

  // Sends the text and waits until the service's log holds `expected`.
  bool SendAndSee(const std::wstring& text, const std::string& expected) {
    pellum_.Send(protocol::kKelvraWin, text);
    return WaitUntil([&] { return Logged(expected); }, 8s);
  }
  bool Logged(const std::string& line) const {
    return ReadLog(log_).find(line) != std::string::npos;
  }
  std::string Started() const { return ReadLog(folder_ + L"started.log"); }
  std::wstring HookProgram() const { return folder_ + L"Kelvra.exe"; }
  // The hook program's window, which it makes once it runs (and which closing ends it).
  static bool HookProgramWindowShows() {
    return WaitUntil([] { return FindWindowW(kHookProgramClass, kHookProgramCaption) != nullptr; });
  }
  std::string SessionText() const { return "session " + std::to_string(OwnSession()); }

  static std::wstring folder_;
  static std::wstring log_;
  static win::UniqueHandle letGo_;
  messaging::PellumLibrary pellum_{Dist()};
};

std::wstring MenuvoServiceTest::folder_;
std::wstring MenuvoServiceTest::log_;
win::UniqueHandle MenuvoServiceTest::letGo_;

TEST_F(MenuvoServiceTest, A_InstallsAsLocalSystemAndStartsServing) {
  Process install(folder_ + L"MenuvoService.exe", L"/install");
  ASSERT_EQ(install.WaitForExit(15s), 0u);
  ServiceHandle service =
      OpenOurService(SERVICE_START | SERVICE_QUERY_STATUS | SERVICE_QUERY_CONFIG);
  ASSERT_TRUE(service);

  std::vector<uint8_t> buffer(8192);
  auto* config = reinterpret_cast<QUERY_SERVICE_CONFIGW*>(buffer.data());
  DWORD needed = 0;
  ASSERT_TRUE(QueryServiceConfigW(service.get(), config, DWORD(buffer.size()), &needed));
  EXPECT_EQ(config->dwServiceType, DWORD(SERVICE_WIN32_OWN_PROCESS));
  EXPECT_STREQ(config->lpDisplayName, L"Menuvo companion service");
  EXPECT_TRUE(text::EqualsNoCase(config->lpServiceStartName, L"LocalSystem"))
      << text::WideToUtf8(config->lpServiceStartName ? config->lpServiceStartName : L"");

  const wchar_t* args[] = {L"--log", log_.c_str()};
  {
    // While another program serves the endpoint, the service cannot, and says so: it stops
    // with an error of its own rather than run without serving.
    Process standIn(Dist() + L"Kelvra.exe", L"");
    ASSERT_TRUE(WaitUntil([] { return WaitNamedPipeW(L"\\\\.\\pipe\\Pellum.Kelvra_Win", 0); }));
    ASSERT_TRUE(StartServiceW(service.get(), 2, args)) << GetLastError();
    EXPECT_TRUE(WaitUntil([&] { return ServiceState(service.get()) == SERVICE_STOPPED; }, 15s));
    SERVICE_STATUS status{};
    QueryServiceStatus(service.get(), &status);
    EXPECT_EQ(status.dwWin32ExitCode, DWORD(ERROR_SERVICE_SPECIFIC_ERROR));
    EXPECT_TRUE(Logged("MenuvoService: cannot serve Kelvra_Win\n")) << ReadLog(log_);
  }
  ASSERT_TRUE(StartServiceW(service.get(), 2, args)) << GetLastError();
  EXPECT_TRUE(WaitUntil([&] { return ServiceState(service.get()) == SERVICE_RUNNING; }, 15s));
  EXPECT_TRUE(WaitUntil([&] { return Logged("MenuvoService: serving\n"); })) << ReadLog(log_);

  // The endpoint carries the access list of a server outside the user's session: remote
  // senders are denied before anything is granted, the interactive users may send.
  win::UniqueFile pipe(CreateFileW(L"\\\\.\\pipe\\Pellum.Kelvra_Win", GENERIC_READ, 0, nullptr,
                                   OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(pipe);
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  ASSERT_EQ(GetSecurityInfo(pipe.Get(), SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                            nullptr, nullptr, nullptr, &descriptor),
            DWORD(ERROR_SUCCESS));
  wchar_t* sddl = nullptr;
  ASSERT_TRUE(ConvertSecurityDescriptorToStringSecurityDescriptorW(
      descriptor, SDDL_REVISION_1, DACL_SECURITY_INFORMATION, &sddl, nullptr));
  const std::wstring dacl = sddl;
  LocalFree(sddl);
  LocalFree(descriptor);
  const std::wstring firstEntry =
      dacl.substr(dacl.find(L'('), dacl.find(L')') - dacl.find(L'(') + 1);
  EXPECT_TRUE(firstEntry.starts_with(L"(D;") && firstEntry.ends_with(L";NU)"))
      << text::WideToUtf8(dacl);
  EXPECT_NE(dacl.find(L";;;IU)"), std::wstring::npos) << text::WideToUtf8(dacl);
}

TEST_F(MenuvoServiceTest, B_StartsTheHookProgramInTheSendersSessionOnceAndEndsIt) {
  const std::wstring start = L"Start," + std::to_wstring(OwnSession());
  ASSERT_TRUE(SendAndSee(start, "MenuvoService: started the hook program in " + SessionText()))
      << ReadLog(log_);
  std::vector<DWORD> hooks;
  ASSERT_TRUE(WaitUntil([&] { return (hooks = ProcessesOf(HookProgram())).size() == 1; }));
  DWORD hookSession = 99;
  EXPECT_TRUE(ProcessIdToSessionId(hooks[0], &hookSession));
  EXPECT_EQ(hookSession, OwnSession());
  EXPECT_EQ(ProcessUser(hooks[0]), pellum::CurrentUserSid());

  // Running already: no second one.
  EXPECT_TRUE(
      SendAndSee(start, "MenuvoService: the hook program runs in " + SessionText() + " already"));
  EXPECT_EQ(ProcessesOf(HookProgram()), hooks);

  // It crashes: the next start request starts it again.
  {
    win::UniqueHandle crashed(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, hooks[0]));
    ASSERT_TRUE(crashed && TerminateProcess(crashed.Get(), 3));
    WaitForSingleObject(crashed.Get(), 2000);
  }
  const size_t startsBefore = ReadLog(log_).size();
  pellum_.Send(protocol::kKelvraWin, start);
  EXPECT_TRUE(WaitUntil([&] {
    return ReadLog(log_).find("started the hook program", startsBefore) != std::string::npos;
  })) << ReadLog(log_);
  std::vector<DWORD> again;
  ASSERT_TRUE(WaitUntil([&] { return (again = ProcessesOf(HookProgram())).size() == 1; }));
  EXPECT_NE(again, hooks);
  ASSERT_TRUE(HookProgramWindowShows());

  // Asked to end, it ends by itself (well within the two seconds it is given).
  EXPECT_TRUE(SendAndSee(L"Kill," + std::to_wstring(OwnSession()),
                         "MenuvoService: the hook program in " + SessionText() + " ended\n"))
      << ReadLog(log_);
  EXPECT_TRUE(WaitUntil([&] { return ProcessesOf(HookProgram()).empty(); }, 3s));
  EXPECT_TRUE(SendAndSee(L"Kill," + std::to_wstring(OwnSession()),
                         "MenuvoService: no hook program in " + SessionText() + "\n"));

  // "Kill" alone: every session of the sender's.
  ASSERT_TRUE(SendAndSee(start, "MenuvoService: request \"" + text::WideToUtf8(start) + "\""));
  ASSERT_TRUE(WaitUntil([&] { return ProcessesOf(HookProgram()).size() == 1; }));
  ASSERT_TRUE(HookProgramWindowShows());
  const size_t killBefore = ReadLog(log_).size();
  pellum_.Send(protocol::kKelvraWin, L"Kill");
  EXPECT_TRUE(WaitUntil([&] {
    return ReadLog(log_).find(" ended\n", killBefore) != std::string::npos;
  })) << ReadLog(log_);
  EXPECT_TRUE(WaitUntil([&] { return ProcessesOf(HookProgram()).empty(); }, 3s));
}

TEST_F(MenuvoServiceTest, C_StartsOneIndexProgramAtATimeAndTheMenuInTheSendersSession) {
  ResetEvent(letGo_.Get());
  ASSERT_TRUE(SendAndSee(L"Search",
                         "MenuvoService: started Trawlix.exe /service elevated for the user of " +
                             SessionText() + "\n"))
      << ReadLog(log_);
  const std::string indexer = "Trawlix.exe /service session=" + std::to_string(OwnSession()) +
                              " user=" + text::WideToUtf8(pellum::CurrentUserSid()) + "\n";
  EXPECT_TRUE(WaitUntil([&] { return Started().find(indexer) != std::string::npos; })) << Started();
  EXPECT_TRUE(SendAndSee(L"Search", "MenuvoService: the index program runs already\n"));
  EXPECT_EQ(ProcessesOf(folder_ + L"Trawlix.exe").size(), 1u);
  SetEvent(letGo_.Get());
  EXPECT_TRUE(WaitUntil([&] { return ProcessesOf(folder_ + L"Trawlix.exe").empty(); }));

  // The restart is asked for by a start menu program that ends right after: the new copy
  // starts only once the old one has ended.
  const std::wstring restart = L"RestartMenuvo," + std::to_wstring(OwnSession());
  const std::wstring record = folder_ + L"started.log";
  Process sender(win::ExeFolder() + L"session_stand_in.exe",
                 L"--send " + restart + L" --record \"" + record + L"\"");
  ASSERT_TRUE(WaitUntil([&] {
    return Logged("MenuvoService: started Menuvo.exe in " + SessionText());
  })) << ReadLog(log_);
  const std::string expected = "Menuvo.exe  session=" + std::to_string(OwnSession()) +
                               " user=" + text::WideToUtf8(pellum::CurrentUserSid()) + "\n";
  ASSERT_TRUE(WaitUntil([&] { return Started().find(expected) != std::string::npos; }))
      << Started();
  EXPECT_LT(Started().find("sender ended\n"), Started().find(expected)) << Started();
}

TEST_F(MenuvoServiceTest, D_RefusesAndLogsOtherSessionsOversizedAndUnknownTexts) {
  const std::wstring other = std::to_wstring(OwnSession() + 1);
  struct Refused {
    std::wstring text;
    std::string logged;
  };
  const Refused cases[] = {
      {L"Start," + other, "refused \"Start," + text::WideToUtf8(other) + "\": session " +
                              text::WideToUtf8(other) + " has no user\n"},
      {L"RestartMenuvo," + other, "refused \"RestartMenuvo," + text::WideToUtf8(other) +
                                      "\": session " + text::WideToUtf8(other) + " has no user\n"},
      {L"Start,1" + std::wstring(300, L'0'),
       "refused \"Start,1" + std::string(33, '0') + "...\": oversized text of 307 characters\n"},
      {L"Shutdown", "refused \"Shutdown\": unknown text\n"},
      {L"Enable", "refused \"Enable\": unknown text\n"},
  };
  for (const Refused& r : cases) {
    EXPECT_TRUE(SendAndSee(r.text, "MenuvoService: " + r.logged)) << r.logged << ReadLog(log_);
  }
  EXPECT_TRUE(ProcessesOf(HookProgram()).empty());
  EXPECT_EQ(Started().find("session=" + text::WideToUtf8(other)), std::string::npos);
}

TEST_F(MenuvoServiceTest, E_StopsCleanlyAndIsRemoved) {
  ServiceHandle service = OpenOurService(SERVICE_STOP | SERVICE_QUERY_STATUS);
  ASSERT_TRUE(service);
  SERVICE_STATUS status{};
  ASSERT_TRUE(ControlService(service.get(), SERVICE_CONTROL_STOP, &status));
  EXPECT_TRUE(WaitUntil([&] { return ServiceState(service.get()) == SERVICE_STOPPED; }, 10s));
  EXPECT_TRUE(Logged("MenuvoService: stopped\n")) << ReadLog(log_);
  service.reset();
  Process uninstall(folder_ + L"MenuvoService.exe", L"/uninstall");
  EXPECT_EQ(uninstall.WaitForExit(15s), 0u);
  EXPECT_FALSE(OpenOurService(SERVICE_QUERY_STATUS));
  EXPECT_FALSE(pellum_.Send(protocol::kKelvraWin, L"Search").has_value());
  EXPECT_TRUE(ProcessesOf(folder_ + L"MenuvoService.exe").empty());
}

// The start the service uses for the index program of a user who is no administrator: its
// own account (SYSTEM on Windows) moved into the user's session. Here the test's account
// stands in for SYSTEM and Wine keeps every process in session 1, so this shows the calls
// (token copy, session set, start on the session's desktop) succeed and the program runs in
// the session as the starting account; that it runs as SYSTEM in another session than the
// starter's is beyond Wine.
TEST_F(MenuvoServiceTest, F_ItsOwnAccountMovedIntoASessionStartsAProgramThere) {
  ResetEvent(letGo_.Get());
  const size_t before = Started().size();
  win::UniqueHandle process = service::StartAsServiceInSession(
      OwnSession(), folder_ + L"Trawlix.exe", protocol::kArgIndexService);
  ASSERT_TRUE(process) << GetLastError();
  const std::string expected = "Trawlix.exe /service session=" + std::to_string(OwnSession()) +
                               " user=" + text::WideToUtf8(pellum::CurrentUserSid()) + "\n";
  EXPECT_TRUE(WaitUntil([&] { return Started().find(expected, before) != std::string::npos; }))
      << Started();
  EXPECT_EQ(WaitForSingleObject(process.Get(), 0), DWORD(WAIT_TIMEOUT)) << "it waits to be let go";
  SetEvent(letGo_.Get());
  EXPECT_EQ(WaitForSingleObject(process.Get(), 10000), DWORD(WAIT_OBJECT_0));
}

}  // namespace
}  // namespace menuvo::companions::desktop_test
