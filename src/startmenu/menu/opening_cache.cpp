#include "startmenu/menu/opening_cache.h"

namespace menuvo::menu {

int TaskbarEdgeCache::Edge(HWND taskbar, const RECT& windowRect,
                           const std::function<int()>& query) {
  if (!taskbar) {
    valid_ = false;
    return query();
  }
  if (valid_ && taskbar == taskbar_ && EqualRect(&windowRect, &rect_)) return edge_;
  edge_ = query();
  taskbar_ = taskbar;
  rect_ = windowRect;
  valid_ = true;
  return edge_;
}

}  // namespace menuvo::menu
