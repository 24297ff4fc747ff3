#pragma once
// What the benchmarks that drive Menuvo under Wine share: its two windows found by class and
// caption, a millisecond clock, this thread's message pump and the order statistics they
// report. Key strokes and clicks come from the tests' input library (tests/common/input).
#include <windows.h>

#include <algorithm>
#include <cmath>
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
