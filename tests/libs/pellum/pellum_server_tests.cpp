// Pellum.dll's server side against misbehaving peers, its exports against bad arguments, and
// the access list of its pipes.
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/messaging/pellum_client.h"
#include "common/win/files.h"
#include "common/win/handles.h"
#include "client.h"
#include "endpoint_server.h"
#include "pipe_caller.h"
#include "pipe_security.h"
#include "server_check.h"
#include "session_user.h"
#include "wire.h"

namespace menuvo::pellum {
namespace {

std::wstring UniqueName(const wchar_t* stem) {
  static int counter = 0;
  return std::wstring(stem) + L"_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
         std::to_wstring(++counter);
}

void WINAPI Echo(const wchar_t*, const wchar_t* text, int, wchar_t* reply, int* replyBytes) {
  const std::wstring answer = std::wstring(L"got:") + text;
  answer.copy(reply, answer.size());
  reply[answer.size()] = L'\0';
  *replyBytes = int((answer.size() + 1) * 2);
}

// Throws on "boom", answers otherwise.
void WINAPI Throwing(const wchar_t* endpoint, const wchar_t* text, int bytes, wchar_t* reply,
                     int* replyBytes) {
  if (std::wstring(text) == L"boom") throw std::runtime_error("handler failure");
  Echo(endpoint, text, bytes, reply, replyBytes);
}

// Reports a reply longer than the protocol allows.
void WINAPI Oversized(const wchar_t*, const wchar_t*, int, wchar_t* reply, int* replyBytes) {
  std::fill(reply, reply + 2500, L'x');
  reply[2500] = L'\0';
  *replyBytes = 2501 * 2;
}

class PellumServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pellum.Loaded());
    module.Reset(LoadLibraryW((win::GetEnv(L"MENUVO_DIST") + L"\\Pellum.dll").c_str()));
    func = reinterpret_cast<FuncFn>(reinterpret_cast<void*>(GetProcAddress(module.Get(), "Func")));
    ASSERT_NE(func, nullptr);
  }

  messaging::PellumLibrary pellum{win::GetEnv(L"MENUVO_DIST")};
  win::UniqueModule module;
  FuncFn func = nullptr;
};

TEST_F(PellumServerTest, ClearStopsServingAndTheNameCanBeServedAgain) {
  const std::wstring name = UniqueName(L"Clearable");
  ASSERT_TRUE(pellum.Serve(name, Echo));
  EXPECT_EQ(pellum.Send(name, L"one").value_or(L""), L"got:one");
  pellum.StopServing(name);
  EXPECT_FALSE(pellum.Send(name, L"two"));
  ASSERT_TRUE(pellum.Serve(name, Echo));
  EXPECT_EQ(pellum.Send(name, L"three").value_or(L""), L"got:three");
}

TEST_F(PellumServerTest, HandlerExceptionIsContainedAndServingGoesOn) {
  const std::wstring name = UniqueName(L"Throwing");
  ASSERT_TRUE(pellum.Serve(name, Throwing));
  EXPECT_FALSE(pellum.Send(name, L"boom"));
  EXPECT_EQ(pellum.Send(name, L"after").value_or(L""), L"got:after");
}

TEST_F(PellumServerTest, OversizedHandlerReplyIsRefused) {
  const std::wstring name = UniqueName(L"Oversized");
  ASSERT_TRUE(pellum.Serve(name, Oversized));
  EXPECT_FALSE(pellum.Send(name, L"x"));
}

// Func's own argument checks: each case must fail and leave an empty reply.
TEST_F(PellumServerTest, FuncRefusesBadArguments) {
  const std::wstring name = UniqueName(L"ArgChecks");
  ASSERT_TRUE(pellum.Serve(name, Echo));
  const wchar_t unterminated[4] = {L'a', L'b', L'c', L'd'};
  std::vector<wchar_t> big(3000, L'y');
  big.back() = L'\0';
  struct Case {
    const char* what;
    const wchar_t* target;
    const wchar_t* text;
    int textBytes;
    int capacity;
  };
  const Case cases[] = {
      {"null target", nullptr, L"hi", 6, 4096},
      {"empty target", L"", L"hi", 6, 4096},
      {"target with backslash", L"a\\b", L"hi", 6, 4096},
      {"null text", name.c_str(), nullptr, 6, 4096},
      {"odd byte count", name.c_str(), L"hi", 5, 4096},
      {"zero byte count", name.c_str(), L"hi", 0, 4096},
      {"negative byte count", name.c_str(), L"hi", -6, 4096},
      {"count without terminator", name.c_str(), unterminated, 8, 4096},
      {"text over 4096 bytes", name.c_str(), big.data(), 6000, 4096},
      {"reply larger than the room given", name.c_str(), L"hi", 6, 8},
  };
  for (const Case& c : cases) {
    std::vector<wchar_t> reply(kReplyBufferBytes / 2, L'#');
    int size = c.capacity;
    EXPECT_FALSE(func(c.target, c.text, c.textBytes, reply.data(), &size)) << c.what;
    EXPECT_EQ(reply[0], L'\0') << c.what;
  }
  // The same endpoint with good arguments answers.
  std::vector<wchar_t> reply(kReplyBufferBytes / 2, L'#');
  int size = kMaxReplyBytes;
  ASSERT_TRUE(func(name.c_str(), L"hi", 6, reply.data(), &size));
  EXPECT_EQ(std::wstring(reply.data()), L"got:hi");
  EXPECT_EQ(size, 14);
}

// A raw pipe client that does what Func never would.
class RawClient {
 public:
  explicit RawClient(const std::wstring& endpoint) {
    const std::wstring pipeName = L"\\\\.\\pipe\\Pellum." + endpoint;
    for (int i = 0; i < 50 && !pipe_; ++i) {
      pipe_.Reset(CreateFileW(pipeName.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr));
      if (!pipe_) WaitNamedPipeW(pipeName.c_str(), 2000);
    }
    if (!pipe_) throw std::runtime_error("cannot connect");
    DWORD mode = PIPE_READMODE_MESSAGE;
    SetNamedPipeHandleState(pipe_.Get(), &mode, nullptr, nullptr);
  }
  bool Write(const std::vector<uint8_t>& bytes) {
    DWORD put = 0;
    return WriteFile(pipe_.Get(), bytes.data(), DWORD(bytes.size()), &put, nullptr) != FALSE;
  }
  // True when the server sent anything back before closing.
  bool GotReply() {
    uint8_t buffer[8192];
    DWORD got = 0;
    const BOOL ok = ReadFile(pipe_.Get(), buffer, sizeof buffer, &got, nullptr);
    return (ok || GetLastError() == ERROR_MORE_DATA) && got > 0;
  }
  HANDLE Get() const { return pipe_.Get(); }

 private:
  win::UniqueFile pipe_;
};

std::vector<uint8_t> Bytes(std::initializer_list<uint32_t> words, size_t extra = 0) {
  std::vector<uint8_t> out;
  for (uint32_t w : words)
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(w >> (8 * i)));
  out.resize(out.size() + extra, 0);
  return out;
}

TEST_F(PellumServerTest, BadClientsAreRefusedAndServingGoesOn) {
  const std::wstring name = UniqueName(L"Refuser");
  ASSERT_TRUE(pellum.Serve(name, Echo));
  const wchar_t noTerminator[] = L"abc";  // sent as 6 bytes: no terminator
  std::vector<uint8_t> unterminated = EncodeRequest(name, noTerminator, 6);
  std::vector<uint8_t> goodForOtherName = EncodeRequest(L"x", L"hi", 6);
  std::vector<uint8_t> lyingLength = EncodeRequest(name, L"hi", 6);
  lyingLength[8] = 100;  // claims 100 text bytes, carries 6
  struct Case {
    const char* what;
    std::vector<uint8_t> message;
    bool send;
  };
  const std::vector<Case> cases = {
      {"connects and sends nothing", {}, false},
      {"one byte", {0x50}, true},
      {"one megabyte", std::vector<uint8_t>(1 << 20, 0x41), true},
      {"wrong magic", Bytes({0x12345678, 2, 4}, 6), true},
      {"text without terminator", unterminated, true},
      {"length fields that lie", lyingLength, true},
      {"header only, then gone", Bytes({0x314D4C50, 20, 4}), true},
  };
  for (const Case& c : cases) {
    RawClient client(name);
    if (c.send) client.Write(c.message);
    EXPECT_FALSE(client.GotReply()) << c.what;
    EXPECT_EQ(pellum.Send(name, L"still").value_or(L""), L"got:still") << c.what;
  }
  // A well-formed request reaches the handler whatever name it carries; the handler decides.
  RawClient client(name);
  ASSERT_TRUE(client.Write(goodForOtherName));
  EXPECT_TRUE(client.GotReply());
}

// ---- Who may connect: the descriptor's meaning, asked of the system's AccessCheck ----

// The accounts and groups a connecting token may carry, as far as the descriptor cares.
enum Role : unsigned { kUser = 1, kLogon = 2, kInteractive = 4, kAdmins = 8, kSystem = 16, kNetwork = 32 };

// Tokens cannot be given new SIDs here (Wine has no NtCreateToken, and it cannot make a
// token's user SID deny-only), so every token is this process's own with the groups of the
// roles it lacks turned deny-only, and groups that the descriptor never names stand in for
// the serving user, SYSTEM and a network logon, in the token and in the descriptor alike.
const wchar_t kUserStandIn[] = L"S-1-5-32-545";   // Users
const wchar_t kSystemStandIn[] = L"S-1-2-0";      // LOCAL
const wchar_t kNetworkStandIn[] = L"S-1-5-11";    // Authenticated Users

struct SidBuffer {
  explicit SidBuffer(const std::wstring& text) { ConvertStringSidToSidW(text.c_str(), &sid); }
  ~SidBuffer() { LocalFree(sid); }
  PSID sid = nullptr;
};

win::UniqueHandle TokenWith(unsigned roles) {
  const std::pair<Role, std::wstring> sids[] = {
      {kUser, kUserStandIn},      {kLogon, CurrentLogonSid()},   {kInteractive, L"S-1-5-4"},
      {kAdmins, L"S-1-5-32-544"}, {kSystem, kSystemStandIn},     {kNetwork, kNetworkStandIn}};
  std::vector<std::unique_ptr<SidBuffer>> buffers;
  std::vector<SID_AND_ATTRIBUTES> disable;
  for (const auto& [role, sid] : sids) {
    if ((roles & role) || sid.empty()) continue;
    buffers.push_back(std::make_unique<SidBuffer>(sid));
    disable.push_back({buffers.back()->sid, 0});
  }
  win::UniqueHandle own, restricted, impersonation;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ALL_ACCESS, own.Put())) return {};
  if (!CreateRestrictedToken(own.Get(), 0, DWORD(disable.size()), disable.data(), 0, nullptr, 0,
                             nullptr, restricted.Put()))
    return {};
  if (!DuplicateToken(restricted.Get(), SecurityImpersonation, impersonation.Put())) return {};
  return impersonation;
}

void ReplaceAll(std::wstring& text, const std::wstring& from, const std::wstring& to) {
  for (size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// Whether a token with those roles may open the pipe for reading and writing.
bool Admits(const PipeServerIdentity& server, unsigned roles) {
  std::wstring text = PipeSecurityText(server);
  EXPECT_EQ(text.find(kUserStandIn), std::wstring::npos);
  EXPECT_EQ(text.find(kSystemStandIn), std::wstring::npos);
  EXPECT_EQ(text.find(kNetworkStandIn), std::wstring::npos);
  ReplaceAll(text, L"S-1-5-21-1-2-3-1001", kUserStandIn);
  ReplaceAll(text, L"S-1-5-18", kSystemStandIn);
  ReplaceAll(text, L";;;SY)", std::wstring(L";;;") + kSystemStandIn + L")");
  ReplaceAll(text, L";;;NU)", std::wstring(L";;;") + kNetworkStandIn + L")");
  const size_t dacl = text.find(L"D:");
  text.insert(dacl, L"G:" + text.substr(2, dacl - 2));  // AccessCheck wants a group too
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(text.c_str(), SDDL_REVISION_1,
                                                            &descriptor, nullptr)) {
    ADD_FAILURE() << "descriptor does not build";
    return false;
  }
  win::UniqueHandle token = TokenWith(roles);
  EXPECT_TRUE(token);
  GENERIC_MAPPING mapping = {FILE_GENERIC_READ, FILE_GENERIC_WRITE, FILE_GENERIC_EXECUTE,
                             FILE_ALL_ACCESS};
  DWORD wanted = GENERIC_READ | GENERIC_WRITE;
  MapGenericMask(&wanted, &mapping);
  PRIVILEGE_SET privileges{};
  DWORD privilegesSize = sizeof privileges, granted = 0;
  BOOL status = FALSE;
  const BOOL checked = AccessCheck(descriptor, token.Get(), wanted, &mapping, &privileges,
                                   &privilegesSize, &granted, &status);
  LocalFree(descriptor);
  EXPECT_TRUE(checked) << GetLastError();
  return checked && status && (granted & wanted) == wanted;
}

TEST(PipeSecurity, EachServerAdmitsItsSendersAndRefusesRemoteClients) {
  ASSERT_FALSE(CurrentLogonSid().empty());
  const PipeServerIdentity inSession{L"S-1-5-21-1-2-3-1001", CurrentLogonSid(), false};
  const PipeServerIdentity service{L"S-1-5-18", L"", true};
  struct Case {
    const char* who;
    unsigned roles;
    bool inSession, service;  // admitted by a server in the user's session / by the service
  } cases[] = {
      {"the user's programs", kUser | kLogon | kInteractive, true, true},
      {"the user's elevated programs", kUser | kLogon | kInteractive | kAdmins, true, true},
      {"SYSTEM", kSystem, true, true},
      {"another interactive user", kInteractive, false, true},
      {"another user's elevated programs", kInteractive | kAdmins, true, true},
      {"a service account", 0, false, false},
      {"the user over the network", kUser | kNetwork, false, false},
      {"another user over the network", kNetwork, false, false},
      {"an administrator over the network", kAdmins | kNetwork, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Admits(inSession, c.roles), c.inSession) << c.who << ", server in the session";
    EXPECT_EQ(Admits(service, c.roles), c.service) << c.who << ", service";
  }
}

TEST_F(PellumServerTest, AServedPipeBelongsToTheServingAccount) {
  const std::wstring name = UniqueName(L"Owned");
  ASSERT_TRUE(pellum.Serve(name, Echo));
  RawClient client(name);
  // Owned by the user, not by the token's default owner (a group, or the Administrators
  // when elevated), so a client that cannot look at the server's process still knows it.
  EXPECT_EQ(PipeOwner(client.Get()), CurrentUserSid());
  EXPECT_EQ(ServerAccount(client.Get()), CurrentUserSid());
  EXPECT_TRUE(ServerIsTrusted(client.Get()));
}

PipeCaller g_seenCaller;
bool g_sawCaller = false;

void WINAPI RecordCaller(const wchar_t*, const wchar_t*, int, wchar_t*, int*) {
  g_sawCaller = CurrentCaller() != nullptr;
  if (g_sawCaller) g_seenCaller = *CurrentCaller();
}

// A handler that acts for its senders learns from the pipe who sent: process, session, user.
TEST(PipeCaller, AHandlerLearnsWhoSentTheRequest) {
  EXPECT_EQ(CurrentCaller(), nullptr) << "outside a handler";
  const std::wstring name = UniqueName(L"Caller");
  auto server = EndpointServer::Start(name, RecordCaller);
  ASSERT_TRUE(server);
  const wchar_t text[] = L"who";
  SendMessageTo(name, text, int(sizeof text));
  ASSERT_TRUE(g_sawCaller);
  DWORD session = 99;
  ProcessIdToSessionId(GetCurrentProcessId(), &session);
  EXPECT_EQ(g_seenCaller.processId, GetCurrentProcessId());
  EXPECT_EQ(g_seenCaller.sessionId, std::optional<DWORD>(session));
  EXPECT_EQ(g_seenCaller.userSid, CurrentUserSid());
}

TEST(ServerCheck, OnlyTheSameUserOrSystemIsTrusted) {
  const std::wstring self = L"S-1-5-21-1-2-3-1001";
  struct Case {
    std::wstring server, client;
    bool trusted;
  } cases[] = {
      {self, self, true},
      {L"S-1-5-18", self, true},               // SYSTEM: the companion service
      {L"S-1-5-21-1-2-3-1002", self, false},   // another user
      {L"S-1-5-32-544", self, false},          // a pipe owned by the Administrators group
      {L"S-1-5-19", self, false},              // LocalService
      {L"S-1-5-20", self, false},              // NetworkService
      {L"", self, false},                      // nothing could be read
      {L"", L"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsTrustedServerAccount(c.server, c.client), c.trusted)
        << std::string(c.server.begin(), c.server.end());
}

// The index program, started as SYSTEM in Anna's session 3, hands its index to her start
// menu program there, and to nobody else.
TEST(ServerCheck, AServiceAccountInAUsersSessionAlsoTrustsThatSessionsUserThere) {
  const std::wstring anna = L"S-1-5-21-1-2-3-1001", bert = L"S-1-5-21-1-2-3-1002";
  const std::wstring system = L"S-1-5-18";
  struct Case {
    const char* what;
    TrustFacts facts;  // client account, client session, server account, server session,
                       // the client session's user
    bool trusted;
  } cases[] = {
      {"the session's user there", {system, 3, anna, 3, anna}, true},
      {"LocalService in the session", {L"S-1-5-19", 3, anna, 3, anna}, true},
      {"NetworkService in the session", {L"S-1-5-20", 3, anna, 3, anna}, true},
      {"another user in the same session", {system, 3, bert, 3, anna}, false},
      {"the session's user in another session", {system, 3, anna, 1, anna}, false},
      {"a server whose session is unknown", {system, 3, anna, std::nullopt, anna}, false},
      {"a session whose user is unknown", {system, 3, anna, 3, L""}, false},
      {"a server whose account is unknown", {system, 3, L"", 3, anna}, false},
      {"the Administrators group", {system, 3, L"S-1-5-32-544", 3, anna}, false},
      {"a SYSTEM client in session 0", {system, 0, anna, 0, anna}, false},
      {"a client whose session is unknown", {system, std::nullopt, anna, 3, anna}, false},
      // A user's program trusts nobody else because of its session: the plain rule.
      {"a user client, its session's other user", {bert, 3, anna, 3, anna}, false},
      {"a user client, itself", {anna, 3, anna, 1, L""}, true},
      {"a user client, SYSTEM", {anna, 3, system, 0, L""}, true},
      {"a SYSTEM client, SYSTEM elsewhere", {system, 3, system, 0, L""}, true},
      {"a LocalService client, LocalService", {L"S-1-5-19", 0, L"S-1-5-19", 0, L""}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsTrustedServer(c.facts), c.trusted) << c.what;
}

TEST(ServerCheck, OnlyAServiceAccountInAUsersSessionLooksTheSessionsUserUp) {
  EXPECT_TRUE(NeedsSessionUser(L"S-1-5-18", 1));
  EXPECT_TRUE(NeedsSessionUser(L"S-1-5-19", 2));
  EXPECT_FALSE(NeedsSessionUser(L"S-1-5-18", 0));
  EXPECT_FALSE(NeedsSessionUser(L"S-1-5-18", std::nullopt));
  EXPECT_FALSE(NeedsSessionUser(L"S-1-5-21-1-2-3-1001", 1));
  EXPECT_FALSE(NeedsSessionUser(L"", 1));
}

// What a client learns of its server and of its session, on a pipe this process serves.
TEST_F(PellumServerTest, AClientLearnsItsServersSessionAndItsSessionsUser) {
  const std::wstring name = UniqueName(L"Session");
  ASSERT_TRUE(pellum.Serve(name, Echo));
  RawClient client(name);
  DWORD own = 99;
  ASSERT_TRUE(ProcessIdToSessionId(GetCurrentProcessId(), &own));
  EXPECT_EQ(CurrentSession(), std::optional<DWORD>(own));
  EXPECT_EQ(ServerSession(client.Get()), std::optional<DWORD>(own));
  // Under Wine any process may ask the session manager (on Windows only SYSTEM may).
  EXPECT_EQ(SessionUserSid(own), CurrentUserSid());
  EXPECT_TRUE(SessionUserSid(own + 4242).empty()) << "no such session";
}

TEST(ServerCheck, APipeOwnedByAnotherAccountIsNotTrustedByItsOwner) {
  // A squatter's pipe: its owner is an account of the squatter's token. Here a group of this
  // token stands in for the other account.
  const std::wstring pipeName = L"\\\\.\\pipe\\Pellum." + UniqueName(L"Squat");
  const std::wstring text = L"O:BAD:(A;;GA;;;WD)";
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(text.c_str(), SDDL_REVISION_1,
                                                                   &descriptor, nullptr));
  SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
  win::UniqueFile server(CreateNamedPipeW(pipeName.c_str(), PIPE_ACCESS_DUPLEX,
                                          PIPE_TYPE_MESSAGE | PIPE_WAIT, 1, 4096, 4096, 0,
                                          &attributes));
  LocalFree(descriptor);
  ASSERT_TRUE(server);
  win::UniqueFile client(CreateFileW(pipeName.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                     OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(client);
  EXPECT_EQ(PipeOwner(client.Get()), L"S-1-5-32-544");
  EXPECT_FALSE(IsTrustedServerAccount(PipeOwner(client.Get()), CurrentUserSid()));
}

}  // namespace
}  // namespace menuvo::pellum
