// Kelvra.exe serving its endpoints from a folder of its own, with stand-ins beside it for
// the programs it starts. Senders read no reply from these endpoints, and none is given.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "common/messaging/pellum_client.h"
#include "common/protocol/names.h"
#include "common/text/text.h"
#include "common/win/files.h"
#include "desktop_support.h"

namespace menuvo::companions::desktop_test {
namespace {

struct Request {
  const wchar_t* endpoint;
  const wchar_t* text;
  const char* logged;  // what the log gains while the send is answered
};

class KelvraTest : public testing::Test {
 protected:
  void SetUp() override {
    log_ = UseFreshCompanionLog(L"kelvra");
    const std::wstring folder = FreshTempFolder(L"kelvra_folder");
    const std::wstring fake = win::ExeFolder() + L"companion_fake_program.exe";
    ASSERT_TRUE(CopyFileW((dist_ + L"Kelvra.exe").c_str(), (folder + L"Kelvra.exe").c_str(), FALSE));
    ASSERT_TRUE(CopyFileW((dist_ + L"Pellum.dll").c_str(), (folder + L"Pellum.dll").c_str(), FALSE));
    ASSERT_TRUE(CopyFileW(fake.c_str(), (folder + L"Trawlix.exe").c_str(), FALSE));
    ASSERT_TRUE(CopyFileW(fake.c_str(), (folder + L"Menuvo.exe").c_str(), FALSE));
    kelvra_ = std::make_unique<Process>(folder + L"Kelvra.exe", L"");
    ASSERT_TRUE(WaitUntil([&] { return ReadLog(log_) == "Kelvra: serving\n"; })) << ReadLog(log_);
  }

  // Sends the request; what the log gained while it was answered. No reply may come.
  std::string Send(const Request& r) {
    const size_t before = ReadLog(log_).size();
    EXPECT_FALSE(pellum_.Send(r.endpoint, r.text).has_value());
    return ReadLog(log_).substr(before);
  }

  const std::wstring dist_ = win::GetEnv(L"MENUVO_DIST") + L"\\";
  std::wstring log_;
  messaging::PellumLibrary pellum_{dist_};
  std::unique_ptr<Process> kelvra_;
};

TEST_F(KelvraTest, RecordsEachRequestOnItsEndpointAndRefusesTheRest) {
  using protocol::kKelvraWin;
  using protocol::kKelvraWinEnableName;
  const Request requests[] = {
      {kKelvraWin, L"Start,0", "Kelvra: Kelvra_Win Start,0\n"},
      {kKelvraWin, L"Start,4294967295", "Kelvra: Kelvra_Win Start,4294967295\n"},
      {kKelvraWin, L"Kill", "Kelvra: Kelvra_Win Kill\n"},
      {kKelvraWin, L"Kill,1", "Kelvra: Kelvra_Win Kill,1\n"},
      {kKelvraWinEnableName, L"DisEnable", "Kelvra: KelvraWinEnable_Name DisEnable\n"},
      {kKelvraWinEnableName, L"Enable", "Kelvra: KelvraWinEnable_Name Enable\n"},
      {kKelvraWin, L"Start,01", "Kelvra: Kelvra_Win Start,01\nKelvra: refused Start,01\n"},
      {kKelvraWin, L"Start,-1", "Kelvra: Kelvra_Win Start,-1\nKelvra: refused Start,-1\n"},
      {kKelvraWin, L"kill", "Kelvra: Kelvra_Win kill\nKelvra: refused kill\n"},
      {kKelvraWin, L"Search now", "Kelvra: Kelvra_Win Search now\nKelvra: refused Search now\n"},
      // A request sent to the other endpoint is not that endpoint's to act on.
      {kKelvraWin, L"Enable", "Kelvra: Kelvra_Win Enable\nKelvra: refused Enable\n"},
      {kKelvraWinEnableName, L"Search",
       "Kelvra: KelvraWinEnable_Name Search\nKelvra: refused Search\n"},
  };
  for (const Request& r : requests) {
    EXPECT_EQ(Send(r), r.logged) << text::WideToUtf8(r.endpoint) << " " << text::WideToUtf8(r.text);
  }
  EXPECT_TRUE(kelvra_->Running());
}

TEST_F(KelvraTest, StartsTheIndexerAndTheMenuBesideItself) {
  const std::string search = Send({protocol::kKelvraWin, protocol::kTextSearch, nullptr});
  EXPECT_NE(search.find("Kelvra: started Trawlix.exe /service\n"), std::string::npos) << search;
  EXPECT_TRUE(WaitUntil([&] { return ReadLog(log_).find("Trawlix.exe: /service\n") != std::string::npos; }))
      << ReadLog(log_);

  const std::string restart = Send({protocol::kKelvraWin, L"RestartMenuvo,1", nullptr});
  EXPECT_NE(restart.find("Kelvra: started Menuvo.exe\n"), std::string::npos) << restart;
  EXPECT_TRUE(WaitUntil([&] { return ReadLog(log_).find("Menuvo.exe: \n") != std::string::npos; }))
      << ReadLog(log_);
}

// Kelvra.exe /end, which the companion service starts in a session to end its hook program:
// it closes the hook program's window, also when that program is only starting and shows its
// window a moment later, and says when there is none.
TEST(KelvraEnd, ClosesTheHookProgramWindowEvenWhenItComesLate) {
  using namespace std::chrono_literals;
  const std::wstring kelvra = win::GetEnv(L"MENUVO_DIST") + L"\\Kelvra.exe";
  {
    Process asking(kelvra, L"/end");
    WaitUntil([] { return false; }, 400ms);
    Listener hookProgram(L"KelvraHookProgram", L"Kelvra", WM_CLOSE);
    EXPECT_TRUE(hookProgram.Receive(3s));
    EXPECT_EQ(asking.WaitForExit(3s), 0u);
  }
  Process asking(kelvra, L"/end");
  EXPECT_EQ(asking.WaitForExit(5s), 1u);
}

}  // namespace
}  // namespace menuvo::companions::desktop_test
