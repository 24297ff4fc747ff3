#include "companions/taskbar/taskbar_layout.h"

#include <shellapi.h>

#include "companions/common/companion_app.h"

namespace menuvo::companions {

std::optional<TaskbarOptions> ParseTaskbarOptions(const std::vector<std::wstring>& args) {
  TaskbarOptions options;
  if (const auto edge = ArgValue(args, L"--edge")) {
    if (*edge == L"bottom") options.edge = Edge::Bottom;
    else if (*edge == L"top") options.edge = Edge::Top;
    else if (*edge == L"left") options.edge = Edge::Left;
    else if (*edge == L"right") options.edge = Edge::Right;
    else return std::nullopt;
  }
  if (const auto size = ArgValue(args, L"--size")) {
    wchar_t* end = nullptr;
    const long value = wcstol(size->c_str(), &end, 10);
    if (size->empty() || *end != L'\0' || value < 8 || value > 400) return std::nullopt;
    options.size = int(value);
  }
  options.rtl = HasArg(args, L"--rtl");
  options.autoHide = HasArg(args, L"--autohide");
  options.startButton = HasArg(args, L"--start-button");
  options.heartbeat = !HasArg(args, L"--no-heartbeat");
  options.plain = HasArg(args, L"--plain");
  return options;
}

bool IsHorizontal(Edge edge) { return edge == Edge::Bottom || edge == Edge::Top; }

RECT TaskbarRect(const TaskbarOptions& o, int width, int height) {
  const int s = o.size;
  // Auto-hidden, the bar lies beyond the edge but for a thin strip.
  const int shift = o.autoHide ? s - kAutoHideVisible : 0;
  switch (o.edge) {
    case Edge::Top: return RECT{0, -shift, width, s - shift};
    case Edge::Left: return RECT{-shift, 0, s - shift, height};
    case Edge::Right: return RECT{width - s + shift, 0, width + shift, height};
    case Edge::Bottom: break;
  }
  return RECT{0, height - s + shift, width, height + shift};
}

RECT OwnStartButtonRect(const TaskbarOptions& o, const RECT& taskbar) {
  if (!o.startButton) return RECT{0, 0, 0, 0};
  const int w = taskbar.right - taskbar.left, h = taskbar.bottom - taskbar.top;
  if (IsHorizontal(o.edge)) return RECT{0, 0, kOwnStartButtonLength, h};
  return RECT{0, 0, w, kOwnStartButtonLength};
}

RECT BandRect(const TaskbarOptions& o, const RECT& taskbar) {
  const int w = taskbar.right - taskbar.left, h = taskbar.bottom - taskbar.top;
  const int start = o.startButton ? kOwnStartButtonLength : 0;
  if (IsHorizontal(o.edge)) return RECT{start, 0, w - kTrayAreaLength, h};
  return RECT{0, start, w, h - kTrayAreaLength};
}

UINT AppBarEdge(Edge edge) {
  switch (edge) {
    case Edge::Top: return ABE_TOP;
    case Edge::Left: return ABE_LEFT;
    case Edge::Right: return ABE_RIGHT;
    case Edge::Bottom: break;
  }
  return ABE_BOTTOM;
}

}  // namespace menuvo::companions
