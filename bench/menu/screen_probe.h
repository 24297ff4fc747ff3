#pragma once
// Watching the screen for a window's pixels: the pixels of a screen rectangle that tell the
// picture before a change from the settled picture after it are noted once, then polled
// until every one of them shows its settled colour. What it sees is what reached the
// screen, not what a window has drawn into its own surface.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "bench/common/desktop_bench.h"

namespace menuvo::bench {

class ScreenProbe {
 public:
  // The rectangle's pixels now (0x00RRGGBB, rows top down).
  static std::vector<uint32_t> Capture(const RECT& r) {
    const int w = r.right - r.left, h = r.bottom - r.top;
    std::vector<uint32_t> out;
    if (w <= 0 || h <= 0) return out;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (dib && bits) {
      HGDIOBJ old = SelectObject(mem, dib);
      BitBlt(mem, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
      GdiFlush();
      const auto* p = static_cast<const uint32_t*>(bits);
      out.assign(p, p + size_t(w) * size_t(h));
      for (uint32_t& px : out) px &= 0xFFFFFF;
      SelectObject(mem, old);
    }
    if (dib) DeleteObject(dib);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return out;
  }

  // Notes the pixels of `r` that differ between the two pictures of it.
  void Calibrate(const RECT& r, const std::vector<uint32_t>& before, const std::vector<uint32_t>& after) {
    rect_ = r;
    at_.clear();
    want_.clear();
    for (size_t i = 0; i < after.size() && i < before.size(); ++i)
      if (after[i] != before[i]) at_.push_back(i), want_.push_back(after[i]);
  }
  size_t Size() const { return at_.size(); }

  bool Matches() const { return Mismatches() == 0; }
  // How many noted pixels are not settled yet (none when nothing was noted: the pictures did
  // not differ there).
  size_t Mismatches() const {
    if (at_.empty()) return 0;
    const std::vector<uint32_t> now = Capture(rect_);
    if (now.empty()) return at_.size();
    size_t n = 0;
    for (size_t k = 0; k < at_.size(); ++k) n += at_[k] >= now.size() || now[at_[k]] != want_[k];
    return n;
  }

  // Polls (handling this thread's messages) until every noted pixel is settled.
  bool WaitForMatch(double timeoutMs = 5000) const {
    const double end = Now() + timeoutMs;
    while (Now() < end) {
      Pump();
      if (Matches()) return true;
    }
    return false;
  }

 private:
  RECT rect_{};
  std::vector<size_t> at_;
  std::vector<uint32_t> want_;
};

// Several screen rectangles watched together: settled when every one is.
class ScreenProbes {
 public:
  std::vector<std::vector<uint32_t>> Capture(const std::vector<RECT>& areas) const {
    std::vector<std::vector<uint32_t>> out;
    for (const RECT& r : areas) out.push_back(ScreenProbe::Capture(r));
    return out;
  }
  void Calibrate(const std::vector<RECT>& areas, const std::vector<std::vector<uint32_t>>& before,
                 const std::vector<std::vector<uint32_t>>& after) {
    probes_.assign(areas.size(), ScreenProbe{});
    for (size_t i = 0; i < areas.size() && i < before.size() && i < after.size(); ++i)
      probes_[i].Calibrate(areas[i], before[i], after[i]);
  }
  size_t Size() const {
    size_t n = 0;
    for (const ScreenProbe& p : probes_) n += p.Size();
    return n;
  }
  bool WaitForMatch(double timeoutMs = 5000) const {
    const double end = Now() + timeoutMs;
    while (Now() < end) {
      Pump();
      bool all = Size() > 0;
      for (const ScreenProbe& p : probes_) all = all && p.Matches();
      if (all) return true;
    }
    for (const ScreenProbe& p : probes_)
      std::printf("  (screen probe: %zu of %zu pixels unsettled)\n", p.Mismatches(), p.Size());
    return false;
  }

 private:
  std::vector<ScreenProbe> probes_;
};

// The top and bottom strips (`rows` pixels high) of a window's client area right of its
// rows' icons, in screen coordinates: where its paint begins and ends. Polling small strips
// keeps each look at the screen short.
inline std::vector<RECT> CaptionStrips(HWND window, int iconColumn, int rows) {
  RECT r{};
  GetClientRect(window, &r);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&r), 2);
  r.left += iconColumn;
  const int h = std::min<int>(rows, r.bottom - r.top);
  return {RECT{r.left, r.top, r.right, r.top + h}, RECT{r.left, r.bottom - h, r.right, r.bottom}};
}

}  // namespace menuvo::bench
