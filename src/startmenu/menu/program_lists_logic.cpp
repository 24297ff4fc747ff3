#include "startmenu/menu/program_lists_logic.h"

#include <commctrl.h>

#include <string_view>

#include "common/text/text.h"

namespace menuvo::menu {

RowPlaces SelectedRowPlaces(const RECT& row, int textLeft, int rowHeight, int iconHeight,
                            int textHeight, bool offscreen) {
  const int originX = offscreen ? 0 : row.left, originY = offscreen ? 0 : row.top;
  RowPlaces p;
  p.icon = POINT{originX + 3, originY + (rowHeight - iconHeight) / 2};
  p.text = POINT{textLeft - row.left + originX + 2, originY + (rowHeight - textHeight) / 2};
  return p;
}

RowPlaces ProgramTreeRowPlaces(const RECT& row, int level, int iconWidth, int iconHeight,
                               int textLeft, int textHeight, bool offscreen) {
  RowPlaces p = SelectedRowPlaces(row, textLeft, kAllProgramsRowHeight, iconHeight, textHeight,
                                  offscreen);
  p.icon.x += level * (iconWidth + 3);
  return p;
}

bool WantsNewItemColor(bool highlightNewly, UINT drawState, bool createdWithinDay) {
  const UINT marks = CDIS_SELECTED | CDIS_FOCUS | CDIS_HOT | CDIS_MARKED | CDIS_CHECKED |
                     CDIS_GRAYED | CDIS_DISABLED | CDIS_INDETERMINATE;
  return highlightNewly && (drawState & marks) == 0 && createdWithinDay;
}

bool AsksAboutMissingTarget(const std::wstring& fileName, bool targetExists) {
  return !targetExists && text::ToLower(fileName).find(L".lnk") != std::wstring::npos;
}

bool CaptionNeedsHint(int textLeft, int textWidth, int rowRight) {
  return textLeft + textWidth > rowRight;
}

int HeightAfterUnpin(int height, int frequentHeightBefore, int itemHeight, int pinnedRowsLeft) {
  if (frequentHeightBefore < itemHeight) height += 10;
  if (pinnedRowsLeft == 0) height -= 10;
  return height;
}

int HeightAfterPin(int height, int itemHeight, int pinnedHeightAfter, int pinnedRows) {
  if (itemHeight >= height - pinnedHeightAfter - 100) height -= 10;
  if (pinnedRows == 1) height += 10;
  return height;
}

std::wstring ShortcutFileNameFor(const std::wstring& caption) {
  std::wstring name;
  for (wchar_t ch : caption)
    name += (ch < 32 || std::wstring_view(L"\\/:*?\"<>|").find(ch) != std::wstring_view::npos) ? L'_' : ch;
  const size_t first = name.find_first_not_of(L" .");
  if (first == std::wstring::npos) return {};
  const size_t last = name.find_last_not_of(L" .");
  return name.substr(first, last - first + 1);
}

std::vector<std::wstring> IconCandidates(const std::wstring& path, const std::wstring& resolved,
                                         bool wow64) {
  const std::wstring& target = resolved.empty() ? path : resolved;
  if (wow64) return {target, path};
  return {path, target};
}

}  // namespace menuvo::menu
