// The search box's rules: the placeholder typed in is an empty search, the power caption's
// colour, and the "See more results" address.
#include <gtest/gtest.h>

#include "startmenu/menu/search_box_logic.h"

namespace menuvo::menu {
namespace {

TEST(SearchBox, PlaceholderAndBlankTextAskForNoSearch) {
  const std::wstring placeholder = L"Search programs and files";
  struct Case {
    const wchar_t* text;
    bool placeholder, search;
  } cases[] = {
      {L"Search programs and files", true, false},
      {L"  search PROGRAMS and files ", true, false},  // typed in by hand
      {L"", false, false},
      {L"   ", false, false},
      {L"note", false, true},
      {L"Search programs", false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsPlaceholderText(c.text, placeholder), c.placeholder) << c.text;
    EXPECT_EQ(WantsSearchView(c.text, placeholder), c.search) << c.text;
  }
}

TEST(SearchBox, PowerCaptionIsBlackOnlyInTheSearchView) {
  EXPECT_EQ(PowerCaptionColor(true, RGB(255, 255, 255)), RGB(0, 0, 0));
  EXPECT_EQ(PowerCaptionColor(false, RGB(255, 255, 255)), RGB(255, 255, 255));
  EXPECT_EQ(PowerCaptionColor(false, RGB(10, 20, 30)), RGB(10, 20, 30));
}

TEST(SearchBox, MoreResultsAddressKeepsTheTypedTextInsideTheQuery) {
  const std::wstring tail = L"&crumb=location:%3A%3A{20D04FE0-3AEA-1069-A2D8-08002B30309D}";
  EXPECT_EQ(MoreResultsAddress(L"notes"), L"search:query=notes" + tail);
  EXPECT_EQ(MoreResultsAddress(L"a b"), L"search:query=a%20b" + tail);
  // An ampersand cannot start a parameter of its own.
  EXPECT_EQ(MoreResultsAddress(L"x&crumb=location:C:\\"),
            L"search:query=x%26crumb%3Dlocation%3AC%3A%5C" + tail);
  EXPECT_EQ(MoreResultsAddress(L"\u00e9"), L"search:query=%C3%A9" + tail);
}

}  // namespace
}  // namespace menuvo::menu
