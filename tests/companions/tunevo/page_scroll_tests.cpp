// Where a page taller than its view scrolls to.
#include <gtest/gtest.h>

#include "companions/tunevo/page_scroll.h"

namespace menuvo::tunevo {
namespace {

TEST(PageScroll, StaysWithinTheContent) {
  struct Case {
    int position, content, view, expected;
  } cases[] = {
      {0, 500, 800, 0},      // content shorter than the view: never scrolls
      {120, 500, 800, 0},    // a stale position on content that now fits
      {-40, 1000, 800, 0},   // above the top
      {150, 1000, 800, 150}, // inside
      {200, 1000, 800, 200}, // the bottom exactly
      {900, 1000, 800, 200}, // past the bottom
      {10, 800, 800, 0},     // as tall as the view
  };
  for (const Case& c : cases)
    EXPECT_EQ(ClampScroll(c.position, c.content, c.view), c.expected)
        << c.position << " in " << c.content << " viewed " << c.view;
}

TEST(PageScroll, MovesJustEnoughToShowAControl) {
  struct Case {
    int position, view, top, bottom, expected;
  } cases[] = {
      {100, 400, 150, 200, 100},  // in view: stays
      {100, 400, 100, 500, 100},  // filling the view exactly
      {100, 400, 450, 520, 120},  // below: its bottom at the view's bottom
      {100, 400, 40, 80, 40},     // above: its top at the view's top
      {100, 400, 90, 130, 90},    // cut at the top
      {0, 400, 300, 900, 300},    // taller than the view: its top shows
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScrollToShow(c.position, c.view, c.top, c.bottom), c.expected)
        << c.top << ".." << c.bottom << " from " << c.position;
}

}  // namespace
}  // namespace menuvo::tunevo
