#pragma once
// What the benchmarks that drive Menuvo under Wine share: its two windows found by class and
// caption, a millisecond clock, this thread's message pump, key strokes as real input and
// the order statistics they report.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "common/protocol/names.h"

namespace menuvo::bench {

inline HWND Button() { return FindWindowW(protocol::kStartButtonClass, protocol::kStartButtonCaption); }
inline HWND Menu() { return FindWindowW(protocol::kMenuWindowClass, protocol::kMenuWindowCaption); }

// Milliseconds on the performance counter.
inline double Now() {
  LARGE_INTEGER t, f;
  QueryPerformanceCounter(&t);
  QueryPerformanceFrequency(&f);
  return double(t.QuadPart) * 1000.0 / double(f.QuadPart);
}

// Handles what waits for this thread's windows.
inline void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

// One input burst of key strokes: (virtual key, released) in order.
inline void Keys(std::initializer_list<std::pair<WORD, bool>> strokes) {
  std::vector<INPUT> inputs;
  for (const auto& [vk, up] : strokes) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = WORD(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (vk == VK_LWIN ? KEYEVENTF_EXTENDEDKEY : 0);
    inputs.push_back(input);
  }
  SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT));
}

// The p-th quantile (0 < p <= 1) by rank: the smallest value with at least p of them at or
// below it; 0 for none.
inline double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t rank = size_t(std::ceil(p * double(v.size())));
  return v[std::min(v.size() - 1, rank == 0 ? 0 : rank - 1)];
}

// The upper median: the middle value, or the higher of the two middle ones.
inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace menuvo::bench
