#pragma once
// The start menu's result list configuration: 23-pixel rows, icon-and-caption cells, eight
// groups opened by header rows with a thin grey line, and picture-only hover and selection.
#include <array>
#include <string>

#include "controls/listview/rd_list_view.h"

namespace menuvo::controls {

inline constexpr int kSearchGroupCount = 8;
inline constexpr wchar_t kHoverPictureFile[] = L"ListItemHover.png";
inline constexpr wchar_t kSelectPictureFile[] = L"ListItemSelect.png";

// Group captions in their fixed order (the search sets them from the language file).
std::array<std::wstring, kSearchGroupCount> DefaultSearchGroupCaptions();

// resourcesFolder ends with a backslash ("...\Resources\"). Creates the groups when the list
// has none, else renames them.
void ConfigureSearchList(TRdListView& list, const std::wstring& resourcesFolder,
                         const std::array<std::wstring, kSearchGroupCount>& captions = DefaultSearchGroupCaptions());

// Text sizes of the result list: item text 12 and group headers 14 pixels in 23-pixel rows;
// with large text 15 and 17 in 28-pixel rows (room for the taller text).
struct SearchListTextSize {
  int itemFont, groupFont, rowHeight;
};
SearchListTextSize SearchListTextSizeFor(bool large);
void ApplySearchListTextSize(TRdListView& list, bool large);

}  // namespace menuvo::controls
