#pragma once
// A rectangle of the hook component's decisions, in whatever coordinates the caller uses.

namespace menuvo::taskbar_hook {

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const Rect&) const = default;
};

}  // namespace menuvo::taskbar_hook
