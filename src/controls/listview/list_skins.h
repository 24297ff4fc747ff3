#pragma once
// The list's looks: the row skin, the group header skin and the column header skin, with
// the defaults a fresh list has.
#include <string>

#include "controls/design_rect.h"
#include "controls/listview/list_color.h"
#include "controls/listview/list_group.h"
#include "ui/font.h"
#include "ui/picture.h"

namespace menuvo::controls {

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
  ui::Picture ItemPic_BgNormal, ItemPic_BgNormal2, ItemPic_BgHover, ItemPic_BgSelect;
  TDesignRect ItemPic_BgOption;
  bool ItemPic_BgFillBlank = true;
  bool ItemPic_BgCrossMode = false;
  ui::Picture ItemPic_CheckBox, ItemPic_UnCheckBox;
  ui::Font LabelFont{L"Tahoma", 12, SystemColor(COLOR_WINDOWTEXT)};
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
  Color ComboBoxBorderColor = 15780518;
  ui::Picture ComboBoxBtnNormalImage, ComboBoxBtnHoverImage, ComboBoxBtnDownImage;
  ui::Picture ButtonNormalImage, ButtonHoverImage, ButtonDownImage, ButtonDisableImage;
  Color ButtonDisableColor = SystemColor(COLOR_GRAYTEXT);
  bool ButtonDownTextOffset = true;
  ui::Picture StarLight, StarGray, StarHalf;

  // Sets the hover picture; a tall picture with equal top and bottom edges and a different
  // middle switches cross mode on (rows then share their edge line).
  void SetHoverPicture(ui::Picture picture);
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
  // Expand button of an expanded (Up) and of a collapsed (Down) group: normal, hot, pressed.
  ui::Picture GroupUpImage, GroupUpHoverImage, GroupUpPressImage;
  ui::Picture GroupDownImage, GroupDownHoverImage, GroupDownPressImage;
  ui::Picture GroupPic_Bg, GroupPic_BgHover, GroupPic_BgSelect;
  TDesignRect GroupPic_BgOption;
  ui::Font GroupFont{L"Tahoma", 14, SystemColor(COLOR_WINDOWTEXT)};
};

// The column header. Pictures, where set, take the place of the drawn looks: the background
// of the gradient, the hover and press pictures of a cell's lighter and darker gradient, the
// dividing picture of the divider line, the checked and unchecked pictures of the row check
// box pictures (and of the system box).
struct TkLVSkinHeader {
  bool VertScrollBarCross = false;
  ui::Font HeaderFont{L"Tahoma", 12, SystemColor(COLOR_WINDOWTEXT)};
  Color GradientColorStart = 12632256;
  Color GradientColorStop = SystemColor(COLOR_BTNFACE);
  Color HeaderDividingColor = Rgb(255, 255, 255);  // none: no divider line
  ui::Picture HeaderHoverImage, HeaderPressImage, HeaderBackGround;
  ui::Picture HeaderChecked, HeaderUnChecked;
  ui::Picture HeaderDividingPic;
  int HeaderCheckboxLeftOffset = 5;  // the list's ColumnHearderCheckboxLeftOffset
  int HeaderLeftOffSet = 0;          // extra left inset of the captions
};

}  // namespace menuvo::controls
