/*
 * Tests flat speed buttons and the tool bar on a shown form. Speed adds a named button to the form
 * in a group and logs its name on each click. Click sends a mouse move, press and release to the
 * form's window at a point inside the button, so the button is reached by position through the
 * form. Downs collects Down() of several buttons in order. The tests cover group exclusivity,
 * AllowAllUp, the sunken drawing read back from a rendered bitmap, and the tool bar's
 * left-to-right layout as captions change and buttons hide.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"
#include "ui/form.h"
#include "ui/tool_bar.h"

namespace menuvo::ui {
namespace {

class FlatButtons : public ::testing::Test {
 protected:
  void SetUp() override {
    form_.SetBounds(100, 100, 300, 120);
    form_.SetColor(RGB(200, 200, 200));
    ASSERT_TRUE(form_.Handle());
  }
  SpeedButton* Speed(const wchar_t* name, int left, int group) {
    auto* b = MakeNamed<SpeedButton>(&form_, name);
    b->SetBounds(left, 10, 40, 24);
    b->SetGroupIndex(group);
    b->SetParent(&form_);
    b->OnClick = [this, name](Control&) { log_.push_back(name); };
    return b;
  }
  void Click(const Control& c) {
    // Five pixels in from the button's top left, in the form's client coordinates.
    LPARAM at = MAKELPARAM(c.Left() + 5, c.Top() + 5);
    ::SendMessageW(form_.Handle(), WM_MOUSEMOVE, 0, at);
    ::SendMessageW(form_.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(form_.Handle(), WM_LBUTTONUP, 0, at);
  }
  static std::vector<bool> Downs(std::initializer_list<const FlatButton*> buttons) {
    std::vector<bool> out;
    for (const FlatButton* b : buttons) out.push_back(b->Down());
    return out;
  }
  Form form_;
  std::vector<std::wstring> log_;
};

TEST_F(FlatButtons, OneGroupIsMutuallyExclusiveAndOthersAreNotTouched) {
  SpeedButton* a = Speed(L"a", 10, 1);
  SpeedButton* b = Speed(L"b", 60, 1);
  SpeedButton* other = Speed(L"other", 110, 2);
  SpeedButton* plain = Speed(L"plain", 160, 0);
  other->SetDown(true);

  Click(*a);
  EXPECT_EQ(Downs({a, b, other, plain}), (std::vector<bool>{true, false, true, false}));
  Click(*b);
  EXPECT_EQ(Downs({a, b, other, plain}), (std::vector<bool>{false, true, true, false}));
  Click(*b);  // the group's one down button stays down
  EXPECT_TRUE(b->Down());
  Click(*plain);  // group 0: a plain push button
  EXPECT_FALSE(plain->Down());
  // Group 0 buttons refuse SetDown(true) as well as clicks.
  plain->SetDown(true);
  EXPECT_FALSE(plain->Down());
  // "b" appears twice: clicking the down button still fires OnClick even though its state does not
  // change.
  EXPECT_EQ(log_, (std::vector<std::wstring>{L"a", L"b", L"b", L"plain"}));
}

TEST_F(FlatButtons, AllowAllUpLetsTheDownButtonGoUp) {
  SpeedButton* a = Speed(L"a", 10, 3);
  SpeedButton* b = Speed(L"b", 60, 3);
  a->SetAllowAllUp(true);
  b->SetAllowAllUp(true);
  Click(*a);
  Click(*a);
  EXPECT_EQ(Downs({a, b}), (std::vector<bool>{false, false}));
  b->SetDown(true);
  // SetDown in code keeps the group exclusive too, so a going down releases b.
  a->SetDown(true);
  EXPECT_EQ(Downs({a, b}), (std::vector<bool>{true, false}));
}

TEST_F(FlatButtons, DownAndPressedButtonsAreDrawnSunkenAndDarker) {
  SpeedButton* a = Speed(L"a", 10, 1);
  auto centre = [&] { return form_.RenderToBitmap().Pixel(a->Left() + 3, a->Top() + 3); };
  EXPECT_EQ(testing::Red(centre()), 200);  // flat: the form shows through
  ::SendMessageW(form_.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(15, 15));
  ::SendMessageW(form_.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(15, 15));
  EXPECT_TRUE(a->Pressed());
  // The press alone already darkens the button, before any release.
  EXPECT_LT(testing::Red(centre()), 200);
  ::SendMessageW(form_.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(15, 15));
  EXPECT_FALSE(a->Pressed());
  EXPECT_TRUE(a->Down());
  // After the release, the click has left a down in group 1, and a down button is drawn darker as
  // well.
  EXPECT_LT(testing::Red(centre()), 200);
}

TEST_F(FlatButtons, ToolBarLinesButtonsUpByTheirCaptionsAndFollowsChanges) {
  auto* bar = MakeNamed<ToolBar>(&form_, L"bar");
  bar->SetParent(&form_);
  EXPECT_EQ(bar->BoundsRect(), (RECT{0, 0, 300, 29}));  // along the top
  std::vector<ToolButton*> buttons;
  for (const wchar_t* caption : {L"Open", L"", L"Properties"}) {
    auto* b = MakeNamed<ToolButton>(&form_, caption);
    b->SetCaption(caption);
    b->SetParent(bar);
    buttons.push_back(b);
  }
  auto lefts = [&] {
    std::vector<int> out;
    for (ToolButton* b : buttons) out.push_back(b->Left());
    return out;
  };
  EXPECT_EQ(buttons[1]->Width(), 23);  // an empty caption keeps a clickable button
  EXPECT_GT(buttons[2]->Width(), buttons[0]->Width());
  // The row starts at x 2 and each button begins where the previous one ends, e.g. the third at 2
  // + width of Open + 23.
  EXPECT_EQ(lefts(), (std::vector<int>{2, 2 + buttons[0]->Width(), 2 + buttons[0]->Width() + 23}));

  int before = buttons[2]->Left();
  buttons[1]->SetCaption(L"A much longer caption");  // after creation: the row moves
  EXPECT_GT(buttons[1]->Width(), 100);
  EXPECT_EQ(buttons[2]->Left(), buttons[1]->Left() + buttons[1]->Width());
  EXPECT_GT(buttons[2]->Left(), before);
  buttons[1]->Hide();
  // A hidden button takes no room, so Properties moves back to follow Open directly.
  EXPECT_EQ(buttons[2]->Left(), 2 + buttons[0]->Width());
}

}  // namespace
}  // namespace menuvo::ui
