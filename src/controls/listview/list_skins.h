#pragma once
// The list's looks: the row skin, the group header skin and the column header skin, with
// the defaults a fresh list has.
#include <string>

#include "controls/listview/list_color.h"
#include "controls/listview/list_group.h"
#include "controls/listview/lv_picture.h"

namespace menuvo::controls {

// Nine-part margins; all zero means "stretch the whole picture".
struct TDesignRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Empty() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
};

struct FontSpec {
  std::wstring name = L"Tahoma";
  int height = 12;  // character height in pixels
  Color color = SystemColor(COLOR_WINDOWTEXT);
  bool bold = false;
  bool underline = false;
};

struct TkLVSkinItem {
  int ItemHeight = 26;
  int TextOffset = 10;
  int ItemLeftOffset = 0;
  int ItemCheckBoxLeftOffset = 10;
  int EditHeight = 20;
  int StarMaxCount = 5;
  std::wstring StarCaption;
  int ItemDrawStep = 0;
  Color ItemDrawStepColor = kColorDesktop;
  Color ItemHoverColor = 16777110;
  Color ItemSelectColor = 14333439;
  Color ItemGridColor = kColorNone;
  LvPicture ItemPic_BgNormal, ItemPic_BgNormal2, ItemPic_BgHover, ItemPic_BgSelect;
  TDesignRect ItemPic_BgOption;
  bool ItemPic_BgFillBlank = true;
  bool ItemPic_BgCrossMode = false;
  LvPicture ItemPic_CheckBox, ItemPic_UnCheckBox;
  FontSpec LabelFont;
  bool LabelFontParent = true;
  Color LabelHoverColor = 16711680;
  bool LabelHoverUnderline = false;
  TextAlign LabelAlignment = TextAlign::Left;
  int LabelLineHeight = 8;
  bool IconCommentWordBreak = false;
  Color ProgressStartColor = Rgb(255, 255, 255);
  Color ProgressCenterColor = 32768;
  Color ProgressEndColor = Rgb(255, 255, 255);
  Color ProgressBorderColor = 10551200;
  Color EditBorderColor = 15780518;
  Color ButtonDisableColor = SystemColor(COLOR_GRAYTEXT);

  // Sets the hover picture; a tall picture with equal top and bottom edges and a different
  // middle switches cross mode on (rows then share their edge line).
  void SetHoverPicture(LvPicture picture);
};

struct TkLVSkinGroup {
  bool GroupCanExpand = true;
  bool GroupClickExpand = false;
  int GroupLeftOffSet = 0;
  int GroupCheckboxLeftOffset = 5;
  int GroupLineHeight = 2;
  int GroupLineRightPer = 100;
  Color GroupLineStartColor = 1579032;
  Color GroupLineEndColor = 10526880;
  bool GroupLineColorVertical = true;
  LvPicture GroupPic_Bg, GroupPic_BgHover, GroupPic_BgSelect;
  TDesignRect GroupPic_BgOption;
  FontSpec GroupFont{L"Tahoma", 14, SystemColor(COLOR_WINDOWTEXT)};
};

struct TkLVSkinHeader {
  bool VertScrollBarCross = false;
  FontSpec HeaderFont;
  Color GradientColorStart = 12632256;
  Color GradientColorStop = SystemColor(COLOR_BTNFACE);
  Color HeaderDividingColor = Rgb(255, 255, 255);
  int HeaderCheckboxLeftOffset = 5;
  int HeaderLeftOffSet = 0;
};

// The COLORREF of a plain or system colour (sentinels give black).
COLORREF ToColorRef(Color color);

}  // namespace menuvo::controls
