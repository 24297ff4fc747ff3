/*
 * Answers taskbar questions through whichever provider SetTaskbarInfo installed, and otherwise
 * through a built-in one that reports the bottom edge and the primary monitor's work area.
 */
#include "common/ini/taskbar_info.h"

#include <atomic>

namespace menuvo::ini {

namespace {

class PrimaryMonitorTaskbar : public TaskbarInfo {
 public:
  int Edge() override { return kEdgeBottom; }
  RECT WorkArea() override {
    RECT area{};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0))
      area = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return area;
  }
};

PrimaryMonitorTaskbar builtIn;
std::atomic<TaskbarInfo*> installed{nullptr};

}  // namespace

void SetTaskbarInfo(TaskbarInfo* provider) { installed.store(provider); }

TaskbarInfo& CurrentTaskbarInfo() {
  TaskbarInfo* provider = installed.load();
  return provider ? *provider : builtIn;
}

}  // namespace menuvo::ini
