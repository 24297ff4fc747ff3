#pragma once
// What one opening of the menu keeps from the one before, because asking again costs a
// round trip to the shell or to the display server: the taskbar's edge while the taskbar
// window keeps its place and size, and the window region while the shape it was made for
// stays the same.
#include <windows.h>

#include <functional>

namespace menuvo::menu {

class TaskbarEdgeCache {
 public:
  // The edge of this taskbar; query (the appbar question) runs only when the window or its
  // rectangle differs from the last answer's, or when there is no window to compare.
  int Edge(HWND taskbar, const RECT& windowRect, const std::function<int()>& query);
  void Forget() { valid_ = false; }

 private:
  bool valid_ = false;
  HWND taskbar_ = nullptr;
  RECT rect_{};
  int edge_ = 1;
};

// The region last handed to the window: its style and client size.
class RegionCache {
 public:
  bool Matches(int style, int width, int height) const {
    return valid_ && style == style_ && width == width_ && height == height_;
  }
  void Remember(int style, int width, int height) {
    valid_ = true, style_ = style, width_ = width, height_ = height;
  }
  void Forget() { valid_ = false; }

 private:
  bool valid_ = false;
  int style_ = 0, width_ = 0, height_ = 0;
};

}  // namespace menuvo::menu
