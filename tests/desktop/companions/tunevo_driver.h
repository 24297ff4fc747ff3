#pragma once
// Driving Tunevo.exe's settings window as a user does: pages chosen from the page list by
// keyboard, controls found by class and text on the shown page, keys pressed with their scan
// codes.
#include <windows.h>

#include <commctrl.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "common/protocol/names.h"
#include "common/win/files.h"
#include "desktop_support.h"

namespace menuvo::companions::desktop_test {

using namespace std::chrono_literals;

inline std::wstring ClassOf(HWND w) {
  wchar_t cls[64] = {};
  GetClassNameW(w, cls, 64);
  return cls;
}

// What the control shows now (GetWindowText reads only captions of another process).
inline std::wstring Text(HWND control) {
  wchar_t text[256] = {};
  SendMessageW(control, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
  return text;
}

inline std::string Utf16(const std::wstring& text) {
  std::string out("\xFF\xFE", 2);
  for (wchar_t c : text) {
    out += char(c & 0xFF);
    out += char(c >> 8);
  }
  return out;
}

// Presses the keys in order and lets go of them in reverse, each with its scan code, as a
// keyboard sends them (the shortcut box names a key by its scan code).
inline void KeyChord(std::initializer_list<WORD> keys) {
  test_input::PressChord(keys);
  WaitUntil([] { return false; }, 150ms);
}

inline void Press(WORD key, int times = 1) {
  for (int i = 0; i < times; ++i) KeyChord({key});
}

inline void TypeText(const std::wstring& text) {
  test_input::TypeText(text);
  WaitUntil([] { return false; }, 200ms);
}

inline RECT RectOfWindow(HWND w) {
  RECT r{};
  GetWindowRect(w, &r);
  return r;
}

inline POINT CenterOf(HWND w) {
  const RECT r = RectOfWindow(w);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Points this process's USERPROFILE (which the settings program it starts inherits) at a
// new, empty profile and returns the path of its "Main.ini" (its folder made, the file not).
inline std::wstring UseFreshTunevoProfile(const wchar_t* stem) {
  const std::wstring profile = FreshTempFolder(stem);
  SetEnvironmentVariableW(L"USERPROFILE", win::ExcludeTrailingBackslash(profile).c_str());
  const std::wstring folder = profile + L"AppData\\LocalLow\\Zorvik\\Menuvo\\";
  win::ForceDirectories(folder);
  return folder + L"Main.ini";
}

class TunevoDriver {
 public:
  // Starts Tunevo.exe (the built one, or the copy given) and waits for its window in front.
  bool Open(const std::wstring& exe = L"") {
    tunevo_ = std::make_unique<Process>(exe.empty() ? win::GetEnv(L"MENUVO_DIST") + L"\\Tunevo.exe" : exe, L"");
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
  // The drawn boxes of the page now shown (colour swatches, the skin preview), not the page.
  std::vector<HWND> Boxes() const {
    std::vector<HWND> boxes;
    for (HWND w : Controls(L"MenuvoPanel"))
      if (GetParent(w) != window_) boxes.push_back(w);
    return boxes;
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

  // OK by Enter, given once more when Wine lost the key; the program's exit code.
  DWORD CloseWithEnter() {
    Press(VK_RETURN);
    if (tunevo_->WaitForExit(3s) == 0u) return 0;
    std::cout << "Enter repeated: the window was still open\n";
    Press(VK_RETURN);
    return tunevo_->WaitForExit(10s);
  }

  // Focuses a control by a click on it; a combo box's list is closed again at once.
  void Focus(HWND control) {
    if (ClassOf(control) != WC_COMBOBOXW) {
      ClickAt(CenterOf(control));
      return;
    }
    auto dropped = [&] { return SendMessageW(control, CB_GETDROPPEDSTATE, 0, 0) != 0; };
    if (!ClickUntil(CenterOf(control), dropped, 2s)) return;
    Press(VK_ESCAPE);
    WaitUntil([&] { return !dropped(); }, 2s);
  }

 protected:
  std::unique_ptr<Process> tunevo_;
  HWND window_ = nullptr;
};

}  // namespace menuvo::companions::desktop_test
