// Tunevo.exe's settings window driven through its own controls: what Save writes to Main.ini
// and announces to the menu window, and that Cancel and Esc leave the file alone.
#include <windows.h>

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

// What the control holds now (GetWindowText reads only the caption of another process's
// windows).
std::wstring Text(HWND control) {
  wchar_t text[256] = {};
  SendMessageW(control, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
  return text;
}

INPUT Key(WORD vk, wchar_t unicode, bool up) {
  INPUT key{};
  key.type = INPUT_KEYBOARD;
  key.ki.wVk = vk;
  key.ki.wScan = unicode;
  key.ki.dwFlags = (unicode ? KEYEVENTF_UNICODE : 0) | (up ? KEYEVENTF_KEYUP : 0);
  return key;
}

// Presses and releases each key of the text ('\r' is the Enter key) where the focus is.
void Type(const std::wstring& text) {
  std::vector<INPUT> keys;
  for (wchar_t c : text) {
    const WORD vk = c == L'\r' ? VK_RETURN : 0;
    const wchar_t unicode = vk ? 0 : c;
    keys.push_back(Key(vk, unicode, false));
    keys.push_back(Key(vk, unicode, true));
  }
  SendInput(UINT(keys.size()), keys.data(), sizeof(INPUT));
}

// The field beside a label: the control created right after it.
HWND FieldLabelled(HWND dialog, const wchar_t* label) {
  HWND found = FindWindowExW(dialog, nullptr, nullptr, label);
  return found ? GetWindow(found, GW_HWNDNEXT) : nullptr;
}

class TunevoDialog : public testing::Test {
 protected:
  void SetUp() override {
    log_ = UseFreshCompanionLog(L"tunevo_dialog");
    const std::wstring profile = FreshTempFolder(L"tunevo_dialog_profile");
    SetEnvironmentVariableW(L"USERPROFILE", win::ExcludeTrailingBackslash(profile).c_str());
    const std::wstring folder = profile + L"AppData\\LocalLow\\Zorvik\\Menuvo\\";
    ini_ = folder + L"Main.ini";
    win::ForceDirectories(folder);
    ASSERT_TRUE(win::WriteFileAtomic(
        ini_, "[Main]\r\nSkinName=Classic\r\nIconSize=0\r\n[Menu]\r\nDocumenuts=2\r\n"));
    menu_ = std::make_unique<Listener>(protocol::kMenuWindowClass, protocol::kMenuWindowCaption,
                                       protocol::kMsgSettingsChanged);
    ASSERT_TRUE(OpenDialog());
  }

  // Starts the program and waits until its window is up with its controls.
  bool OpenDialog() {
    tunevo_ = std::make_unique<Process>(win::GetEnv(L"MENUVO_DIST") + L"\\Tunevo.exe", L"");
    dialog_ = WaitForWindow(protocol::kSettingsWindowClass, protocol::kSettingsWindowCaption);
    return dialog_ && WaitUntil([&] { return IsWindowVisible(dialog_) != FALSE; });
  }

  std::wstring Value(const wchar_t* section, const wchar_t* key) const {
    wchar_t value[128] = {};
    GetPrivateProfileStringW(section, key, L"<absent>", value, 128, ini_.c_str());
    return value;
  }

  // Once the program has ended, any announcement it sent has already been received.
  bool EndsAnnouncing() {
    EXPECT_EQ(tunevo_->WaitForExit(10s), 0u);
    EXPECT_FALSE(IsWindow(dialog_));
    return menu_->Receive(0ms);
  }

  std::wstring log_, ini_;
  std::unique_ptr<Listener> menu_;
  std::unique_ptr<Process> tunevo_;
  HWND dialog_ = nullptr;
};

TEST_F(TunevoDialog, ShowsTheFileAndItsDefaultsAndSaveWritesWhatWasTyped) {
  HWND skin = FieldLabelled(dialog_, L"Start button skin:");
  HWND style = FieldLabelled(dialog_, L"Menu style:");
  HWND shown = FieldLabelled(dialog_, L"Frequent programs shown:");
  ASSERT_TRUE(skin && style && shown);
  EXPECT_EQ(Text(skin), L"Classic");
  EXPECT_EQ(Text(style), L"win8") << "an absent key shows the start menu's default";
  SaveScreenshot(L"companions", L"tunevo_dialog");

  SendMessageW(skin, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Ocean"));
  SendMessageW(shown, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
  PostMessageW(FindWindowExW(dialog_, nullptr, nullptr, L"Save"), BM_CLICK, 0, 0);

  EXPECT_TRUE(EndsAnnouncing());
  EXPECT_EQ(Value(L"Main", L"SkinName"), L"Ocean");
  EXPECT_EQ(Value(L"Main", L"IconSize"), L"0");
  EXPECT_EQ(Value(L"Main", L"Windows_Style"), L"win8");
  EXPECT_EQ(Value(L"Main", L"recentprogramNumber"), L"<absent>") << "emptied: back to the default";
  EXPECT_EQ(Value(L"Menu", L"Documenuts"), L"2") << "keys the window does not show are kept";
}

TEST_F(TunevoDialog, TypedTextAndEnterSave) {
  // The first field has the focus with its text selected, as in any dialog.
  SetForegroundWindow(dialog_);
  ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == dialog_; }, 5s));
  Type(L"German\r");

  EXPECT_TRUE(EndsAnnouncing()) << ReadLog(log_);
  EXPECT_EQ(Value(L"Main", L"Language"), L"German");
  EXPECT_EQ(Value(L"Main", L"SkinName"), L"Classic");
}

TEST_F(TunevoDialog, CancelEscapeAndTheCloseBoxLeaveMainIniUnchanged) {
  const std::string before = ReadLog(ini_);
  HWND skin = FieldLabelled(dialog_, L"Start button skin:");
  ASSERT_NE(skin, nullptr);
  SendMessageW(skin, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Ocean"));
  ASSERT_EQ(Text(skin), L"Ocean");
  PostMessageW(FindWindowExW(dialog_, nullptr, nullptr, L"Cancel"), BM_CLICK, 0, 0);
  EXPECT_FALSE(EndsAnnouncing());
  EXPECT_EQ(ReadLog(ini_), before);

  for (const bool escape : {true, false}) {
    SCOPED_TRACE(escape ? "Esc" : "close box");
    ASSERT_TRUE(OpenDialog());
    SendMessageW(FieldLabelled(dialog_, L"Language:"), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>(L"German"));
    if (escape) {
      SetForegroundWindow(dialog_);
      ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == dialog_; }, 5s));
      PressKey(VK_ESCAPE);
    } else {
      PostMessageW(dialog_, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    EXPECT_FALSE(EndsAnnouncing());
    EXPECT_EQ(ReadLog(ini_), before);
  }
}

}  // namespace
}  // namespace menuvo::companions::desktop_test
