// The mouse hook's filtering path measured natively, in-process: the first test every mouse
// event of the desktop meets, fed a recorded-like stream (mostly pointer moves, a few wheel
// turns and clicks). Prints the median cost per event over repeated batches.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "startmenu/shell/mouse_hook_filter.h"

using Clock = std::chrono::steady_clock;

int main() {
  // 0x0200 move, 0x020A wheel, 0x0201 left down, 0x0202 left up.
  std::vector<std::uintptr_t> events(1 << 16, 0x0200);
  for (size_t i = 0; i < events.size(); i += 97) events[i] = 0x020A;
  for (size_t i = 0; i < events.size(); i += 1009) events[i] = 0x0201, events[i + 1] = 0x0202;
  volatile int watching = 1;
  std::vector<double> perEvent;
  long long examined = 0;
  for (int batch = 0; batch < 41; ++batch) {
    const auto start = Clock::now();
    for (int repeat = 0; repeat < 16; ++repeat)
      for (std::uintptr_t message : events)
        examined += menuvo::startmenu::WatcherExamines(0, message, watching != 0);
    perEvent.push_back(std::chrono::duration<double, std::nano>(Clock::now() - start).count() /
                       (16.0 * double(events.size())));
  }
  std::sort(perEvent.begin(), perEvent.end());
  std::printf("filter per mouse event: %.2f ns median (min %.2f, max %.2f; %lld of %zu events examined)\n",
              perEvent[perEvent.size() / 2], perEvent.front(), perEvent.back(), examined / 41,
              16 * events.size());
  return 0;
}
