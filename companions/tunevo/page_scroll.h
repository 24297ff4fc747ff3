#pragma once
// Where a page that is taller than its view is scrolled to: kept within its content, and
// moved just enough to bring a control into view.

namespace menuvo::tunevo {

// The farthest a page can scroll: its content's height less the view's (never below 0).
int LargestScroll(int contentHeight, int viewHeight);
// position kept within 0 .. LargestScroll.
int ClampScroll(int position, int contentHeight, int viewHeight);
// The position that shows content from top to bottom, moving as little as it can; a control
// taller than the view shows its top.
int ScrollToShow(int position, int viewHeight, int top, int bottom);

}  // namespace menuvo::tunevo
