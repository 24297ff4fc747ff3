#pragma once
// The program lists' rules as plain values: where a drawn row puts its icon and caption,
// which rows get the new-program colour, when a shortcut counts as broken, how the window
// grows and shrinks when a program is pinned or unpinned, and the order in which the All
// Programs view tries paths for an icon.
#include <windows.h>

#include <string>
#include <vector>

namespace menuvo::menu {

inline constexpr COLORREF kNewProgramColor = RGB(255, 228, 157);
inline constexpr COLORREF kSelectedRowColor = RGB(225, 225, 225);
inline constexpr int kAllProgramsRowHeight = 20;
inline constexpr wchar_t kEmptyFolderCaption[] = L"(None)";

// Icon and caption of a row the window draws itself, relative to the row's rectangle
// (offscreen: a bitmap of the row's size at 0, 0) or in the tree's client coordinates.
struct RowPlaces {
  POINT icon;
  POINT text;
};
// textLeft: the left edge of the platform's text rectangle (client coordinates).
RowPlaces SelectedRowPlaces(const RECT& row, int textLeft, int rowHeight, int iconHeight,
                            int textHeight, bool offscreen);
// The All Programs tree indents its icons by level.
RowPlaces ProgramTreeRowPlaces(const RECT& row, int level, int iconWidth, int iconHeight,
                               int textLeft, int textHeight, bool offscreen);

// The warm background of a new program (frequent list) or new folder (All Programs): only
// on a row in its plain state, with the setting on.
bool WantsNewItemColor(bool highlightNewly, UINT drawState, bool createdWithinDay);

// A row whose shortcut file (".lnk" anywhere in its lower-case name) points at nothing is
// offered for removal before it is launched.
bool AsksAboutMissingTarget(const std::wstring& fileName, bool targetExists);

// The caption needs the hint when it is wider than the room right of its text start.
bool CaptionNeedsHint(int textLeft, int textWidth, int rowRight);

// The window's height after the pinned list lost or gained a row (the window then stands
// where the placement rule puts a window of that height).
// frequentHeightBefore: the frequent list's height before the row went (h0).
int HeightAfterUnpin(int height, int frequentHeightBefore, int itemHeight, int pinnedRowsLeft);
// pinnedHeightAfter: the pinned tree's height after the fill (a).
int HeightAfterPin(int height, int itemHeight, int pinnedHeightAfter, int pinnedRows);

// A caption made into a file name in the Programs folder: characters a file name cannot
// hold (path separators among them) become "_", so a caption never names another folder;
// blank, dot-only or leading/trailing dots and blanks are trimmed; empty stays empty.
std::wstring ShortcutFileNameFor(const std::wstring& caption);

// The paths tried, in order, for a row's icon in the All Programs view: the shortcut's
// target first on 64-bit Windows, the shortcut itself first otherwise.
std::vector<std::wstring> IconCandidates(const std::wstring& path, const std::wstring& resolved,
                                         bool wow64);

// The drop on the pinned list swaps the dragged entry with the one under the pointer.
template <typename T>
bool SwapsPinned(const T* dragged, const T* target) {
  return dragged && target && dragged != target;
}

}  // namespace menuvo::menu
