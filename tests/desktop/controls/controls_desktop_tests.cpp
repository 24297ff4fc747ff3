// Skinned controls in a real window on the virtual display, driven with real input
// (SendInput): hover, leave, press, release, double click, right click with the popup menu;
// plus a layered form and a window region. Screenshots go to MENUVO_SCREENSHOTS or the
// build's screenshots folder.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/win/files.h"
#include "controls/image_button.h"
#include "controls/labels.h"
#include "test_support.h"
#include "tests/common/input/input.h"
#include "ui/form.h"
#include "ui/popup_menu.h"
#include "ui/timer.h"

namespace menuvo::controls {
namespace {

using testing::PumpFor;
using testing::PumpUntil;
using test_input::MouseButtons;
using test_input::MoveMouse;

void Screenshot(HWND window, const std::wstring& name) {
  EXPECT_TRUE(testing::SaveScreenshot(window, name)) << "screenshot " << name.size();
}

ui::Picture Data(const std::wstring& relative) {
  return ui::Picture::FromFile(win::GetEnv(L"MENUVO_SOURCE") + L"\\data\\" + relative);
}

class ControlsDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    form_.SetName(L"frmControls");
    form_.SetBounds(200, 150, 420, 220);
    form_.SetColor(RGB(32, 48, 72));
    ui::Font font(L"Tahoma", 13, RGB(255, 255, 255));
    form_.SetFont(font);

    bar_ = ui::MakeNamed<TRdImageButton>(&form_, L"btn_Documents");
    bar_->SetBounds(20, 20, 220, 30);
    bar_->SetImage(TButtonPicture::Over, Data(L"Resources\\ListItemHover.png"));
    bar_->SetImage(TButtonPicture::Down, Data(L"Resources\\ListItemSelect.png"));
    bar_->SetImage(TButtonPicture::Selected, Data(L"Resources\\ListItemSelect.png"));
    // A fatal assertion in SetUp stops the fixture before the test body runs, so a missing data
    // folder fails here once instead of as later hover and click timeouts.
    ASSERT_FALSE(bar_->Image(TButtonPicture::Over).Empty()) << "hover picture missing";
    bar_->SetCaption(L"Documents");
    bar_->SetButtonCaptionAlignment(ui::Alignment::Left);
    bar_->SetFontHoverColor(RGB(0, 40, 100));
    // The bar is parented only after its pictures, caption and colours are set; it has no Normal
    // picture, only Over, Down and Selected ones.
    bar_->SetParent(&form_);
    // Wires the bar's enter, exit, click and double click events into log_ with the prefix "bar".
    Log(*bar_, L"bar");

    start_ = ui::MakeNamed<TRdImageButton>(&form_, L"btn_Start");
    start_->SetLeft(300);
    start_->SetTop(20);
    // No width or height is set here; the hit mask test asserts Width() > 20, so the size is
    // expected to come from the skin picture.
    start_->SetAutoSize(true);
    start_->SetImage(TButtonPicture::Normal, Data(L"StartButtonSkin\\Rid8avovi_normal.png"));
    start_->SetImage(TButtonPicture::Over, Data(L"StartButtonSkin\\Rid8avovi_hover.png"));
    start_->SetImage(TButtonPicture::Down, Data(L"StartButtonSkin\\Rid8avovi_click.png"));
    start_->SetImageRange(start_->Image(TButtonPicture::Normal));  // transparent corners click through
    // This checks the Normal picture after SetImageRange has taken it, so an empty file shows up
    // here rather than as a button with no hit area.
    ASSERT_FALSE(start_->Image(TButtonPicture::Normal).Empty()) << "start picture missing";
    start_->SetParent(&form_);
    Log(*start_, L"start");

    label_ = ui::MakeNamed<TLabel>(&form_, L"lbl_Hint");
    label_->SetTransparent(true);
    label_->SetBounds(20, 70, 0, 0);
    label_->SetParent(&form_);
    label_->SetCaption(L"Right-click the bar for its menu");
    rdLabel_ = ui::MakeNamed<TRdLabel>(&form_, L"lbl_Skinned");
    rdLabel_->SetTransparent(true);
    rdLabel_->SetBackground(Data(L"Resources\\ListItemSelect.png"));
    TDesignRect border;
    border.SetMargins(10, 5, 10, 5);
    // The margins are copied from the local border with Assign, so the local TDesignRect can go
    // out of scope at the end of SetUp.
    rdLabel_->TextBorder().Assign(&border);
    rdLabel_->SetBounds(20, 100, 0, 0);
    rdLabel_->SetParent(&form_);
    rdLabel_->SetFont(ui::Font(L"Tahoma", 13, RGB(0, 40, 100)));
    rdLabel_->SetCaption(L"Background label");
    EXPECT_GT(rdLabel_->Width(), 20 + 20);  // text plus both side insets

    menu_ = ui::MakeNamed<ui::PopupMenu>(&form_, L"pm_Bar");
    ui::MenuItem* open = menu_->Items().Add(L"Open");
    // Only Open records anything when chosen; Properties has no handler, so the menu test looks
    // for "menu:Open" alone.
    open->OnClick = [this](ui::MenuItem&) { log_.push_back(L"menu:Open"); };
    menu_->Items().Add(L"Properties");
    // A right click on the bar brings up menu_, which the popup menu test depends on.
    bar_->SetPopupMenu(menu_);

    // The form is shown and brought to the foreground so that SendInput events reach it; the 300
    // ms pump lets it paint before the first screenshot.
    form_.Show();
    ::SetForegroundWindow(form_.Handle());
    PumpFor(300);
  }

  // id is captured by value in each handler, so entries read "bar:enter", "start:click" and so on,
  // and they stay valid after Log returns.
  void Log(TRdImageButton& b, std::wstring id) {
    b.OnMouseEnter = [this, id](ui::Control&) { log_.push_back(id + L":enter"); };
    b.OnMouseExit = [this, id](ui::Control&) { log_.push_back(id + L":exit"); };
    b.OnClick = [this, id](ui::Control&) { log_.push_back(id + L":click"); };
    b.OnDblClick = [this, id](ui::Control&) { log_.push_back(id + L":dblclick"); };
  }
  // This turns a point in the control's client coordinates into the screen coordinates that
  // MoveMouse needs.
  POINT On(const ui::Control& c, int x, int y) { return c.ClientToScreen(POINT{x, y}); }
  // Pumps messages until the entry appears in log_, giving up after 2000 ms; it returns false on
  // timeout, so an ASSERT fails instead of the test hanging.
  bool Logged(const std::wstring& what) {
    return PumpUntil([&] { return std::find(log_.begin(), log_.end(), what) != log_.end(); }, 2000);
  }

  ui::Form form_;
  // These pointers are filled in by SetUp and are never deleted by the fixture.
  TRdImageButton* bar_ = nullptr;
  TRdImageButton* start_ = nullptr;
  TLabel* label_ = nullptr;
  TRdLabel* rdLabel_ = nullptr;
  ui::PopupMenu* menu_ = nullptr;
  // The order of the entries matters, because the double click test compares the whole vector.
  std::vector<std::wstring> log_;
};

TEST_F(ControlsDesktop, HoverPressReleaseDoubleClickAndLeave) {
  Screenshot(form_.Handle(), L"controls_initial");
  MoveMouse(On(*bar_, 100, 15));
  ASSERT_TRUE(Logged(L"bar:enter"));
  EXPECT_TRUE(bar_->Hot());
  PumpFor(100);
  Screenshot(form_.Handle(), L"controls_bar_hover");

  MouseButtons({MOUSEEVENTF_LEFTDOWN});
  // The button reports rbsDown only while the left button is held, so this is checked between the
  // press and the release.
  ASSERT_TRUE(PumpUntil([&] { return bar_->State() == rbsDown; }));
  Screenshot(form_.Handle(), L"controls_bar_down");
  MouseButtons({MOUSEEVENTF_LEFTUP});
  ASSERT_TRUE(Logged(L"bar:click"));
  EXPECT_EQ(bar_->State(), rbsUp);

  PumpFor(int(::GetDoubleClickTime()) + 100);  // the next press starts a new pair
  // The log is cleared after the wait, so only the two clicks below are counted.
  log_.clear();
  MouseButtons({MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
  MouseButtons({MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
  ASSERT_TRUE(Logged(L"bar:dblclick"));
  PumpFor(100);
  // Of the two presses, the first gives a click and the second a dblclick; no second "bar:click"
  // is expected.
  EXPECT_EQ(log_, (std::vector<std::wstring>{L"bar:click", L"bar:dblclick"}));

  // The bar has bounds (20, 20, 220, 30), so y 80 in its client coordinates lies below it, on the
  // form.
  MoveMouse(On(*bar_, 100, 80));  // below the bar, on the form
  ASSERT_TRUE(Logged(L"bar:exit"));
  EXPECT_FALSE(bar_->Hot());

  bar_->SetState(rbsSelected);  // stays highlighted while the mouse passes over it
  MoveMouse(On(*bar_, 100, 15));
  PumpFor(200);
  EXPECT_FALSE(bar_->Hot());
  Screenshot(form_.Handle(), L"controls_bar_selected");
  // The state is put back to rbsUp so the selected look does not remain after the test.
  bar_->SetState(rbsUp);
}

TEST_F(ControlsDesktop, RightClickOpensThePopupMenuAndAnItemRuns) {
  bool popped = false;
  POINT itemPoint{};
  // This timer runs on the test thread, so it fires inside the popup menu's modal loop while the
  // menu is open.
  ui::ThreadTimer chooser;
  menu_->OnPopup = [&](ui::PopupMenu&) {
    popped = true;
    // Inside the menu's modal loop: look at the menu, then click its first item.
    chooser.Start(400, [&] {
      // The timer is stopped first so that the callback runs only once.
      chooser.Stop();
      // The whole desktop is captured because the menu is a separate window outside the form.
      Screenshot(::GetDesktopWindow(), L"controls_popup_menu");
      MoveMouse(itemPoint);
      MouseButtons({MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
    });
  };
  POINT at = On(*bar_, 60, 15);
  // The click lands on Open, 25 px right and 8 px down of the right click point, only if the menu
  // opens with its top-left corner at the cursor.
  itemPoint = POINT{at.x + 25, at.y + 8};
  MoveMouse(at);
  // Waiting for the enter event first ensures that the right click reaches the bar.
  ASSERT_TRUE(Logged(L"bar:enter"));
  MouseButtons({MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP});
  ASSERT_TRUE(Logged(L"menu:Open"));
  EXPECT_TRUE(popped);
  EXPECT_EQ(std::count(log_.begin(), log_.end(), L"bar:click"), 0);  // a right click is no click
}

TEST_F(ControlsDesktop, HitMaskLetsTransparentCornersThrough) {
  ASSERT_GT(start_->Width(), 20);
  MoveMouse(On(*start_, 0, 0));  // transparent corner of the round skin
  PumpFor(300);
  // The pointer is over the transparent corner, so the button neither becomes hot nor, below,
  // records a click.
  EXPECT_FALSE(start_->Hot());
  MouseButtons({MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
  PumpFor(300);
  EXPECT_EQ(std::count(log_.begin(), log_.end(), L"start:click"), 0);

  // The centre of the round skin is opaque, so here the same input counts.
  MoveMouse(On(*start_, start_->Width() / 2, start_->Height() / 2));
  ASSERT_TRUE(Logged(L"start:enter"));
  PumpFor(100);
  Screenshot(form_.Handle(), L"controls_start_hover");
  MouseButtons({MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
  ASSERT_TRUE(Logged(L"start:click"));
}

TEST(FormDesktop, LayeredFormTakesItsBitmapSizeAndPlace) {
  ui::Form form;
  form.AddExStyle(WS_EX_TOOLWINDOW);
  // The 10 x 10 bounds are replaced by the bitmap's size and the given place: a 64 x 48 bitmap at
  // (120, 90) gives the rectangle {120, 90, 184, 138}.
  form.SetBounds(50, 50, 10, 10);
  ui::Bitmap32 look(64, 48);
  // UpdateLayered is given premultiplied pixels, so the fill colour is premultiplied first.
  look.Fill(ui::Premultiply(0x80FF0000));
  form.ShowNoActivate();
  ASSERT_TRUE(form.UpdateLayered(look, POINT{120, 90}));
  PumpFor(100);
  HWND h = form.Handle();
  // No layered style is added before this point, so UpdateLayered must set WS_EX_LAYERED itself.
  EXPECT_TRUE(::GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_LAYERED);
  RECT r;
  ::GetWindowRect(h, &r);
  EXPECT_EQ(r, (RECT{120, 90, 184, 138}));
  EXPECT_FALSE(form.UpdateLayered(ui::Bitmap32(), POINT{0, 0}));  // nothing to show: refused
}

TEST(FormDesktop, WindowRegionLimitsWhereTheWindowIs) {
  ui::Form form;
  form.SetBounds(300, 300, 100, 100);
  form.SetColor(RGB(200, 40, 40));
  form.Show();
  PumpFor(100);
  // The ellipse fills the 100 x 100 window in window coordinates, so the centre (50, 50) is inside
  // it and the corner point (2, 2) is outside.
  form.SetRegion(win::UniqueRegion(::CreateEllipticRgn(0, 0, 100, 100)));
  PumpFor(200);
  // GetWindowRgn copies into an existing region, so got must first hold a real, empty region.
  win::UniqueRegion got(::CreateRectRgn(0, 0, 0, 0));
  ASSERT_NE(::GetWindowRgn(form.Handle(), got.Get()), ERROR);
  EXPECT_TRUE(::PtInRegion(got.Get(), 50, 50));
  EXPECT_FALSE(::PtInRegion(got.Get(), 2, 2));
  // On screen, (350, 350) is the window point (50, 50), and (302, 302) is the window point (2, 2).
  EXPECT_EQ(::WindowFromPoint(POINT{350, 350}), form.Handle());
  EXPECT_NE(::WindowFromPoint(POINT{302, 302}), form.Handle());  // the cut-off corner
  Screenshot(::GetDesktopWindow(), L"form_region_desktop");
  form.SetRegion(win::UniqueRegion());  // back to the whole window
  // With the region removed, the window has none, so GetWindowRgn returns ERROR.
  EXPECT_EQ(::GetWindowRgn(form.Handle(), got.Get()), ERROR);
}

}  // namespace
}  // namespace menuvo::controls
