// Trawlix.exe from "/service" to exit, as a real process, with this test standing in for the
// start menu program's "Search_Hook_Win".
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "common/messaging/pellum_client.h"
#include "common/protocol/hook_handlers.h"
#include "common/protocol/names.h"
#include "common/volume_index/volume_index.h"
#include "common/win/files.h"
#include "common/win/handles.h"
#include "tests/common/temp/temp_folder.h"

namespace menuvo::indexer {
namespace {

// What the stand-in answers to "NTFSEND", and a signal that it was asked.
std::wstring g_reply;
HANDLE g_asked = nullptr;

void WINAPI SearchHook(const wchar_t* endpoint, const wchar_t* text, int, wchar_t* reply,
                       int* replyBytes) {
  if (std::wstring(text ? text : L"") == protocol::kTextNtfsEnd && endpoint)
    protocol::WriteHandlerReply(reply, replyBytes, g_reply);
  SetEvent(g_asked);
}

std::wstring Dist() { return win::IncludeTrailingBackslash(win::GetEnv(L"MENUVO_DIST")); }

std::wstring TraceText() {
  const auto bytes = win::ReadFileBytes(win::GetEnv(L"MENUVO_TRACE_FILE"));
  return bytes ? std::wstring(bytes->begin(), bytes->end()) : std::wstring();
}

class TrawlixProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = menuvo::testing::FreshTempFolder(L"trawlix");
    ASSERT_TRUE(win::ForceDirectories(folder_ + L"tree\\Tools"));
    ASSERT_TRUE(win::WriteFileAtomic(folder_ + L"tree\\Tools\\powertool.exe", "x"));
    indexFile_ = folder_ + L"VolumeIndex.dat";
    SetEnvironmentVariableW(L"MENUVO_INDEX_ROOTS", (folder_ + L"tree").c_str());
    SetEnvironmentVariableW(L"MENUVO_INDEX_FILE", indexFile_.c_str());
    g_asked = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_TRUE(pellum_.Loaded());
  }
  void TearDown() override {
    pellum_.StopServing(protocol::kSearchHookWin);
    CloseHandle(g_asked);
  }

  win::UniqueHandle Start(const std::wstring& arguments) {
    std::wstring commandLine = L"\"" + Dist() + L"Trawlix.exe\" " + arguments;
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &si, &pi))
      return {};
    CloseHandle(pi.hThread);
    return win::UniqueHandle(pi.hProcess);
  }
  // Serves "Search_Hook_Win" with that reply, starts a build and waits until it asked.
  win::UniqueHandle StartAnswering(const wchar_t* reply) {
    g_reply = reply;
    EXPECT_TRUE(pellum_.Serve(protocol::kSearchHookWin, SearchHook));
    auto process = Start(L"/SERVICE");
    EXPECT_TRUE(process);
    EXPECT_EQ(WaitForSingleObject(g_asked, 120000), WAIT_OBJECT_0);
    return process;
  }
  static bool Ends(const win::UniqueHandle& process, DWORD ms) {
    return WaitForSingleObject(process.Get(), ms) == WAIT_OBJECT_0;
  }
  static DWORD ExitCode(const win::UniqueHandle& process) {
    DWORD code = 99;
    GetExitCodeProcess(process.Get(), &code);
    return code;
  }

  messaging::PellumLibrary pellum_{Dist()};
  std::wstring folder_;
  std::wstring indexFile_;
};

TEST_F(TrawlixProcess, WithoutTheServiceArgumentItEndsAtOnceAndIndexesNothing) {
  for (const wchar_t* arguments : {L"", L"/servicex", L"service"}) {
    auto process = Start(arguments);
    ASSERT_TRUE(process);
    ASSERT_TRUE(Ends(process, 30000)) << arguments;
    EXPECT_EQ(ExitCode(process), 0u);
  }
  EXPECT_FALSE(win::FileExists(indexFile_));
}

TEST_F(TrawlixProcess, AYesKeepsItWaitingForExitAndTheIndexIsReadable) {
  auto process = StartAnswering(L"YES");
  ASSERT_TRUE(process);
  EXPECT_FALSE(Ends(process, 1500));  // waits for "Exit"

  auto second = Start(L"/service");  // one copy per machine
  ASSERT_TRUE(second);
  EXPECT_TRUE(Ends(second, 30000));
  EXPECT_EQ(ExitCode(second), 0u);

  volume_index::VolumeIndex index(Dist() + L"Trovix.dll");
  ASSERT_TRUE(index.Initialize(volume_index::Mode::Read));
  index.Search(L"power");
  EXPECT_EQ(index.Count(volume_index::kProgramsBeginning), 1);
  ASSERT_GE(index.Count(volume_index::kControlPanelBeginning), 1);
  const auto power = index.Result(volume_index::kControlPanelBeginning, 0);
  ASSERT_TRUE(power);
  EXPECT_EQ(power->name, L"Power Options");
  EXPECT_EQ(power->number, 0);
  index.Search(L"gadget");
  EXPECT_EQ(index.Count(volume_index::kControlPanelBeginning) +
                index.Count(volume_index::kControlPanelContaining), 0);
  index.Search(L"Sharing");
  EXPECT_EQ(index.Result(volume_index::kControlPanelContaining, 0)->number, 22);
  index.UnInitialize();

  pellum_.SendText(protocol::kIndexHookWin, protocol::kTextExit);  // its answer is not used
  ASSERT_TRUE(Ends(process, 30000));
  EXPECT_EQ(ExitCode(process), 0u);
  const std::wstring traces = TraceText();
  for (const wchar_t* line : {L"QSAPI_Initialize Re=1", L"BuildControlPanelDx",
                              L"createfilesystemDone NTFSEND=YES", L"Received Exit",
                              L"Trawlix Exit", L"FormDestroy"})
    EXPECT_NE(traces.find(line), std::wstring::npos) << line;
}

TEST_F(TrawlixProcess, AYesWithoutAnExitEndsItAfterABoundedWait) {
  // The start menu program said "yes" and died before its "Exit".
  auto process = StartAnswering(L"yes");
  ASSERT_TRUE(process);
  pellum_.StopServing(protocol::kSearchHookWin);
  EXPECT_FALSE(Ends(process, 1500));
  ASSERT_TRUE(Ends(process, 60000)) << "still holding the single-instance mutex";
  EXPECT_EQ(ExitCode(process), 0u);
  EXPECT_NE(TraceText().find(L"No Exit after NTFSEND, ending"), std::wstring::npos);
  // A later build is no longer refused: it builds again (and, with nobody serving, ends).
  const auto builds = [] {
    const std::wstring traces = TraceText();
    size_t count = 0;
    for (size_t at = traces.find(L"QSAPI_Initialize"); at != std::wstring::npos;
         at = traces.find(L"QSAPI_Initialize", at + 1))
      ++count;
    return count;
  };
  const size_t before = builds();
  auto next = Start(L"/service");
  ASSERT_TRUE(next);
  ASSERT_TRUE(Ends(next, 120000));
  EXPECT_EQ(builds(), before + 1);
}

TEST_F(TrawlixProcess, AnyOtherReplyOrNoListenerEndsItWithoutWaiting) {
  for (const wchar_t* reply : {L"no", L"", L"-"}) {
    g_reply = reply;
    ResetEvent(g_asked);
    const bool serving = reply[0] != L'-';  // "-": nobody serves the endpoint
    if (serving) {
      ASSERT_TRUE(pellum_.Serve(protocol::kSearchHookWin, SearchHook));
    }
    auto process = Start(L"/service");
    ASSERT_TRUE(process);
    ASSERT_TRUE(Ends(process, 120000)) << reply;
    EXPECT_EQ(ExitCode(process), 0u);
    EXPECT_EQ(WaitForSingleObject(g_asked, 0) == WAIT_OBJECT_0, serving) << reply;
    EXPECT_TRUE(win::FileExists(indexFile_));
    pellum_.StopServing(protocol::kSearchHookWin);
  }
}

}  // namespace
}  // namespace menuvo::indexer
