#pragma once
// What the search desktop tests share: the menu opened with the keys going to its search box,
// text typed there with real key input, and the program's search traces read back.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tests/desktop/startmenu/startmenu_desktop_fixture.h"

namespace menuvo::startmenu::desktop_test {

using companions::desktop_test::PressKey;
using test_input::TypeText;

inline void Pause(std::chrono::milliseconds time) { WaitUntil([] { return false; }, time); }

inline void SayWhereKeysGo();
// Clicks into the search box: the Start button window takes the foreground now and then
// while the menu is open, and the keys would go there.
inline void FocusBox();

// Opens the menu and clicks into its search box, so the keys go there.
inline bool OpenMenu() {
  auto visible = [] { return IsWindowVisible(Menu()) != FALSE; };
  if (!visible()) PostMessageW(Button(), protocol::kMsgToggleMenu, 0, 0);
  bool shown = WaitUntil(visible, 5s);
  if (!shown) {  // the toggle came before the button took messages: once more
    PostMessageW(Button(), protocol::kMsgToggleMenu, 0, 0);
    shown = WaitUntil(visible, 5s);
  }
  Pause(700ms);
  if (HWND box = SearchBox()) ClickAt(CenterOf(box));
  Pause(300ms);
  return shown;
}

inline std::wstring BoxText() {
  wchar_t text[512] = {};
  SendMessageW(SearchBox(), WM_GETTEXT, 512, LPARAM(text));
  return text;
}

// Types the text (once more when Wine dropped the input) until the box holds it.
inline void TypeIntoBox(const std::wstring& text) {
  FocusBox();
  const std::wstring before = BoxText();
  TypeText(text);
  if (!WaitUntil([&] { return BoxText() != before; }, 2s)) {
    std::fprintf(stderr, "typed input lost once; typing again\n");
    SayWhereKeysGo();
    FocusBox();
    TypeText(text);
  }
}

// Where the keys go now: the foreground window and the menu thread's focus.
inline void SayWhereKeysGo() {
  wchar_t fg[64] = {}, focus[64] = {};
  GetClassNameW(GetForegroundWindow(), fg, 64);
  GUITHREADINFO info{sizeof info};
  GetGUIThreadInfo(GetWindowThreadProcessId(Menu(), nullptr), &info);
  GetClassNameW(info.hwndFocus, focus, 64);
  std::fprintf(stderr, "keys: foreground %ls, menu focus %ls\n", fg, focus);
}

inline void FocusBox() {
  ClickAt(CenterOf(SearchBox()));
  Pause(200ms);
}

// Empties the box and clicks into it, so the keys go there whatever took the focus.
inline void ClearBox() {
  SetWindowTextW(SearchBox(), L"");
  Pause(300ms);
  ClickAt(CenterOf(SearchBox()));
  Pause(300ms);
}

class SearchDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    trace_ = UseFreshTraceFile(L"menuvo_search");
  }
  std::string Trace() const {
    std::string all = ReadText(trace_);
    all.erase(std::remove(all.begin(), all.end(), '\r'), all.end());
    return all;
  }
  // The "Search shown:" line of the last search of that text, once it is there.
  std::string Shown(const std::string& key, std::chrono::milliseconds limit = 10s) {
    std::string line;
    WaitUntil([&] {
      const std::string all = Trace();
      const std::string mark = "Search shown:" + key + "|";
      const size_t at = all.rfind(mark);
      const size_t at2 = all.rfind("Search shown:" + key + " selected");
      const size_t pick = at == std::string::npos ? at2 : at;
      if (pick == std::string::npos) return false;
      line = all.substr(pick, all.find('\n', pick) - pick);
      return true;
    }, limit);
    return line;
  }
  size_t Count(const std::string& text) const {
    const std::string all = Trace();
    size_t n = 0;
    for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++n;
    return n;
  }
  std::wstring trace_;
};

// Presses Enter in the search box until done() holds: a press that changed nothing within
// five seconds (Wine now and then drops injected input) is given once more, and said so.
inline bool PressEnterUntil(const std::function<bool()>& done,
                            std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  FocusBox();
  PressKey(VK_RETURN);
  if (WaitUntil(done, std::chrono::seconds(5))) return true;
  std::fprintf(stderr, "Enter lost once; pressing again\n");
  FocusBox();
  PressKey(VK_RETURN);
  return WaitUntil(done, limit);
}

}  // namespace menuvo::startmenu::desktop_test
