/*
 * Tests the check list box in two parts. First come the helpers that place the tick box within a
 * row and shorten a long path to a width. Then a live owner-drawn list box is checked: its clicks,
 * Space key, caption changes and painting must keep the wrapper's items and the window in step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text/text.h"
#include "test_support.h"
#include "ui/bitmap32.h"
#include "ui/check_list_box.h"
#include "ui/font.h"
#include "ui/form.h"

namespace menuvo::ui {
namespace {

TEST(CheckMark, BoxSitsAtTheLeftMiddleAndItsColumnHits) {
  const RECT item{0, 20, 100, 40};
  // For the row from 20 to 40, the 13 by 13 box starts 2 pixels in and spans 23 to 36.
  EXPECT_EQ(CheckMarkRect(item), (RECT{2, 23, 15, 36}));
  struct Case {
    POINT p;
    bool hits;
  } cases[] = {
      {{2, 25}, true},   {{14, 35}, true}, {{0, 20}, true},    // on the box and the gap before it
      {{16, 30}, true},                                        // the gap after it
      {{17, 30}, false}, {{60, 30}, false},                    // the caption
      {{5, 19}, false},  {{5, 40}, false},                     // rows above and below
  };
  // Hits cover x from 0 to 16 within the row's own y range, whose bottom of 40 is excluded.
  for (const Case& c : cases) EXPECT_EQ(HitsCheckMark(item, c.p), c.hits) << c.p.x << "," << c.p.y;
}

// A long path gives up its middle, never its drive or its last folder; one that fits stays
// whole.
TEST(FitPath, KeepsTheStartAndTheLastNameOfALongPath) {
  Font font(L"Tahoma", 11);
  Bitmap32 surface(10, 10);
  HDC dc = surface.Dc();
  ::SelectObject(dc, font.Handle());
  // Measures text with the font selected into the memory DC, the same DC that FitPath measures
  // with.
  auto width = [&](const std::wstring& text) {
    SIZE size{};
    ::GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
    return int(size.cx);
  };
  const std::wstring shortPath = L"D:\\Music";
  const std::wstring longPath =
      L"C:\\Users\\Public\\Documents\\Projects of the year\\Quarterly reports\\Final";
  EXPECT_EQ(FitPath(dc, shortPath, 150), shortPath);
  // A path exactly as wide as the limit is kept whole, so the limit itself counts as fitting.
  EXPECT_EQ(FitPath(dc, longPath, width(longPath)), longPath);

  // The shortened path must fit in 150 pixels, start with the drive, contain the ellipsis and end
  // with the last folder.
  const std::wstring fitted = FitPath(dc, longPath, 150);
  EXPECT_NE(fitted, longPath);
  EXPECT_LE(width(fitted), 150) << text::WideToUtf8(fitted);
  EXPECT_EQ(fitted.rfind(L"C:\\", 0), 0u) << text::WideToUtf8(fitted);
  EXPECT_NE(fitted.find(L"..."), std::wstring::npos) << text::WideToUtf8(fitted);
  EXPECT_TRUE(fitted.ends_with(L"\\Final")) << text::WideToUtf8(fitted);
}

class CheckList : public ::testing::Test {
 protected:
  // Three items are added, with only the second ticked. The form's handle is created last, so
  // items added before it must reach the window.
  void SetUp() override {
    form_.SetBounds(100, 100, 300, 200);
    list_ = MakeNamed<CheckListBox>(&form_, L"list");
    list_->SetBounds(10, 10, 200, 150);
    list_->SetParent(&form_);
    list_->Add(L"first");
    list_->Add(L"second", true);
    list_->Add(L"third");
    list_->OnClickCheck = [this](CheckListBox&, int index) { clicks_.push_back(index); };
    ASSERT_TRUE(form_.Handle());
    h_ = list_->Handle();
    ASSERT_TRUE(h_);
  }
  std::vector<bool> Ticks() const {
    std::vector<bool> ticks;
    for (int i = 0; i < list_->Count(); ++i) ticks.push_back(list_->Item(i).checked);
    return ticks;
  }
  // Presses x pixels from the row's left at its vertical middle. An x below 17 lands in the tick
  // column.
  void Press(int index, int x) {
    RECT r = list_->ItemRect(index);
    LPARAM at = MAKELPARAM(r.left + x, (r.top + r.bottom) / 2);
    ::SendMessageW(h_, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(h_, WM_LBUTTONUP, 0, at);
  }
  Form form_;
  CheckListBox* list_ = nullptr;
  HWND h_ = nullptr;
  std::vector<int> clicks_;
};

TEST_F(CheckList, ItemsReachTheOwnerDrawnListBox) {
  EXPECT_EQ(::SendMessageW(h_, LB_GETCOUNT, 0, 0), 3);
  DWORD style = DWORD(::GetWindowLongW(h_, GWL_STYLE));
  EXPECT_TRUE(style & LBS_OWNERDRAWFIXED);
  wchar_t text[32] = {};
  ::SendMessageW(h_, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, L"second");
  // The tick box is 13 pixels tall, so the row must be taller than that.
  EXPECT_GT(list_->ItemRect(1).bottom - list_->ItemRect(1).top, 13);  // room for the tick box
}

TEST_F(CheckList, ClickOnTheBoxTogglesAndOnTheCaptionOnlySelects) {
  // x = 5 and x = 8 fall in the tick column and toggle, while x = 80 only selects. OnClickCheck
  // reports an index only for toggles.
  Press(0, 5);
  EXPECT_EQ(Ticks(), (std::vector<bool>{true, true, false}));
  Press(1, 8);
  EXPECT_EQ(Ticks(), (std::vector<bool>{true, false, false}));
  Press(2, 80);  // the caption
  EXPECT_EQ(Ticks(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(list_->ItemIndex(), 2);
  EXPECT_EQ(clicks_, (std::vector<int>{0, 1}));
}

TEST_F(CheckList, SpaceTogglesTheSelectedItemUnlessAKeyHandlerEatsIt) {
  // Space toggles the selected item and reports it through OnClickCheck.
  list_->SetItemIndex(2);
  ::SendMessageW(h_, WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(Ticks(), (std::vector<bool>{false, true, true}));
  // Zeroing the key in OnKeyDown stops the toggle.
  list_->OnKeyDown = [](Control&, WORD& key, ShiftState) { key = 0; };
  ::SendMessageW(h_, WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(Ticks(), (std::vector<bool>{false, true, true}));
  list_->OnKeyDown = nullptr;
  list_->SetItemIndex(-1);
  ::SendMessageW(h_, WM_KEYDOWN, VK_SPACE, 0);  // nothing selected: nothing to toggle
  EXPECT_EQ(Ticks(), (std::vector<bool>{false, true, true}));
  EXPECT_EQ(clicks_, (std::vector<int>{2}));
}

TEST_F(CheckList, NewCaptionKeepsTicksAndSelection) {
  list_->SetItemIndex(1);
  list_->SetItemCaption(1, L"zweite");
  list_->SetItemCaption(7, L"out of range");  // ignored
  EXPECT_EQ(list_->Item(1).caption, L"zweite");
  EXPECT_EQ(Ticks(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(list_->ItemIndex(), 1);
  wchar_t text[32] = {};
  ::SendMessageW(h_, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, L"zweite");
}

TEST_F(CheckList, TheTickIsDrawnInTheBox) {
  // The list box paints into a memory bitmap; a ticked box has dark pixels inside it, an
  // empty one does not.
  Bitmap32 shot(list_->ClientRect().right, list_->ClientRect().bottom);
  ::SendMessageW(h_, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(shot.Dc()), PRF_CLIENT);
  ::GdiFlush();
  auto darkInside = [&](int index) {
    RECT box = CheckMarkRect(list_->ItemRect(index));
    int dark = 0;
    // The 3 pixel inset leaves the box's frame out of the count, so only the tick's pixels count
    // as dark.
    for (int y = box.top + 3; y < box.bottom - 3; ++y)
      for (int x = box.left + 3; x < box.right - 3; ++x)
        if (testing::Red(shot.Pixel(x, y)) < 100) ++dark;
    return dark;
  };
  EXPECT_EQ(darkInside(0), 0);
  EXPECT_GT(darkInside(1), 3);
}

// A list of paths shows a long one by its start and its end.
TEST_F(CheckList, APathTooLongForItsRowIsDrawnWithItsMiddleLeftOut) {
  list_->SetPathCaptions(true);
  list_->Add(L"C:\\Users\\Public\\Documents\\Projects of the year\\Quarterly reports\\Final", true);
  form_.Show();
  testing::PumpFor(200);
  EXPECT_TRUE(testing::SaveScreenshot(form_.Handle(), L"check_list_long_path"));
  // The caption ends before the row does: nothing is cut off at the right edge.
  Bitmap32 shot(list_->ClientRect().right, list_->ClientRect().bottom);
  ::SendMessageW(h_, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(shot.Dc()), PRF_CLIENT);
  ::GdiFlush();
  // Row 3 holds the added path. Its last three pixel columns must hold no dark pixel, so the
  // caption was shortened rather than clipped.
  const RECT row = list_->ItemRect(3);
  int inkAtTheEdge = 0;
  for (int y = row.top; y < row.bottom; ++y)
    for (int x = row.right - 3; x < row.right; ++x) inkAtTheEdge += testing::Red(shot.Pixel(x, y)) < 128;
  EXPECT_EQ(inkAtTheEdge, 0);
}

}  // namespace
}  // namespace menuvo::ui
