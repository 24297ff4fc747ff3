// Pellum.dll's server side against misbehaving peers, its exports against bad arguments, and
// the access list of its pipes.
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/messaging/pellum_client.h"
#include "common/win/files.h"
#include "common/win/handles.h"
#include "pipe_security.h"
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

TEST_F(PellumServerTest, PipeAdmitsOnlyTheUserSystemAndAdministrators) {
  const std::wstring name = UniqueName(L"Guarded");
  ASSERT_TRUE(pellum.Serve(name, Echo));
  RawClient client(name);
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  ASSERT_EQ(GetSecurityInfo(client.Get(), SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                            nullptr, &dacl, nullptr, &descriptor),
            ERROR_SUCCESS);
  ASSERT_NE(dacl, nullptr) << "a null DACL would admit everybody";
  std::set<std::wstring> admitted;
  for (DWORD i = 0; i < dacl->AceCount; ++i) {
    ACE_HEADER* header = nullptr;
    ASSERT_TRUE(GetAce(dacl, i, reinterpret_cast<void**>(&header)));
    ASSERT_EQ(header->AceType, ACCESS_ALLOWED_ACE_TYPE);
    auto* ace = reinterpret_cast<ACCESS_ALLOWED_ACE*>(header);
    wchar_t* sid = nullptr;
    ASSERT_TRUE(ConvertSidToStringSidW(&ace->SidStart, &sid));
    admitted.insert(sid);
    LocalFree(sid);
  }
  LocalFree(descriptor);
  std::set<std::wstring> expected = {L"S-1-5-18", L"S-1-5-32-544", CurrentUserSid()};
  if (!CurrentLogonSid().empty()) expected.insert(CurrentLogonSid());
  EXPECT_EQ(admitted, expected);
  EXPECT_EQ(admitted.count(L"S-1-1-0"), 0u) << "Everyone must not be admitted";
}

TEST(PipeSecurity, DescriptorIsProtectedAndNamesTheFourAccounts) {
  const std::wstring text = PipeSecurityText();
  ASSERT_FALSE(CurrentUserSid().empty());
  EXPECT_EQ(text.rfind(L"D:P", 0), 0u) << "inherited entries must stay out";
  EXPECT_NE(text.find(L";;;SY)"), std::wstring::npos);
  EXPECT_NE(text.find(L";;;BA)"), std::wstring::npos);
  EXPECT_NE(text.find(CurrentUserSid()), std::wstring::npos);
  EXPECT_EQ(text.find(L"WD"), std::wstring::npos);
  EXPECT_TRUE(BuildPipeSecurity());
}

}  // namespace
}  // namespace menuvo::pellum
