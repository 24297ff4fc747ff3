#include "companions/tunevo/page_scroll.h"

#include <algorithm>

namespace menuvo::tunevo {

int LargestScroll(int contentHeight, int viewHeight) { return std::max(0, contentHeight - viewHeight); }

int ClampScroll(int position, int contentHeight, int viewHeight) {
  return std::clamp(position, 0, LargestScroll(contentHeight, viewHeight));
}

int ScrollToShow(int position, int viewHeight, int top, int bottom) {
  if (bottom > position + viewHeight) position = bottom - viewHeight;
  if (top < position) position = top;
  return position;
}

}  // namespace menuvo::tunevo
