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
#include "common/win/files.h"
#include "desktop_support.h"

namespace menuvo::companions::desktop_test {
namespace {

using namespace std::chrono_literals;

std::wstring ClassOf(HWND w) {
  wchar_t cls[64] = {};
  GetClassNameW(w, cls, 64);
  return cls;
}

// What the control shows now (GetWindowText reads only captions of another process).
std::wstring Text(HWND control) {
  wchar_t text[256] = {};
  SendMessageW(control, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
  return text;
}

std::string Utf16(const std::wstring& text) {
  std::string out("\xFF\xFE", 2);
  for (wchar_t c : text) {
    out += char(c & 0xFF);
    out += char(c >> 8);
  }
  return out;
}

// Presses the keys in order and lets go of them in reverse, each with its scan code, as a
// keyboard sends them (the shortcut box names a key by its scan code).
void KeyChord(std::initializer_list<WORD> keys) {
  auto key = [](WORD vk, bool up) {
    INPUT i{};
    i.type = INPUT_KEYBOARD;
    i.ki.wVk = vk;
    i.ki.wScan = WORD(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    i.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return i;
  };
  std::vector<INPUT> in;
  for (WORD k : keys) in.push_back(key(k, false));
  for (auto it = keys.end(); it != keys.begin();) in.push_back(key(*--it, true));
  SendInput(UINT(in.size()), in.data(), sizeof(INPUT));
  WaitUntil([] { return false; }, 150ms);
}

void Press(WORD key, int times = 1) {
  for (int i = 0; i < times; ++i) KeyChord({key});
}

void TypeText(const std::wstring& text) {
  for (wchar_t c : text) {
    INPUT in[2] = {};
    for (int k = 0; k < 2; ++k) {
      in[k].type = INPUT_KEYBOARD;
      in[k].ki.wScan = c;
      in[k].ki.dwFlags = KEYEVENTF_UNICODE | (k ? KEYEVENTF_KEYUP : 0);
    }
    SendInput(2, in, sizeof(INPUT));
  }
  WaitUntil([] { return false; }, 200ms);
}

POINT CenterOf(HWND w) {
  RECT r{};
  GetWindowRect(w, &r);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

class TunevoWindow : public testing::Test {
 protected:
  void SetUp() override {
    log_ = UseFreshCompanionLog(L"tunevo_dialog");
    const std::wstring profile = FreshTempFolder(L"tunevo_dialog_profile");
    SetEnvironmentVariableW(L"USERPROFILE", win::ExcludeTrailingBackslash(profile).c_str());
    const std::wstring folder = profile + L"AppData\\LocalLow\\Zorvik\\Menuvo\\";
    ini_ = folder + L"Main.ini";
    win::ForceDirectories(folder);
    menu_ = std::make_unique<Listener>(protocol::kMenuWindowClass, protocol::kMenuWindowCaption,
                                       protocol::kMsgSettingsChanged);
  }

  void WriteIni(const std::string& bytes) { ASSERT_TRUE(win::WriteFileAtomic(ini_, bytes)); }
  std::string IniBytes() const { return win::ReadFileBytes(ini_).value_or("<missing>"); }

  bool Open() {
    tunevo_ = std::make_unique<Process>(win::GetEnv(L"MENUVO_DIST") + L"\\Tunevo.exe", L"");
    window_ = WaitForWindow(protocol::kSettingsWindowClass, protocol::kSettingsWindowCaption);
    if (!window_ || !WaitUntil([&] { return IsWindowVisible(window_) != FALSE; })) return false;
    SetForegroundWindow(window_);
    return WaitUntil([&] { return GetForegroundWindow() == window_; }, 5s);
  }

  // Children of a class, in creation order, on the page now shown (or the whole window).
  std::vector<HWND> Controls(const wchar_t* cls, bool shownPageOnly = true) const {
    struct Search {
      const wchar_t* cls;
      bool shownOnly;
      std::vector<HWND> found;
    } search{cls, shownPageOnly, {}};
    EnumChildWindows(window_, [](HWND w, LPARAM p) -> BOOL {
      auto* s = reinterpret_cast<Search*>(p);
      if (_wcsicmp(ClassOf(w).c_str(), s->cls) == 0 && (!s->shownOnly || IsWindowVisible(w)))
        s->found.push_back(w);
      return TRUE;
    }, LPARAM(&search));
    return search.found;
  }
  HWND Control(const wchar_t* cls, const std::wstring& text) const {
    for (HWND w : Controls(cls))
      if (Text(w) == text) return w;
    return nullptr;
  }

  // Chooses a page from the page list by keyboard, as a user would.
  void GoToPage(int index) {
    HWND list = Controls(WC_TREEVIEWW, false).at(0);
    ClickAt(CenterOf(list));
    Press(VK_HOME);
    Press(VK_DOWN, index);
    WaitUntil([] { return false; }, 300ms);
  }

  // Focuses a control by a click on it; a combo box's list is closed again at once.
  void Focus(HWND control) {
    ClickAt(CenterOf(control));
    if (ClassOf(control) != WC_COMBOBOXW) return;
    auto dropped = [&] { return SendMessageW(control, CB_GETDROPPEDSTATE, 0, 0) != 0; };
    if (!WaitUntil(dropped, 2s)) return;
    Press(VK_ESCAPE);
    WaitUntil([&] { return !dropped(); }, 2s);
  }

  bool EndsAnnouncing() {
    EXPECT_EQ(tunevo_->WaitForExit(10s), 0u);
    return menu_->Receive(0ms);
  }

  std::wstring log_, ini_;
  std::unique_ptr<Listener> menu_;
  std::unique_ptr<Process> tunevo_;
  HWND window_ = nullptr;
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
      EXPECT_EQ(Controls(WC_COMBOBOXW).size(), 23u);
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
      "[Main]\r\nrecentprogramNumber=7\r\nUnknownKey=x y\r\nHighlightnewly=1\r\n[Menu]\r\nComputer=2\r\n";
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
  ASSERT_EQ(rows.size(), 23u);
  Focus(rows.back());
  Press(VK_DOWN);
  EXPECT_EQ(Text(rows.back()), L"Link");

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
            "[Menu]\r\nComputer=2\r\nRun...=1\r\n[HotKey]\r\nRun=49234\r\n")
      << "a code-page file stays one, and only the changed values are written";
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
