#include "taskbar_geometry.h"

#include <algorithm>
#include <cstdlib>

#include "common/shell/shell_logic.h"

namespace menuvo::startmenu {

namespace {

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }
bool Horizontal(int edge) { return edge != shell::kEdgeLeft && edge != shell::kEdgeRight; }

// A taskbar is hidden off an edge when it reaches at most 3 pixels past it.
constexpr int kHiddenSlack = 3;

long long OverlapArea(const RECT& a, const RECT& b) {
  const long long w = std::min(a.right, b.right) - std::max(a.left, b.left);
  const long long h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return w > 0 && h > 0 ? w * h : 0;
}

// Squared distance from the rectangle to the centre of another (0 when the centre lies in it):
// a taskbar hidden beside two monitors belongs to the one its middle is closest to.
long long GapSquared(const RECT& monitor, const RECT& taskbar) {
  const long long cx = (static_cast<long long>(taskbar.left) + taskbar.right) / 2;
  const long long cy = (static_cast<long long>(taskbar.top) + taskbar.bottom) / 2;
  const long long dx = std::max({0LL, monitor.left - cx, cx - monitor.right});
  const long long dy = std::max({0LL, monitor.top - cy, cy - monitor.bottom});
  return dx * dx + dy * dy;
}

}  // namespace

std::optional<RECT> MonitorNearestTaskbar(const std::vector<MonitorArea>& monitors, const RECT& taskbar) {
  const MonitorArea* best = nullptr;
  long long bestOverlap = 0, bestGap = 0;
  for (const MonitorArea& m : monitors) {
    const long long overlap = OverlapArea(m.rect, taskbar);
    const long long gap = GapSquared(m.rect, taskbar);
    const bool better = !best || overlap > bestOverlap ||
                        (overlap == bestOverlap && (gap < bestGap || (gap == bestGap && m.primary && !best->primary)));
    if (better) {
      best = &m;
      bestOverlap = overlap;
      bestGap = gap;
    }
  }
  if (!best) return std::nullopt;
  return best->rect;
}

POINT ButtonPosition(const TaskbarLayout& layout, SIZE button) {
  const RECT& t = layout.taskbar;
  const RECT& m = layout.monitor;
  POINT p{};
  switch (layout.edge) {
    case shell::kEdgeLeft:
      p = {t.left + (Width(t) - button.cx) / 2, t.top};
      if (t.right <= kHiddenSlack) {
        p.x = t.right - 1 - button.cx;
      } else if (p.x + button.cx > t.right) {
        p.x += p.x + button.cx - t.right;
      }
      break;
    case shell::kEdgeRight:
      p = {t.left + (Width(t) - button.cx) / 2, t.top};
      if (t.left - m.right >= -kHiddenSlack) {
        p.x = t.left + 1;
      } else if (p.x + button.cx > t.right) {
        p.x -= p.x + button.cx - t.right;
      }
      break;
    case shell::kEdgeTop:
      p = {layout.rtl ? t.right - button.cx : t.left, t.top + (Height(t) - button.cy) / 2};
      if (t.bottom <= kHiddenSlack) {
        p.y = t.bottom - 1 - button.cy;
      } else if (p.y + button.cy > t.bottom) {
        p.y += p.y + button.cy - t.bottom;
      }
      break;
    default:  // bottom
      p = {layout.rtl ? t.right - button.cx : t.left, t.top + (Height(t) - button.cy) / 2};
      if (t.top - m.bottom >= -kHiddenSlack) {
        p.y = t.top + 1;
      } else if (p.y + button.cy > t.bottom) {
        p.y -= p.y + button.cy - t.bottom;
      }
      break;
  }
  return p;
}

int ButtonPictureOffset(int edge, int bandHeight) {
  if (edge == shell::kEdgeBottom && bandHeight >= 35 && bandHeight <= 39)
    return (kButtonHeight - bandHeight) / 2;
  return 0;
}

std::optional<BandPlacement> BandMoveForButton(int edge, bool rtl, const RECT& taskbar,
                                               const RECT& band) {
  if (Horizontal(edge)) {
    // Right to left, the taskbar starts at its right end and its client x counts from there.
    const int bandStart = rtl ? taskbar.right - band.right : band.left - taskbar.left;
    const int bandEnd = rtl ? taskbar.right - band.left : band.right - taskbar.left;
    if (std::abs(bandStart) >= kButtonWidth) return std::nullopt;
    return BandPlacement{kButtonWidth, 0, bandEnd - kButtonWidth, Height(band)};
  }
  const int d = std::abs(taskbar.top - band.top);
  if (d >= kButtonHeight) return std::nullopt;
  // Below the button; the height reaches at least the band's former bottom edge and the
  // taskbar clips the rest.
  const int top = band.top - taskbar.top;
  return BandPlacement{0, top + kButtonHeight - d, Width(band), band.bottom - taskbar.top};
}

BandPlacement BandRestore(int edge, const RECT& taskbar, const RECT& band) {
  constexpr int kReturn = 43;  // what the taskbar's own layout gives back without a button
  if (Horizontal(edge)) return BandPlacement{11, 0, Width(band) + kReturn, Height(band)};
  return BandPlacement{0, band.top - taskbar.top - kReturn, Width(band), Height(band) + kReturn};
}

}  // namespace menuvo::startmenu
