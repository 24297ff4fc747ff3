/*
 * Holds the rules the shell helpers rely on: which screen edge a taskbar sits on, the Windows 8
 * release from a version text, accent colours from window-manager or registry values, comparisons
 * of local times in FILETIME ticks, path rewrites and tests, the exit flags for each kind, and the
 * four-part version text.
 */
#include "common/shell/shell_logic.h"

#include <shellapi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/text/text.h"
#include "common/win/files.h"

namespace menuvo::shell {

// Any edge value other than left, top and right maps to bottom.
int EdgeFromAppbarEdge(UINT appbarEdge) {
  switch (appbarEdge) {
    case ABE_LEFT: return kEdgeLeft;
    case ABE_TOP: return kEdgeTop;
    case ABE_RIGHT: return kEdgeRight;
    default: return kEdgeBottom;
  }
}

int EdgeFromRects(const RECT& bar, const RECT& monitor) {
  const LONG width = bar.right - bar.left;
  const LONG height = bar.bottom - bar.top;
  // An empty or inverted bar rectangle counts as bottom.
  if (width <= 0 || height <= 0) return kEdgeBottom;
  // Doubled coordinates keep the centres exact.
  if (width >= height) {
    const LONG barCentre = bar.top + bar.bottom;
    // A bar at least as wide as it is tall is top or bottom by its centre against the monitor's: a
    // bar spanning 0..40 on a monitor spanning 0..1080 gives 40 < 1080, so top.
    return barCentre < monitor.top + monitor.bottom ? kEdgeTop : kEdgeBottom;
  }
  const LONG barCentre = bar.left + bar.right;
  return barCentre < monitor.left + monitor.right ? kEdgeLeft : kEdgeRight;
}

// 6.2 gives 0 and 6.3 gives 1, while a blank text also gives 0 and any other version gives -1;
// only the first two parts count, so 6.3.9600 gives 1.
int WindowsReleaseFromVersion(std::wstring_view version) {
  if (text::TrimView(version).empty()) return 0;
  const size_t first = version.find(L'.');
  const std::wstring_view major = version.substr(0, first);
  std::wstring_view minor;
  if (first != std::wstring_view::npos) {
    minor = version.substr(first + 1);
    minor = minor.substr(0, minor.find(L'.'));
  }
  if (major != L"6") return -1;
  if (minor == L"2") return 0;
  if (minor == L"3") return 1;
  return -1;
}

COLORREF ShiftColor(COLORREF color, int delta) {
  const auto shift = [delta](int channel) { return std::clamp(channel + delta, 0, 255); };
  return RGB(shift(GetRValue(color)), shift(GetGValue(color)), shift(GetBValue(color)));
}

std::optional<COLORREF> AccentFromColorization(uint32_t argb) {
  const uint32_t alpha = argb >> 24;
  const int red = (argb >> 16) & 0xFF, green = (argb >> 8) & 0xFF, blue = argb & 0xFF;
  // A zero alpha with a non-black colour is taken as unusable, and GetSystemAccentColor then falls
  // back to the registry.
  if (alpha == 0 && (red | green | blue) != 0) return std::nullopt;
  const int limited = std::min<int>(int(alpha), 230);
  // The lower the alpha, the more each channel is raised, by up to 230: alpha 200 adds 30, and
  // alpha 230 or more adds nothing.
  return ShiftColor(RGB(red, green, blue), 230 - limited);
}

COLORREF AccentFromRegistry(uint32_t color, uint32_t balance) {
  balance = std::min<uint32_t>(balance, 100);
  // nearbyint rounds halves to even in the default rounding mode.
  const int alpha = std::min(255, int(std::nearbyint(balance / 100.0 * 255.0)));
  const int red = (color >> 16) & 0xFF, green = (color >> 8) & 0xFF, blue = color & 0xFF;
  return ShiftColor(RGB(red, green, blue), 230 - std::min(alpha, 230));
}

bool WithinDay(LocalTime a, LocalTime now) {
  // Distance in either direction counts, so a time slightly in the future is also within a day.
  const int64_t difference = a > now ? a - now : now - a;
  return difference < kTicksPerDay;
}

LocalTime TruncateToTwoSeconds(LocalTime time) {
  // Drops the remainder below a two-second step, so a time 5 seconds past a step boundary becomes
  // 4.
  return time - time % (2 * kTicksPerSecond);
}

std::wstring ReplaceProgramFilesX86(std::wstring_view path) {
  static constexpr std::wstring_view kFrom = L"Program Files (x86)";
  static constexpr std::wstring_view kTo = L"Program Files";
  std::wstring result;
  size_t start = 0;
  // Each search resumes after the replaced text, so every occurrence is replaced and the inserted
  // text is never scanned again.
  for (size_t hit; (hit = path.find(kFrom, start)) != std::wstring_view::npos;
       start = hit + kFrom.size()) {
    result.append(path.substr(start, hit - start)).append(kTo);
  }
  result.append(path.substr(start));
  return result;
}

bool IsShortcutPath(std::wstring_view path) {
  return text::ToUpper(win::ExtractFileExt(path)) == L".LNK";
}

std::optional<ExitRequest> ExitRequestFor(int kind) {
  switch (kind) {
    // Only kind 1 adds EWX_FORCE; kind 4 is a plain reboot and kind 2 a log-off, and kinds 2 and 3
    // pass reason 0 where the others pass 65535.
    case 1: return ExitRequest{EWX_SHUTDOWN | EWX_FORCE | EWX_POWEROFF | EWX_FORCEIFHUNG, 65535};
    case 2: return ExitRequest{EWX_LOGOFF, 0};
    case 3: return ExitRequest{EWX_SHUTDOWN | EWX_POWEROFF, 0};
    case 4: return ExitRequest{EWX_REBOOT, 65535};
    case 5: return ExitRequest{EWX_SHUTDOWN | EWX_POWEROFF, 65535};
    case 6: return ExitRequest{EWX_SHUTDOWN | EWX_POWEROFF | EWX_FORCEIFHUNG, 65535};
    default: return std::nullopt;
  }
}

std::wstring FormatVersionNumbers(DWORD ms, DWORD ls) {
  wchar_t buffer[64];
  swprintf(buffer, std::size(buffer), L"%d.%d.%d.%d", int(HIWORD(ms)), int(LOWORD(ms)),
           int(HIWORD(ls)), int(LOWORD(ls)));
  return buffer;
}

}  // namespace menuvo::shell
