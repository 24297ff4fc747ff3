#include "controls/listview/row_layout.h"

#include <algorithm>

namespace menuvo::controls {

RowBackground RowBackgroundFor(const TkLVSkinItem& skin, Color listColor, int row, Color itemColor) {
  const int s = skin.ItemDrawStep;
  const bool ordinary = (s >= 0 && row % (s + 1) == 0) || (s < 0 && row % s != 0);
  RowBackground out{listColor, &skin.ItemPic_BgNormal, false};
  if (!ordinary) {
    out.striped = true;
    out.picture = &skin.ItemPic_BgNormal2;
    if (skin.ItemDrawStepColor == kColorDesktop)
      out.color = Lighten(ToColorRef(listColor), 60);
    else if (skin.ItemDrawStepColor == kColorNone)
      out.color = listColor;
    else
      out.color = skin.ItemDrawStepColor;
  }
  if (itemColor != 1 && itemColor != kColorNone && itemColor != kColorDefault && itemColor != kColorDesktop)
    out.color = itemColor;
  return out;
}

std::vector<CellLine> SplitCellLines(std::wstring_view text, TListColumnType type) {
  std::vector<std::wstring_view> parts;
  for (;;) {
    const size_t at = text.find(L"\r\r");
    parts.push_back(text.substr(0, at));
    if (at == std::wstring_view::npos) break;
    text.remove_prefix(at + 2);
  }
  std::vector<CellLine> lines;
  for (size_t i = 0; i < parts.size(); ++i) {
    std::wstring_view part = parts[i];
    CellLine line;
    if (part.starts_with(L"//")) {
      part.remove_prefix(2);
    } else if (part.starts_with(L"@@")) {
      part.remove_prefix(2);
      line.label = true;
    } else {
      line.label = (i == 0 && parts.size() > 1) ||
                   (parts.size() == 1 && type == TListColumnType::ltIconCaption);
    }
    line.text = part;
    lines.push_back(std::move(line));
  }
  return lines;
}

LineSpan GroupLineSpan(const TkLVSkinGroup& skin, const RECT& row, int textRight, int rightReserve) {
  LineSpan out;
  const int from = textRight + 15;
  const int to = row.right - 15 - rightReserve;
  const int width = (to - from) * std::clamp(skin.GroupLineRightPer, 0, 100) / 100;
  out.left = from + 1;
  out.right = from + width;
  const int rowHeight = row.bottom - row.top;
  out.height = skin.GroupLineHeight;
  out.top = row.top + (rowHeight - skin.GroupLineHeight) / 2 + 1;
  return out;
}

}  // namespace menuvo::controls
