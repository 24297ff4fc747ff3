#pragma once
// Where the taskbar double sits: its edge, thickness and options, and the rectangles of
// the bar, its band and its own Start button, computed from the screen size.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace menuvo::companions {

enum class Edge { Bottom, Top, Left, Right };

struct TaskbarOptions {
  Edge edge = Edge::Bottom;
  int size = 40;  // thickness in pixels
  bool rtl = false;
  bool autoHide = false;
  bool startButton = false;
  bool heartbeat = true;
  // Plain: behaves as the shell's own taskbar (answers nothing, lays its band out again on
  // each layout pass, opens its start screen on the Windows key) for the real hook.
  bool plain = false;
};

// "--edge bottom|top|left|right --size N --rtl --autohide --start-button --no-heartbeat
// --plain".
// nullopt for an unknown edge or a size outside 8..400.
std::optional<TaskbarOptions> ParseTaskbarOptions(const std::vector<std::wstring>& args);

// Pixels of an auto-hidden bar left on screen, as Windows leaves them.
inline constexpr int kAutoHideVisible = 2;
// Room kept at the far end for the notification area.
inline constexpr int kTrayAreaLength = 120;
// The double's own Start button, when it has one.
inline constexpr int kOwnStartButtonLength = 48;

RECT TaskbarRect(const TaskbarOptions& options, int screenWidth, int screenHeight);
// Band and own Start button in the bar's client coordinates.
RECT BandRect(const TaskbarOptions& options, const RECT& taskbar);
RECT OwnStartButtonRect(const TaskbarOptions& options, const RECT& taskbar);
bool IsHorizontal(Edge edge);
// The appbar edge constant for the edge.
UINT AppBarEdge(Edge edge);

}  // namespace menuvo::companions
