#pragma once
// Where the taskbar is, as the settings getters need it for the menu's minimum height. The
// shell utilities install the real answer; until then the taskbar is taken to be at the
// bottom of the primary monitor.
#include <windows.h>

namespace menuvo::ini {

enum TaskbarEdgeCode : int { kEdgeBottom = 1, kEdgeLeft = 2, kEdgeTop = 3, kEdgeRight = 4 };

struct TaskbarInfo {
  virtual ~TaskbarInfo() = default;
  // 1 bottom, 2 left, 3 top, 4 right.
  virtual int Edge() = 0;
  virtual RECT WorkArea() = 0;
};

// Installs the provider the getters ask (not owned; it must outlive its use). nullptr
// restores the built-in one.
void SetTaskbarInfo(TaskbarInfo* provider);
TaskbarInfo& CurrentTaskbarInfo();

}  // namespace menuvo::ini
