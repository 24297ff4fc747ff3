#include "controls/listview/search_list_setup.h"

namespace menuvo::controls {

std::array<std::wstring, kSearchGroupCount> DefaultSearchGroupCaptions() {
  return {L"Programs", L"Control Panel", L"Document", L"Pictures",
          L"Videos",   L"Music",         L"Files",    L"Internet"};
}

void ConfigureSearchList(TRdListView& list, const std::wstring& resourcesFolder,
                         const std::array<std::wstring, kSearchGroupCount>& captions) {
  list.OpenOwnerDraw = true;
  list.SetOpenGroupDraw(true);
  list.ShowToolTip = false;
  list.SetShowVertScroll(true);  // the system bar; the skinned ones stay hidden
  list.SetShowHorzScroll(false);
  list.SetColor(kColorWindow);
  TRdScrollBarImages bars = list.AllSkinVertScroll();
  bars.AutoArrow = false;
  bars.AutoHide = true;
  list.SetAllSkinVertScroll(bars);

  TkLVSkinItem& item = list.AllSkinItem;
  item.ItemLeftOffset = 15;
  item.ItemHoverColor = kColorDesktop;  // pictures only, no colour look
  item.ItemSelectColor = kColorDesktop;
  item.ItemPic_BgSelect = ui::Picture::FromFile(resourcesFolder + kSelectPictureFile);
  item.SetHoverPicture(ui::Picture::FromFile(resourcesFolder + kHoverPictureFile));

  TkLVSkinGroup& group = list.AllSkinGroup;
  group.GroupCanExpand = false;
  group.GroupLineHeight = 1;
  group.GroupLineStartColor = 15066597;  // RGB 229, 229, 229
  group.GroupLineEndColor = 15066597;
  group.GroupFont = ui::Font(L"Tahoma", 14, 8860190);
  list.Items().GroupCanExpand = false;

  if (list.Columns().empty()) {
    TkListColumn column;
    column.ColumnType = TListColumnType::ltNormalIconCaption;
    column.AutoSize = true;
    list.Columns().push_back(column);
  }
  TkListGroups& groups = list.Groups();
  for (int g = 0; g < kSearchGroupCount; ++g) {
    if (g < groups.Count())
      groups[g]->Header = captions[g];
    else
      groups.Add(captions[g]).GroupExpandBtnAlign = TkGroupBtnAlign::tkgNone;
  }
  list.SetItemHeight(23);  // also applies fonts, skins and columns
}

SearchListTextSize SearchListTextSizeFor(bool large) {
  return large ? SearchListTextSize{15, 17, 28} : SearchListTextSize{12, 14, 23};
}

void ApplySearchListTextSize(TRdListView& list, bool large) {
  const SearchListTextSize size = SearchListTextSizeFor(large);
  ui::Font font = list.GetFont();
  font.SetHeight(size.itemFont);
  list.SetFont(font);
  list.AllSkinGroup.GroupFont.SetHeight(size.groupFont);
  list.SetItemHeight(size.rowHeight);  // also applies fonts, skins and columns
}

}  // namespace menuvo::controls
