#pragma once
// The pictures of a skinned scroll bar and the five switches that say how they are used.
// "Left" pictures are the first arrow button (the up button of a vertical bar).
#include "ui/picture.h"

namespace menuvo::controls {

struct TRdScrollBarImages {
  ui::Picture BtnLeft, BtnLeftHot, BtnRight, BtnRightHot;
  ui::Picture ScrollBgTop, ScrollBg, ScrollBgBottom;  // track: start cap, middle, end cap
  ui::Picture TrackTop, TrackTopHot, TrackCenter, TrackCenterHot, TrackBottom, TrackBottomHot;

  bool AllowArrow = true;  // the bar has arrow buttons
  bool AutoArrow = true;   // arrow buttons without pictures are left out
  bool AutoSize = true;    // thickness follows the pictures
  bool AutoHide = false;   // visible only while the bar can scroll
  bool AutoCenter = true;  // pictures thinner or thicker than the bar are centred across it

  // Drops the thirteen pictures, keeps the switches.
  void ClearPictures() {
    const TRdScrollBarImages defaults;
    TRdScrollBarImages keep = defaults;
    keep.AllowArrow = AllowArrow;
    keep.AutoArrow = AutoArrow;
    keep.AutoSize = AutoSize;
    keep.AutoHide = AutoHide;
    keep.AutoCenter = AutoCenter;
    *this = std::move(keep);
  }
};

}  // namespace menuvo::controls
