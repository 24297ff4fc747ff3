/*
 * Records performance-counter ticks for the named steps of one opening in 40 fixed slots, and
 * renders them as milliseconds since the first slot. Begin must come first: while count_ is zero,
 * Mark does nothing, BeganMs gives 0 and Finish gives an empty string. Finish clears count_, so
 * the next Begin starts over.
 */
#include "startmenu/shell/show_timeline.h"

#include <windows.h>

#include <cstdio>

namespace menuvo::startmenu {

namespace {

long long Ticks() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

}  // namespace

void ShowTimeline::Begin() {
  count_ = 0;
  entries_[count_++] = {L"request", Ticks()};
}

void ShowTimeline::Mark(const wchar_t* step) {
  if (count_ == 0 || count_ >= entries_.size()) return;
  entries_[count_++] = {step, Ticks()};
}

double ShowTimeline::BeganMs() const {
  if (count_ == 0) return 0;
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return double(entries_[0].ticks) * 1000.0 / double(frequency.QuadPart);
}

std::wstring ShowTimeline::Finish() {
  if (count_ == 0) return {};
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  std::wstring line;
  for (size_t i = 0; i < count_; ++i) {
    // Example: with a 10 MHz counter, an entry 4,100 ticks after the request prints 0.41.
    const double ms = double(entries_[i].ticks - entries_[0].ticks) * 1000.0 / double(frequency.QuadPart);
    wchar_t figure[32];
    std::swprintf(figure, std::size(figure), L" %.2f", ms);
    if (i) line += L' ';
    line += entries_[i].step;
    line += figure;
  }
  count_ = 0;
  return line;
}

}  // namespace menuvo::startmenu
