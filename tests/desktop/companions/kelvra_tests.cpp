// Kelvra.exe serving its endpoints from a folder of its own, with stand-ins beside it for
// the programs it starts.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "common/messaging/pellum_client.h"
#include "common/protocol/names.h"
#include "common/win/files.h"
#include "desktop_support.h"

namespace menuvo::companions::desktop_test {
namespace {

TEST(Kelvra, StartsTheIndexerAndTheMenuBesideItselfAndRefusesMalformedRequests) {
  const std::wstring log = UseFreshCompanionLog(L"kelvra");
  const std::wstring dist = win::GetEnv(L"MENUVO_DIST") + L"\\";
  const std::wstring folder = FreshTempFolder(L"kelvra_folder");
  const std::wstring fake = win::ExeFolder() + L"companion_fake_program.exe";
  ASSERT_TRUE(CopyFileW((dist + L"Kelvra.exe").c_str(), (folder + L"Kelvra.exe").c_str(), FALSE));
  ASSERT_TRUE(CopyFileW((dist + L"Pellum.dll").c_str(), (folder + L"Pellum.dll").c_str(), FALSE));
  ASSERT_TRUE(CopyFileW(fake.c_str(), (folder + L"Trawlix.exe").c_str(), FALSE));
  ASSERT_TRUE(CopyFileW(fake.c_str(), (folder + L"Menuvo.exe").c_str(), FALSE));

  Process kelvra(folder + L"Kelvra.exe", L"");
  messaging::PellumLibrary pellum(dist);
  ASSERT_TRUE(WaitUntil([&] { return pellum.Send(protocol::kKelvraWinEnableName, L"Enable").has_value(); }));

  EXPECT_EQ(pellum.SendText(protocol::kKelvraWin, protocol::kTextSearch), L"OK");
  EXPECT_TRUE(WaitUntil([&] { return ReadLog(log).find("Trawlix.exe: /service\n") != std::string::npos; }))
      << ReadLog(log);
  EXPECT_EQ(pellum.SendText(protocol::kKelvraWin, L"RestartMenuvo,1"), L"OK");
  EXPECT_TRUE(WaitUntil([&] { return ReadLog(log).find("Menuvo.exe: \n") != std::string::npos; }))
      << ReadLog(log);

  for (const wchar_t* bad : {L"Start,01", L"Start,-1", L"kill", L"Search now"}) {
    EXPECT_FALSE(pellum.Send(protocol::kKelvraWin, bad)) << testing::PrintToString(std::wstring(bad));
  }
  EXPECT_EQ(pellum.SendText(protocol::kKelvraWin, L"Start,0"), L"OK");
  const std::string text = ReadLog(log);
  EXPECT_NE(text.find("Kelvra: refused Start,01\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Kelvra: Kelvra_Win Start,0\n"), std::string::npos) << text;
  EXPECT_TRUE(kelvra.Running());
}

}  // namespace
}  // namespace menuvo::companions::desktop_test
