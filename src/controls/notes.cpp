#include "controls/notes.h"

namespace menuvo::controls {

void TImageNote::SetImageIndex(int index) {
  if (Loading()) {
    imageIndex_ = index;
    return;
  }
  if (index >= 0 && index < items_.Count()) {
    imageIndex_ = index;
    SetPicture(items_[index].Picture);  // a copy: later changes of the item do not show
  } else if (index == -1) {
    imageIndex_ = -1;
    SetPicture(ui::Picture());
  }
}

void TImageNote::SetLocked(bool value) {
  locked_ = value;
  if (value) lockedBounds_ = BoundsRect();
}

void TLabelNote::SetTextIndex(int index) {
  if (Loading()) {
    textIndex_ = index;
    return;
  }
  if (index < 0 || index >= items_.Count()) return;
  textIndex_ = index;
  SetCaption(items_[index].Text);
}

}  // namespace menuvo::controls
