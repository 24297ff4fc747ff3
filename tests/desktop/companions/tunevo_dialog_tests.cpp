// The settings window of Tunevo.exe driven with real keys and clicks: every page is shown
// (with screenshots), a change of each kind lands in Main.ini and nothing else changes, Cancel
// leaves the file byte for byte, a shortcut another command has is refused, the side-bar
// message updates its tick box, and the German texts come after switching the language.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/protocol/messages.h"
#include "common/protocol/names.h"
#include "common/text/text.h"
#include "common/win/files.h"
#include "desktop_support.h"
#include "tunevo_driver.h"

namespace menuvo::companions::desktop_test {
namespace {

using namespace std::chrono_literals;

class TunevoWindow : public testing::Test, public TunevoDriver {
 protected:
  void SetUp() override {
    log_ = UseFreshCompanionLog(L"tunevo_dialog");
    ini_ = UseFreshTunevoProfile(L"tunevo_dialog_profile");
    menu_ = std::make_unique<Listener>(protocol::kMenuWindowClass, protocol::kMenuWindowCaption,
                                       protocol::kMsgSettingsChanged);
  }

  void WriteIni(const std::string& bytes) { ASSERT_TRUE(win::WriteFileAtomic(ini_, bytes)); }
  std::string IniBytes() const { return win::ReadFileBytes(ini_).value_or("<missing>"); }

  bool EndsAnnouncing() {
    EXPECT_EQ(tunevo_->WaitForExit(10s), 0u);
    return menu_->Receive(0ms);
  }

  std::wstring log_, ini_;
  std::unique_ptr<Listener> menu_;
};

TEST_F(TunevoWindow, EveryPageShowsSaneValuesAndCancelLeavesTheFileByteForByte) {
  const std::string before = Utf16(
      L"; kept as it is\r\n[Main]\r\nIconSize=big\r\nShudownIndex=9\r\nrecentprogramNumber=99999\r\n"
      L"Mystery=keep\r\n[Custom]\r\nA=1\r\n");
  WriteIni(before);
  ASSERT_TRUE(Open());
  const wchar_t* pages[] = {L"general", L"menu_look", L"right_column", L"start_button", L"language"};
  for (int p = 0; p < 5; ++p) {
    GoToPage(p);
    SaveScreenshot(L"tunevo", std::wstring(L"tunevo_page_") + pages[p]);
    if (p == 0) {
      EXPECT_NE(Control(WC_COMBOBOXW, L"Shut down"), nullptr) << "no such action: the default";
      EXPECT_NE(Control(WC_EDITW, L"100"), nullptr) << "kept to the range";
      ClickAt(CenterOf(Control(WC_BUTTONW, L"Highlight newly installed programs")));
    }
    if (p == 1) {
      EXPECT_NE(Control(WC_COMBOBOXW, L"Large icons"), nullptr) << "not a number: the default";
    }
    if (p == 2) {
      EXPECT_EQ(Controls(WC_COMBOBOXW).size(), 23u + 1u) << "a row each, and the folder lists' menu";
    }
    if (p == 3) {
      EXPECT_EQ(Controls(HOTKEY_CLASSW).size(), 4u);
    }
  }
  Press(VK_ESCAPE);
  EXPECT_FALSE(EndsAnnouncing());
  EXPECT_EQ(IniBytes(), before);

  ASSERT_TRUE(Open());
  ClickAt(CenterOf(Control(WC_BUTTONW, L"Highlight newly installed programs")));
  ClickAt(CenterOf(Control(WC_BUTTONW, L"Cancel")));
  EXPECT_FALSE(EndsAnnouncing());
  EXPECT_EQ(IniBytes(), before);
}

TEST_F(TunevoWindow, AChangeOfEachKindLandsAndNothingElseIsRewritten) {
  const std::string before =
      "[Main]\r\nrecentprogramNumber=7\r\nUnknownKey=x y\r\nHighlightnewly=1\r\n[Menu]\r\nComputer=2\r\n"
      "[Doc]\r\nC:\\A=1\r\nC:\\B=1\r\n";
  WriteIni(before);
  ASSERT_TRUE(Open());

  // General: a tick box, a choice list and a number box.
  ClickAt(CenterOf(Control(WC_BUTTONW, L"Highlight newly installed programs")));
  Focus(Control(WC_COMBOBOXW, L"Shut down"));
  Press(VK_HOME);
  Press(VK_DOWN, 2);  // switch user, log off, lock
  HWND count = Control(WC_EDITW, L"7");
  ASSERT_NE(count, nullptr);
  Focus(count);
  KeyChord({VK_END});
  KeyChord({VK_SHIFT, VK_HOME});
  TypeText(L"12");

  // Right column: the last row (Run...) from not shown to a link.
  GoToPage(2);
  const auto rows = Controls(WC_COMBOBOXW);
  ASSERT_EQ(rows.size(), 24u);
  Focus(rows[22]);
  Press(VK_DOWN);
  EXPECT_EQ(Text(rows[22]), L"Link");
  // The Documents menu's folders: the first unticked, the second removed.
  HWND folders = Controls(WC_LISTBOXW).at(0);
  ClickAt(CenterOf(folders));
  Press(VK_HOME);
  Press(VK_SPACE);
  Press(VK_DOWN);
  ClickAt(CenterOf(Control(WC_BUTTONW, L"Re&move")));
  EXPECT_TRUE(WaitUntil([&] { return SendMessageW(folders, LB_GETCOUNT, 0, 0) == 1; }, 3s));
  SaveScreenshot(L"tunevo", L"tunevo_right_column_changed");

  // Start button and keys: Ctrl+Alt+R for Run, then refused for Setting.
  GoToPage(3);
  const auto keys = Controls(HOTKEY_CLASSW);
  ASSERT_EQ(keys.size(), 4u);
  Focus(keys[2]);
  KeyChord({VK_CONTROL, VK_MENU, 'R'});
  Focus(keys[0]);
  KeyChord({VK_CONTROL, VK_MENU, 'R'});
  EXPECT_EQ(LOWORD(SendMessageW(keys[0], HKM_GETHOTKEY, 0, 0)), MAKEWORD('S', HOTKEYF_ALT))
      << "the conflicting shortcut is refused";
  SaveScreenshot(L"tunevo", L"tunevo_hot_key_refused");

  Press(VK_TAB);
  Press(VK_RETURN);  // OK
  EXPECT_TRUE(EndsAnnouncing()) << ReadLog(log_);
  EXPECT_EQ(IniBytes(),
            "[Main]\r\nrecentprogramNumber=12\r\nUnknownKey=x y\r\nHighlightnewly=0\r\nShudownIndex=2\r\n"
            "[Menu]\r\nComputer=2\r\nRun...=1\r\n[Doc]\r\nC:\\A=0\r\n[HotKey]\r\nRun=49234\r\n")
      << "a code-page file stays one, and only the changed values are written";
}

// The keyboard alone: Tab from the page list reaches the page, Alt+R restores the page's
// defaults, Enter saves.
TEST_F(TunevoWindow, TabAcceleratorsAndEnterWorkWithoutAMouse) {
  WriteIni("[Main]\r\nShudownIndex=2\r\nIconSize=0\r\n");
  ASSERT_TRUE(Open());
  auto focused = [&] {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(window_, nullptr), &info);
    return info.hwndFocus;
  };
  EXPECT_TRUE(WaitUntil([&] { return ClassOf(focused()) == WC_TREEVIEWW; }, 2s))
      << "the page list has the focus first, not " << text::WideToUtf8(ClassOf(focused()));
  Press(VK_TAB);
  EXPECT_TRUE(WaitUntil([&] { return focused() == Controls(WC_COMBOBOXW).at(0); }, 2s))
      << "Tab goes on to the page's first control";
  HWND power = Control(WC_COMBOBOXW, L"Lock");
  ASSERT_NE(power, nullptr);
  KeyChord({VK_MENU, 'R'});  // Restore defaults, for this page only
  EXPECT_TRUE(WaitUntil([&] { return Text(power) == L"Shut down"; }, 2s));
  Press(VK_RETURN);
  EXPECT_TRUE(EndsAnnouncing());
  EXPECT_EQ(IniBytes(), "[Main]\r\nShudownIndex=6\r\nIconSize=0\r\n");
}

TEST_F(TunevoWindow, AFileThatCannotBeReadIsNeverWrittenOver) {
  // Held by another program without sharing, or far too large to be a settings file.
  for (const bool held : {true, false}) {
    SCOPED_TRACE(held ? "held" : "too large");
    std::string before = "[Main]\r\nMystery=keep\r\nHighlightnewly=1\r\n";
    if (!held) before += "; " + std::string(17u << 20, 'x') + "\r\n";
    WriteIni(before);
    {
      win::UniqueFile holder(held ? CreateFileW(ini_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                                FILE_ATTRIBUTE_NORMAL, nullptr)
                                  : INVALID_HANDLE_VALUE);
      ASSERT_EQ(bool(holder), held);
      ASSERT_TRUE(Open());
      ClickAt(CenterOf(Control(WC_BUTTONW, L"Highlight newly installed programs")));
      Press(VK_RETURN);
      EXPECT_FALSE(menu_->Receive(1500ms)) << "nothing was saved, so nothing is announced";
      EXPECT_TRUE(IsWindow(window_)) << "the window stays open with the user's change";
    }
    EXPECT_TRUE(IniBytes() == before);
    Press(VK_ESCAPE);
    EXPECT_EQ(tunevo_->WaitForExit(10s), 0u);
    EXPECT_TRUE(IniBytes() == before);
  }
}

TEST_F(TunevoWindow, TheSideBarMessageUpdatesItsTickBox) {
  WriteIni("[Main]\r\nHotSidebar=0\r\n");
  ASSERT_TRUE(Open());
  GoToPage(3);
  HWND sidebar = Control(WC_BUTTONW, L"Show the side bar");
  ASSERT_NE(sidebar, nullptr);
  EXPECT_EQ(SendMessageW(sidebar, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  // The start menu program toggles the side bar: it writes the key, then tells the window.
  WritePrivateProfileStringW(L"Main", L"HotSidebar", L"1", ini_.c_str());
  const std::string toggled = IniBytes();
  PostMessageW(window_, protocol::kMsgSidebarToggled, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return SendMessageW(sidebar, BM_GETCHECK, 0, 0) == BST_CHECKED; }, 3s));
  Press(VK_RETURN);  // OK with nothing changed by the user
  EXPECT_EQ(tunevo_->WaitForExit(10s), 0u);
  EXPECT_EQ(IniBytes(), toggled);
}

TEST_F(TunevoWindow, TheWindowSpeaksGermanOnceTheLanguageIsApplied) {
  WriteIni("[Main]\r\nLanguage=English\r\n");
  ASSERT_TRUE(Open());
  GoToPage(4);
  HWND language = Controls(WC_COMBOBOXW).at(0);
  EXPECT_EQ(Text(language), L"English");
  Focus(language);
  Press(VK_HOME);
  while (Text(language) != L"Deutsch" && Text(language) != L"") {
    const std::wstring was = Text(language);
    Press(VK_DOWN);
    if (Text(language) == was) break;
  }
  ASSERT_EQ(Text(language), L"Deutsch");
  ClickAt(CenterOf(Control(WC_BUTTONW, L"&Apply")));
  EXPECT_TRUE(menu_->Receive(5s)) << "Apply tells the menu window";
  EXPECT_TRUE(WaitUntil([&] { return Control(WC_BUTTONW, L"Abbrechen") != nullptr; }, 5s));
  SaveScreenshot(L"tunevo", L"tunevo_german");
  std::string bytes = IniBytes();
  EXPECT_NE(bytes.find("Language=Deutsch\r\n"), std::string::npos) << bytes;
  Press(VK_ESCAPE);
  EXPECT_EQ(tunevo_->WaitForExit(10s), 0u);
}

}  // namespace
}  // namespace menuvo::companions::desktop_test
