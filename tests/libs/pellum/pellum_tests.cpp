// Pellum.dll across real processes: a peer process serves, this one sends.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "common/messaging/pellum_client.h"
#include "common/win/files.h"
#include "common/win/handles.h"

namespace menuvo::messaging {
namespace {

using Clock = std::chrono::steady_clock;

// Folder of the built libraries. It is read per test fixture, so each PellumTest loads the library
// afresh.
std::wstring Dist() { return win::GetEnv(L"MENUVO_DIST"); }

// The process id plus a per-process counter keeps endpoint and event names distinct across
// repeated calls and across concurrently running test processes.
std::wstring UniqueName(const wchar_t* stem) {
  static int counter = 0;
  return std::wstring(stem) + L"_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
         std::to_wstring(++counter);
}

// A peer process serving an endpoint; terminated when the object goes.
class Peer {
 public:
  Peer(const std::wstring& endpoint, const wchar_t* mode) {
    const std::wstring eventName = UniqueName(L"PellumPeerReady");
    // Manual-reset event, created before the peer starts so that the peer's OpenEventW by name
    // finds it.
    win::UniqueHandle ready(CreateEventW(nullptr, TRUE, FALSE, eventName.c_str()));
    std::wstring command = L"\"" + win::ExeFolder() + L"pellum_test_peer.exe\" " + endpoint +
                           L" " + mode + L" " + eventName;
    STARTUPINFOW si{};
  si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    // Takes command.data() because CreateProcessW needs a writable command line.
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &si, &pi)) {
      throw std::runtime_error("peer did not start");
    }
    process_.Reset(pi.hProcess);
    // Only the process handle is needed: to wait on it and to terminate it.
    CloseHandle(pi.hThread);
    HANDLE waits[2] = {ready.Get(), process_.Get()};
    // With bWaitAll FALSE, index 0 means the peer signalled ready. Index 1 means the peer exited
    // first, for example with code 3 when Serve failed. A timeout after 20 s is also treated as
    // failure.
    if (WaitForMultipleObjects(2, waits, FALSE, 20000) != WAIT_OBJECT_0) {
      throw std::runtime_error("peer is not serving");
    }
  }
  ~Peer() {
    // The peer sleeps forever after serving, so termination is its only end. The bounded wait lets
    // it finish exiting before the next test.
    TerminateProcess(process_.Get(), 0);
    WaitForSingleObject(process_.Get(), 5000);
  }

 private:
  win::UniqueHandle process_;
};

class PellumTest : public ::testing::Test {
 protected:
  PellumLibrary pellum{Dist()};
};

TEST_F(PellumTest, ServedEndpointAnswersWithTheHandlersReply) {
  ASSERT_TRUE(pellum.Loaded());
  const std::wstring name = UniqueName(L"EchoEndpoint");
  Peer peer(name, L"echo");
  // value_or turns a failed send into a string that cannot match the expected reply.
  EXPECT_EQ(pellum.Send(name, L"Start,1").value_or(L"<none>"), L"echo:Start,1@" + name);
  // Names compare without regard to case; the handler sees the name as addressed.
  std::wstring shouted = name;
  for (auto& c : shouted) c = towupper(c);
  EXPECT_EQ(pellum.Send(shouted, L"Kill").value_or(L"<none>"), L"echo:Kill@" + shouted);
}

TEST_F(PellumTest, MissingEndpointFailsWithoutWaiting) {
  const auto started = Clock::now();
  // Each call makes a fresh name, so both sends address endpoints that were never served.
  EXPECT_FALSE(pellum.Send(UniqueName(L"NobodyServesThis"), L"Search"));
  EXPECT_EQ(pellum.SendText(UniqueName(L"NobodyServesThis"), L"Search"), L"");
  // Well below the 2 s allowed for a busy endpoint: a missing one is not waited for.
  EXPECT_LT(Clock::now() - started, std::chrono::milliseconds(1500));
}

TEST_F(PellumTest, HungEndpointFailsWithinTheReplyBound) {
  const std::wstring name = UniqueName(L"HungEndpoint");
  Peer peer(name, L"hang");
  const auto started = Clock::now();
  // The peer's handler blocks forever, so the send must give up on its own time limit.
  EXPECT_FALSE(pellum.Send(name, L"NTFSEND"));
  EXPECT_LT(Clock::now() - started, std::chrono::seconds(12));
}

TEST_F(PellumTest, ParallelSendersEachGetTheirOwnReply) {
  const std::wstring name = UniqueName(L"BusyEndpoint");
  Peer peer(name, L"echo");
  std::atomic<int> wrong{0};
  std::vector<std::thread> senders;
  // Six threads each send five messages, thirty in all. Every reply echoes its own text, so a
  // reply delivered to the wrong sender shows up as a mismatch.
  for (int s = 0; s < 6; ++s) {
    senders.emplace_back([&, s] {
      for (int i = 0; i < 5; ++i) {
        const std::wstring text = L"sender" + std::to_wstring(s) + L"-" + std::to_wstring(i);
        // A failed send yields an empty optional, which compares unequal and is counted as wrong,
        // like a crossed reply.
        if (pellum.Send(name, text) != L"echo:" + text + L"@" + name) ++wrong;
      }
    });
  }
  for (auto& t : senders) t.join();
  EXPECT_EQ(wrong.load(), 0);
}

TEST_F(PellumTest, NameServedByAnotherProcessCannotBeTakenOver) {
  const std::wstring name = UniqueName(L"TakenEndpoint");
  Peer peer(name, L"echo");
  // The peer already holds the name, so Serve from this process must fail, and the peer must keep
  // answering.
  EXPECT_FALSE(pellum.Serve(name, [](const wchar_t*, const wchar_t*, int, wchar_t*, int*) {}));
  EXPECT_EQ(pellum.Send(name, L"x").value_or(L""), L"echo:x@" + name);
}

}  // namespace
}  // namespace menuvo::messaging
