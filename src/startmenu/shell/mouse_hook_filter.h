#pragma once
// The first test of the start-screen watcher's low-level mouse hook, made for every mouse
// event of the whole desktop: only the clicks the watcher acts on go further; moves, wheel
// turns and the rest leave at once. Portable (no Windows headers), so it is measured natively.
#include <cstdint>

namespace menuvo::startmenu {

// The window-message numbers of the mouse events the watcher acts on.
inline constexpr std::uintptr_t kHookLeftButtonUp = 0x0202;
inline constexpr std::uintptr_t kHookLeftDoubleClick = 0x0203;
inline constexpr std::uintptr_t kHookRightButtonDown = 0x0204;
inline constexpr std::uintptr_t kHookRightButtonUp = 0x0205;
inline constexpr std::uintptr_t kHookRightDoubleClick = 0x0206;

// Whether the watcher looks at an event at all: a hook code of 0 or more, a watcher in place,
// and one of the five clicks above (0x0202 to 0x0206).
constexpr bool WatcherExamines(int code, std::uintptr_t message, bool watching) {
  return code >= 0 && watching && message - kHookLeftButtonUp <= kHookRightDoubleClick - kHookLeftButtonUp;
}

}  // namespace menuvo::startmenu
