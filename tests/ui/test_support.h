#pragma once
// Helpers shared by the form-layer and control tests: pumping messages until something
// happened, temporary files, and pictures made in memory.
#include <windows.h>

#include <chrono>
#include <functional>
#include <string>

#include "common/win/files.h"
#include "tests/common/temp/temp_folder.h"
#include "ui/bitmap32.h"
#include "ui/picture.h"
#include "ui/ui_thread.h"

namespace menuvo::testing {

// Pumps messages until done() or the time is up; returns done().
inline bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 3000) {
  DWORD start = ::GetTickCount();
  while (!done()) {
    if (::GetTickCount() - start > DWORD(timeoutMs)) return done();
    ui::ProcessMessages();
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  return true;
}

inline void PumpFor(int ms) {
  PumpUntil([] { return false; }, ms);
}

// A new, empty folder of its own on every call.
inline std::wstring TempFolder(const wchar_t* name) { return FreshTempFolder(name); }

// A picture of one straight-alpha ARGB colour.
inline ui::Picture SolidPicture(int width, int height, uint32_t argb) {
  ui::Bitmap32 bitmap(width, height);
  bitmap.Fill(ui::Premultiply(argb));
  return ui::Picture(std::move(bitmap), true);
}

// Colour channels of a pixel.
inline int Red(uint32_t p) { return (p >> 16) & 0xFF; }
inline int Green(uint32_t p) { return (p >> 8) & 0xFF; }
inline int Blue(uint32_t p) { return p & 0xFF; }
inline int Alpha(uint32_t p) { return p >> 24; }

// Screenshot folder: MENUVO_SCREENSHOTS, else the build's screenshot folder.
inline std::wstring ScreenshotFolder() {
  std::wstring folder = win::GetEnv(L"MENUVO_SCREENSHOTS");
  if (folder.empty()) folder = win::GetEnv(L"MENUVO_SCREENSHOT_DEFAULT");
  if (folder.empty()) {
    static const std::wstring fallback = TempFolder(L"menuvo_screens");  // one per run
    folder = fallback;
  }
  folder = win::IncludeTrailingBackslash(folder);
  win::ForceDirectories(folder);
  return folder;
}

// The screen's pixels under a window, saved as PNG in the screenshot folder; false when
// nothing could be saved.
inline bool SaveScreenshot(HWND window, const std::wstring& name) {
  RECT r;
  ::GetWindowRect(window, &r);
  ui::Bitmap32 shot(r.right - r.left, r.bottom - r.top);
  if (shot.Empty()) return false;
  HDC screen = ::GetDC(nullptr);
  ::BitBlt(shot.Dc(), 0, 0, shot.Width(), shot.Height(), screen, r.left, r.top, SRCCOPY);
  ::ReleaseDC(nullptr, screen);
  shot.MakeOpaque();
  return ui::SavePng(shot, ScreenshotFolder() + name + L".png");
}

}  // namespace menuvo::testing
