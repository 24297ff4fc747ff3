// The start-screen watcher's low-level mouse hook, its own work on one event called in-process
// with the watcher installed: the median cost for pointer moves (most of what the hook sees),
// wheel turns and clicks. CallNextHookEx, which every hook makes, is the system's and is left
// out (called outside a hook chain, Wine does not return from it).
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "startmenu/shell/app_context.h"
#include "startmenu/shell/metro_window.h"

using namespace menuvo::startmenu;
using Clock = std::chrono::steady_clock;

namespace {

volatile int sink = 0;

// Median nanoseconds per call over `batches` batches of `perBatch` calls.
double MedianNs(UINT message, int batches, int perBatch) {
  std::vector<double> perCall;
  MSLLHOOKSTRUCT info{};
  for (int b = 0; b < batches; ++b) {
    const auto start = Clock::now();
    for (int i = 0; i < perBatch; ++i) {
      info.pt = POINT{200 + (i & 63), 300 + (i & 31)};
      info.time = DWORD(i);
      sink = sink + MetroWindow::PassesMouseEventOn(HC_ACTION, message, reinterpret_cast<LPARAM>(&info));
    }
    perCall.push_back(std::chrono::duration<double, std::nano>(Clock::now() - start).count() / perBatch);
  }
  std::sort(perCall.begin(), perCall.end());
  return perCall[perCall.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  // Events per batch for moves and wheel turns (argument 1): the old hook needed far fewer.
  const int perBatch = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20000;
  AppContext app;
  MetroWindow watcher(app);
  std::printf("hook installed: %s\n", watcher.HooksInstalled() ? "yes" : "no");
  std::printf("pointer move:      %9.1f ns median per event (21 batches of %d)\n",
              MedianNs(WM_MOUSEMOVE, 21, perBatch), perBatch);
  std::printf("wheel:             %9.1f ns median per event (21 batches of %d)\n",
              MedianNs(WM_MOUSEWHEEL, 21, perBatch), perBatch);
  std::printf("left button up:    %9.1f ns median per event (21 batches of 50)\n",
              MedianNs(WM_LBUTTONUP, 21, 50));
  return 0;
}
