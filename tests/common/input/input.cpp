#include "tests/common/input/input.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace menuvo::test_input {

namespace {

// Lets the input arrive: pumps this thread's messages for a while (a drop target or a
// window of the test itself must see it).
void Settle(std::chrono::milliseconds time) {
  const auto end = std::chrono::steady_clock::now() + time;
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    if (std::chrono::steady_clock::now() >= end) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

bool Send(std::vector<INPUT>& inputs) {
  return inputs.empty() ||
         SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT)) == UINT(inputs.size());
}

}  // namespace

bool IsExtendedKey(WORD vk) {
  static constexpr WORD kExtended[] = {
      VK_LEFT,  VK_RIGHT,    VK_UP,      VK_DOWN, VK_PRIOR, VK_NEXT,   VK_HOME,
      VK_END,   VK_INSERT,   VK_DELETE,  VK_RCONTROL, VK_RMENU, VK_LWIN, VK_RWIN,
      VK_APPS,  VK_DIVIDE,   VK_NUMLOCK, VK_SNAPSHOT, VK_CANCEL};
  return std::find(std::begin(kExtended), std::end(kExtended), vk) != std::end(kExtended);
}

INPUT KeyInput(KeyStroke stroke, ULONG_PTR extraInfo) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = stroke.vk;
  input.ki.wScan = WORD(MapVirtualKeyW(stroke.vk, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = (stroke.up ? KEYEVENTF_KEYUP : 0) |
                     (IsExtendedKey(stroke.vk) ? KEYEVENTF_EXTENDEDKEY : 0);
  input.ki.dwExtraInfo = extraInfo;
  return input;
}

bool SendKeys(std::initializer_list<KeyStroke> strokes, ULONG_PTR extraInfo) {
  std::vector<INPUT> inputs;
  for (const KeyStroke& stroke : strokes) inputs.push_back(KeyInput(stroke, extraInfo));
  return Send(inputs);
}

bool PressKey(WORD vk, ULONG_PTR extraInfo) {
  return SendKeys({KeyDown(vk), KeyUp(vk)}, extraInfo);
}

bool PressChord(std::initializer_list<WORD> keys) {
  std::vector<INPUT> inputs;
  for (WORD vk : keys) inputs.push_back(KeyInput(KeyDown(vk)));
  for (auto it = keys.end(); it != keys.begin();) inputs.push_back(KeyInput(KeyUp(*--it)));
  return Send(inputs);
}

bool TypeText(std::wstring_view text) {
  std::vector<INPUT> inputs;
  for (wchar_t ch : text) {
    INPUT down{};
    down.type = INPUT_KEYBOARD;
    down.ki.wScan = ch;
    down.ki.dwFlags = KEYEVENTF_UNICODE;
    INPUT up = down;
    up.ki.dwFlags |= KEYEVENTF_KEYUP;
    inputs.push_back(down);
    inputs.push_back(up);
  }
  return Send(inputs);
}

void MoveMouse(POINT screen) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = screen.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
  input.mi.dy = screen.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &input, sizeof input);
}

void MoveCursor(POINT at) {
  SetCursorPos(at.x + 12, at.y + 12);
  Settle(std::chrono::milliseconds(100));
  SetCursorPos(at.x, at.y);
  Settle(std::chrono::milliseconds(300));
}

void MouseButtons(std::initializer_list<DWORD> flags) {
  for (DWORD f : flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = f;
    SendInput(1, &input, sizeof input);
  }
}

void MouseWheel(int delta) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = MOUSEEVENTF_WHEEL;
  input.mi.mouseData = DWORD(delta);
  SendInput(1, &input, sizeof input);
}

void ClickAt(POINT at) {
  MoveCursor(at);
  MouseButtons({MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
}

void DragFromTo(POINT from, POINT to) {
  MoveCursor(from);
  Settle(std::chrono::milliseconds(150));
  MouseButtons({MOUSEEVENTF_LEFTDOWN});
  Settle(std::chrono::milliseconds(150));
  // Straight steps (MoveCursor takes a detour that would leave the drag rectangle).
  for (int step = 1; step <= 8; ++step) {
    SetCursorPos(from.x + (to.x - from.x) * step / 8, from.y + (to.y - from.y) * step / 8);
    Settle(std::chrono::milliseconds(120));
  }
  Settle(std::chrono::milliseconds(300));
  MouseButtons({MOUSEEVENTF_LEFTUP});
  Settle(std::chrono::milliseconds(500));
}

}  // namespace menuvo::test_input
