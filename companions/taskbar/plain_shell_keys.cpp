#include "companions/taskbar/plain_shell_keys.h"

#include <string>

#include "companions/common/companion_app.h"
#include "companions/common/companion_log.h"

namespace menuvo::companions {
namespace {

constexpr wchar_t kProgram[] = L"TaskbarDouble";
PlainShellKeys* g_keys = nullptr;  // the hook procedure's way back to its object

LRESULT CALLBACK StartScreenProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    PaintSolid(window, RGB(30, 110, 60));
    return 0;
  }
  return DefWindowProcW(window, msg, wp, lp);
}

bool IsWindowsKey(DWORD vk) { return vk == VK_LWIN || vk == VK_RWIN; }

}  // namespace

PlainShellKeys::~PlainShellKeys() {
  if (hook_) UnhookWindowsHookEx(hook_);
  if (startScreen_) DestroyWindow(startScreen_);
  if (g_keys == this) g_keys = nullptr;
}

bool PlainShellKeys::Start() {
  g_keys = this;
  hook_ = SetWindowsHookExW(WH_KEYBOARD_LL, Proc, GetModuleHandleW(nullptr), 0);
  return hook_ != nullptr;
}

LRESULT CALLBACK PlainShellKeys::Proc(int code, WPARAM wp, LPARAM lp) {
  try {
    if (code == HC_ACTION && g_keys) {
      const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lp);
      g_keys->OnKey(key->vkCode, !(key->flags & LLKHF_UP));
    }
  } catch (...) {
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

void PlainShellKeys::OnKey(DWORD vk, bool down) {
  if (IsWindowsKey(vk)) {
    if (down && !heldWindowsKey_) {
      heldWindowsKey_ = vk;
      combined_ = false;
    } else if (!down && vk == heldWindowsKey_) {
      heldWindowsKey_ = 0;
      if (!combined_) ToggleStartScreen();
    }
    return;
  }
  if (down && heldWindowsKey_ && !combined_) {
    combined_ = true;
    LogEvent(kProgram, L"windows key with " + std::to_wstring(vk));
  }
}

void PlainShellKeys::ToggleStartScreen() {
  if (!startScreen_) {
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    startScreen_ = CreateCompanionWindow(kPlainStartScreenClass, kPlainStartScreenCaption,
                                         StartScreenProc, WS_POPUP, WS_EX_TOOLWINDOW,
                                         RECT{w / 4, h / 4, w * 3 / 4, h * 3 / 4});
  }
  if (!startScreen_) return;
  const bool open = !IsWindowVisible(startScreen_);
  ShowWindow(startScreen_, open ? SW_SHOWNA : SW_HIDE);
  LogEvent(kProgram, open ? L"start screen opened" : L"start screen closed");
}

}  // namespace menuvo::companions
