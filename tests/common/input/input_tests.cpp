// The tests' input as a program receives it: keys with their scan codes and extended-key
// marks, typed text, chords and clicks, sent to a window of the test in the foreground.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "tests/common/input/input.h"

namespace menuvo::test_input {
namespace {

using namespace std::chrono_literals;

// Checks the keyboard INPUT that KeyInput builds from a key event, for a table of keys. The
// navigation block, the Windows and Apps keys and the right-hand Alt and Ctrl must carry
// KEYEVENTF_EXTENDEDKEY. Enter, Escape, Tab, the generic Shift and Alt, the keypad digit, a letter
// and F4 must not.
TEST(KeyInput, MarksExactlyTheKeysAKeyboardSendsWithThePrefix) {
  struct Case {
    WORD vk;
    bool extended;
  };
  const Case cases[] = {{VK_LEFT, true},    {VK_RIGHT, true},   {VK_UP, true},
                        {VK_DOWN, true},    {VK_HOME, true},    {VK_END, true},
                        {VK_PRIOR, true},   {VK_NEXT, true},    {VK_DELETE, true},
                        {VK_INSERT, true},  {VK_LWIN, true},    {VK_RMENU, true},
                        {VK_RCONTROL, true}, {VK_APPS, true},   {VK_RETURN, false},
                        {VK_ESCAPE, false}, {VK_TAB, false},    {VK_SHIFT, false},
                        {VK_MENU, false},   {VK_NUMPAD4, false}, {'A', false},
                        {VK_F4, false}};
  for (const Case& c : cases) {
    // The down event is given an extra-info value and must hand it back in dwExtraInfo. The up
    // event is built without one and must carry zero there.
    const INPUT down = KeyInput(KeyDown(c.vk), 0x4D56);
    EXPECT_EQ(down.type, DWORD(INPUT_KEYBOARD));
    EXPECT_EQ(down.ki.wVk, c.vk);
    EXPECT_EQ((down.ki.dwFlags & KEYEVENTF_EXTENDEDKEY) != 0, c.extended) << "key " << c.vk;
    EXPECT_EQ(down.ki.dwFlags & KEYEVENTF_KEYUP, 0u) << "key " << c.vk;
    // The scan code must be the one the current layout maps the virtual key to, so the receiver
    // sees what a real keyboard would send.
    EXPECT_EQ(down.ki.wScan, WORD(MapVirtualKeyW(c.vk, MAPVK_VK_TO_VSC))) << "key " << c.vk;
    EXPECT_EQ(down.ki.dwExtraInfo, ULONG_PTR(0x4D56));
    const INPUT up = KeyInput(KeyUp(c.vk));
    // Key-up must differ from key-down only by KEYEVENTF_KEYUP, so the extended mark and the other
    // flags carry over.
    EXPECT_EQ(up.ki.dwFlags, down.ki.dwFlags | KEYEVENTF_KEYUP) << "key " << c.vk;
    EXPECT_EQ(up.ki.dwExtraInfo, ULONG_PTR(0));
  }
}

// A window of the test in the foreground that writes down what reaches it.
class Receiver {
 public:
  struct Key {
    WORD vk;
    bool extended;
  };
  // Creates a visible topmost popup and pulls it to the foreground and focus. SendInput only
  // reaches the foreground window, so the test needs it there.
  Receiver() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"MenuvoInputReceiver";
    // If the class is already registered the call fails, and CreateWindowExW still finds the
    // existing class by name.
    RegisterClassW(&wc);
    window_ = CreateWindowExW(WS_EX_TOPMOST, wc.lpszClassName, L"input", WS_POPUP | WS_VISIBLE,
                              200, 150, 300, 200, nullptr, nullptr, wc.hInstance, nullptr);
    // This pointer is set only after CreateWindowExW returns, so messages sent during creation
    // find no receiver. Proc must therefore cope with a null self.
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetForegroundWindow(window_);
    SetFocus(window_);
    // The result is not checked here; the test asserts the foreground window itself right after
    // construction.
    WaitFor([&] { return GetForegroundWindow() == window_; }, 5s);
  }
  ~Receiver() { DestroyWindow(window_); }
  HWND Window() const { return window_; }
  // Pumps until the condition holds or the time is up.
  template <typename Condition>
  static bool WaitFor(Condition done, std::chrono::milliseconds limit = 3s) {
    // Messages are drained before each check and the deadline is tested after it. So even a zero
    // limit pumps and checks once.
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // TranslateMessage is what turns the WM_KEYDOWN messages into WM_CHAR. Without it, chars
        // would stay empty.
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
      if (done()) return true;
      if (std::chrono::steady_clock::now() >= end) return false;
      std::this_thread::sleep_for(10ms);
    }
  }

  // One entry per key-down or system-key-down, in arrival order; key-ups are not recorded.
  std::vector<Key> keys;
  // Collects the WM_CHAR characters produced by the pump's translation.
  std::wstring chars;
  std::vector<POINT> clicks;  // client points of left-button releases

 private:
  static LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<Receiver*>(GetWindowLongPtrW(w, GWLP_USERDATA));
    if (self) {
      // WM_SYSKEYDOWN is included because keys pressed with Alt arrive as system keys. Bit 24 of
      // lParam is the extended-key flag.
      if (msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN)
        self->keys.push_back({WORD(wp), (lp & (1 << 24)) != 0});
      else if (msg == WM_CHAR)
        self->chars += wchar_t(wp);
      else if (msg == WM_LBUTTONUP)
        self->clicks.push_back({short(LOWORD(lp)), short(HIWORD(lp))});
    }
    // Every message still goes on to default handling, so recording has no effect on the window's
    // behaviour.
    return DefWindowProcW(w, msg, wp, lp);
  }
  HWND window_ = nullptr;
};

TEST(RealInput, ArrivesAsTheKeyboardAndMouseWouldSendIt) {
  Receiver receiver;
  ASSERT_EQ(GetForegroundWindow(), receiver.Window());

  // Each key-up adds nothing to keys, so four events plus PressKey should give exactly three
  // entries.
  ASSERT_TRUE(SendKeys({KeyDown(VK_LEFT), KeyUp(VK_LEFT), KeyDown(VK_DOWN), KeyUp(VK_DOWN)}));
  ASSERT_TRUE(PressKey('Q'));
  // The wait only ends at three or more entries, and the next line then rules out extra ones.
  ASSERT_TRUE(Receiver::WaitFor([&] { return receiver.keys.size() >= 3; }));
  ASSERT_EQ(receiver.keys.size(), 3u);
  EXPECT_EQ(receiver.keys[0].vk, VK_LEFT);
  EXPECT_TRUE(receiver.keys[0].extended) << "an arrow, not the keypad's 4";
  EXPECT_EQ(receiver.keys[1].vk, VK_DOWN);
  EXPECT_TRUE(receiver.keys[1].extended);
  EXPECT_EQ(receiver.keys[2].vk, WORD('Q'));
  EXPECT_FALSE(receiver.keys[2].extended);

  // Characters whatever the layout, and Shift held around a letter.
  ASSERT_TRUE(TypeText(L"z\u00E9!"));
  // Shift is held around W, so the letter arrives as an uppercase W.
  ASSERT_TRUE(PressChord({VK_SHIFT, 'W'}));
  EXPECT_TRUE(Receiver::WaitFor([&] { return receiver.chars.size() >= 5; }));
  // The q comes from the earlier PressKey('Q') passing through TranslateMessage, so five
  // characters are expected in all.
  EXPECT_EQ(receiver.chars, L"qz\u00E9!W");
  // GetAsyncKeyState is negative while a key is down, so a value of zero or more means the chord
  // released Shift.
  EXPECT_GE(GetAsyncKeyState(VK_SHIFT), 0) << "Shift was let go again";

  RECT r{};
  GetWindowRect(receiver.Window(), &r);
  // A WS_POPUP window has no frame, so its client origin is the window's top-left. A click at
  // (left+40, top+30) on screen should therefore arrive as client point (40, 30).
  ClickAt({r.left + 40, r.top + 30});
  EXPECT_TRUE(Receiver::WaitFor([&] { return !receiver.clicks.empty(); }));
  ASSERT_EQ(receiver.clicks.size(), 1u);
  EXPECT_EQ(receiver.clicks[0].x, 40);
  EXPECT_EQ(receiver.clicks[0].y, 30);
}

}  // namespace
}  // namespace menuvo::test_input
