#pragma once
// The plain taskbar's Windows key, as the shell has it: a lone press and release opens the
// start screen (a window of its own here, so tests and screenshots can see it), a press
// with another key is a shortcut of the system and is only recorded. It swallows nothing.
#include <windows.h>

namespace menuvo::companions {

inline constexpr wchar_t kPlainStartScreenClass[] = L"TaskbarDoubleStartScreen";
inline constexpr wchar_t kPlainStartScreenCaption[] = L"Start screen";

class PlainShellKeys {
 public:
  PlainShellKeys() = default;
  ~PlainShellKeys();
  PlainShellKeys(const PlainShellKeys&) = delete;
  PlainShellKeys& operator=(const PlainShellKeys&) = delete;
  // Hooks the keyboard for the calling thread's life (it needs a message loop).
  bool Start();

 private:
  static LRESULT CALLBACK Proc(int code, WPARAM wp, LPARAM lp);
  void OnKey(DWORD vk, bool down);
  void ToggleStartScreen();

  HHOOK hook_ = nullptr;
  HWND startScreen_ = nullptr;
  DWORD heldWindowsKey_ = 0;
  bool combined_ = false;
};

}  // namespace menuvo::companions
