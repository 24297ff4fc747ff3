#include <gtest/gtest.h>

#include <windowsx.h>

#include <string>
#include <vector>

#include "test_support.h"
#include "ui/form.h"
#include "ui/image.h"
#include "ui/label.h"

namespace menuvo::ui {
namespace {

// A windowless control that logs its events and lets the mouse through its left half.
struct Spot : PaintBox {
  Spot(Component* owner, std::vector<std::wstring>* log, std::wstring id, bool leftHalfOpen)
      : PaintBox(owner), log_(log), id_(std::move(id)), leftHalfOpen_(leftHalfOpen) {
    OnClick = [this](Control&) { Log(L"click"); };
    OnDblClick = [this](Control&) { Log(L"dblclick"); };
    OnMouseEnter = [this](Control&) { Log(L"enter"); };
    OnMouseLeave = [this](Control&) { Log(L"leave"); };
    OnMouseDown = [this](Control&, MouseButton, ShiftState s, int, int) {
      Log(s & kDouble ? L"down2" : L"down");
    };
    OnMouseUp = [this](Control&, MouseButton, ShiftState, int x, int y) {
      Log(L"up" + std::to_wstring(x) + L"," + std::to_wstring(y));
    };
  }
  bool HitTest(int x, int y) const override {
    return Control::HitTest(x, y) && !(leftHalfOpen_ && x < Width() / 2);
  }
  void Log(const std::wstring& what) { log_->push_back(id_ + L":" + what); }
  std::vector<std::wstring>* log_;
  std::wstring id_;
  bool leftHalfOpen_;
};

class Windowless : public ::testing::Test {
 protected:
  void SetUp() override {
    form_.SetBounds(100, 100, 200, 120);
    a_ = new Spot(&form_, &log_, L"A", false);
    a_->SetBounds(10, 10, 60, 40);
    a_->SetParent(&form_);
    b_ = new Spot(&form_, &log_, L"B", true);
    b_->SetBounds(40, 10, 60, 40);  // over A's right part, its own left half open
    b_->SetParent(&form_);
    form_.ShowNoActivate();
    hwnd_ = form_.Handle();
    ASSERT_TRUE(hwnd_);
  }
  void Send(UINT msg, int x, int y, WPARAM keys = 0) {
    ::SendMessageW(hwnd_, msg, keys, MAKELPARAM(x, y));
  }
  std::vector<std::wstring> Take() { return std::exchange(log_, {}); }

  Form form_;
  Spot* a_ = nullptr;
  Spot* b_ = nullptr;
  HWND hwnd_ = nullptr;
  std::vector<std::wstring> log_;
};

TEST_F(Windowless, TopmostControlThatAnswersTheHitTestGetsTheMouse) {
  Send(WM_MOUSEMOVE, 90, 20);  // B's right half
  EXPECT_EQ(Take(), (std::vector<std::wstring>{L"B:enter"}));
  Send(WM_MOUSEMOVE, 50, 20);  // B's open left half: A below gets it
  EXPECT_EQ(Take(), (std::vector<std::wstring>{L"B:leave", L"A:enter"}));
  Send(WM_MOUSEMOVE, 150, 100);  // the form itself
  EXPECT_EQ(Take(), (std::vector<std::wstring>{L"A:leave"}));
  b_->SendToBack();
  Send(WM_MOUSEMOVE, 60, 20);
  EXPECT_EQ(Take(), (std::vector<std::wstring>{L"A:enter"}));
}

TEST_F(Windowless, ClickOnlyWhenReleasedInsideAndCaptureKeepsTheTarget) {
  Send(WM_MOUSEMOVE, 20, 20);
  Send(WM_LBUTTONDOWN, 20, 20, MK_LBUTTON);
  Send(WM_LBUTTONUP, 21, 21);
  EXPECT_EQ(Take(), (std::vector<std::wstring>{L"A:enter", L"A:down", L"A:click", L"A:up11,11"}));

  Send(WM_LBUTTONDOWN, 20, 20, MK_LBUTTON);
  EXPECT_EQ(::GetCapture(), hwnd_);
  Send(WM_MOUSEMOVE, 150, 100, MK_LBUTTON);  // dragged off A: leave, but A keeps the mouse
  Send(WM_LBUTTONUP, 150, 100);
  EXPECT_EQ(Take(), (std::vector<std::wstring>{L"A:down", L"A:leave", L"A:up140,90"}));
  EXPECT_NE(::GetCapture(), hwnd_);
}

TEST_F(Windowless, DoubleClickFiresOneClickAndOneDoubleClick) {
  Send(WM_LBUTTONDOWN, 20, 20, MK_LBUTTON);
  Send(WM_LBUTTONUP, 20, 20);
  Send(WM_LBUTTONDBLCLK, 20, 20, MK_LBUTTON);
  Send(WM_LBUTTONUP, 20, 20);
  std::vector<std::wstring> expected{L"A:down", L"A:click", L"A:up10,10",
                                     L"A:dblclick", L"A:down2", L"A:up10,10"};
  EXPECT_EQ(Take(), expected);
}

TEST_F(Windowless, DisabledControlLetsClicksThroughButStillSeesHover) {
  b_->SetEnabled(false);
  Send(WM_MOUSEMOVE, 60, 20);  // B's closed half over A... B's left half is open, use right
  Take();
  Send(WM_MOUSEMOVE, 90, 20);
  EXPECT_EQ(Take(), (std::vector<std::wstring>{L"A:leave", L"B:enter"}));
  Send(WM_LBUTTONDOWN, 65, 20, MK_LBUTTON);  // B (disabled) over A: A takes the press
  Send(WM_LBUTTONUP, 65, 20);
  auto log = Take();
  EXPECT_NE(std::find(log.begin(), log.end(), L"A:click"), log.end());
  EXPECT_EQ(std::find(log.begin(), log.end(), L"B:click"), log.end());
}

// A form that hides under the pointer has nothing under it any more: the hovered control is
// told at once, and shown again the form hands the control the pointer anew.
TEST_F(Windowless, HidingTheFormIsThePointerLeavingIt) {
  Send(WM_MOUSEMOVE, 20, 20);
  ASSERT_EQ(Take(), (std::vector<std::wstring>{L"A:enter"}));
  form_.Hide();
  EXPECT_EQ(Take(), (std::vector<std::wstring>{L"A:leave"}));
  EXPECT_EQ(form_.HoverControl(), nullptr);
  form_.ShowNoActivate();
  Send(WM_MOUSEMOVE, 20, 20);
  EXPECT_EQ(Take(), (std::vector<std::wstring>{L"A:enter"}));
}

TEST_F(Windowless, ControlDestroyedWhileHoveredAndCapturedLeavesNothingBehind) {
  Send(WM_MOUSEMOVE, 20, 20);
  Send(WM_LBUTTONDOWN, 20, 20, MK_LBUTTON);
  ASSERT_EQ(form_.CaptureControl(), a_);
  delete a_;
  a_ = nullptr;
  EXPECT_EQ(form_.HoverControl(), nullptr);
  EXPECT_EQ(form_.CaptureControl(), nullptr);
  EXPECT_NE(::GetCapture(), hwnd_);
  Take();
  Send(WM_MOUSEMOVE, 21, 21, MK_LBUTTON);
  Send(WM_LBUTTONUP, 21, 21);
  Send(WM_MOUSEMOVE, 90, 20);
  EXPECT_EQ(Take(), (std::vector<std::wstring>{L"B:enter"}));
}

TEST(WindowlessPaint, ChildrenAreDrawnBackToFrontOverTheParent) {
  Form form;
  form.SetBounds(0, 0, 40, 20);
  form.SetColor(RGB(0, 0, 255));
  auto* under = new Image(&form);
  under->SetBounds(0, 0, 20, 20);
  under->SetPicture(testing::SolidPicture(20, 20, 0xFF00FF00u));
  under->SetParent(&form);
  auto* over = new Image(&form);
  over->SetBounds(10, 0, 20, 20);
  over->SetStretch(true);
  over->SetPicture(testing::SolidPicture(2, 2, 0x80FF0000u));
  over->SetParent(&form);
  auto* hidden = new Image(&form);
  hidden->SetBounds(0, 0, 40, 20);
  hidden->SetPicture(testing::SolidPicture(40, 20, 0xFFFFFFFFu));
  hidden->SetVisible(false);
  hidden->SetParent(&form);
  ASSERT_TRUE(form.Handle());
  Bitmap32 shot = form.RenderToBitmap();
  ASSERT_EQ(shot.Width(), 40);
  EXPECT_EQ(shot.Pixel(5, 5) & 0xFFFFFF, 0x00FF00u);   // green picture
  uint32_t mixed = shot.Pixel(15, 5);                 // half red over green
  EXPECT_NEAR(testing::Red(mixed), 128, 2);
  EXPECT_NEAR(testing::Green(mixed), 127, 2);
  uint32_t overBlue = shot.Pixel(25, 5);              // half red over the form's blue
  EXPECT_NEAR(testing::Red(overBlue), 128, 2);
  EXPECT_NEAR(testing::Blue(overBlue), 127, 2);
  EXPECT_EQ(shot.Pixel(35, 5) & 0xFFFFFF, 0x0000FFu);  // the form's blue
}

TEST(WindowlessPaint, LabelShortensWrappedTextAtTheLastBlank) {
  struct Case {
    std::wstring text;
    size_t fitsUpTo;
    std::wstring expected;
  } cases[] = {
      {L"short", 100, L"short"},
      {L"one two three", 9, L"one..."},
      {L"one two\tthree four", 12, L"one two..."},
      {L"unbroken", 4, L"u..."},
  };
  for (const Case& c : cases) {
    auto fits = [&](const std::wstring& s) { return s.size() <= c.fitsUpTo; };
    EXPECT_EQ(ShortenAtLastBlank(c.text, fits), c.expected) << c.text;
  }
}

}  // namespace
}  // namespace menuvo::ui

namespace menuvo::ui {
namespace {

// A control counts as showing only when it and every parent up to a shown form are visible.
TEST(Showing, FollowsVisibilityUpToTheShownForm) {
  Form form;
  form.SetBounds(0, 0, 120, 80);
  auto* label = new Label(&form);
  label->SetParent(&form);
  EXPECT_FALSE(label->Showing()) << "form not shown yet";
  form.ShowNoActivate();
  EXPECT_TRUE(label->Showing());
  label->Hide();
  EXPECT_FALSE(label->Showing());
  label->Show();
  form.Hide();
  EXPECT_FALSE(label->Showing());
}

}  // namespace
}  // namespace menuvo::ui
