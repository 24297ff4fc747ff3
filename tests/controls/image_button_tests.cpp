#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/image_button.h"
#include "gdi_creation_counter.h"
#include "test_support.h"
#include "ui/canvas.h"
#include "ui/form.h"

namespace menuvo::controls {
namespace {

using testing::Blue;
using testing::Green;
using testing::Red;
using testing::SolidPicture;

class ImageButton : public ::testing::Test {
 protected:
  void SetUp() override {
    form_.SetBounds(100, 100, 240, 100);
    form_.SetColor(RGB(0, 0, 0));
    button_ = ui::MakeNamed<TRdImageButton>(&form_, L"btn");
    button_->SetBounds(20, 20, 120, 40);
    button_->SetParent(&form_);
    button_->OnClick = [this](ui::Control&) { log_.push_back(L"click"); };
    button_->IconOnClick = [this](ui::Control&) { log_.push_back(L"icon"); };
    button_->CheckBoxOnClick = [this](ui::Control&) { log_.push_back(L"check"); };
    button_->OnMouseEnter = [this](ui::Control&) { log_.push_back(L"enter"); };
    button_->OnMouseExit = [this](ui::Control&) { log_.push_back(L"exit"); };
    form_.ShowNoActivate();
    hwnd_ = form_.Handle();
    ASSERT_TRUE(hwnd_);
  }
  // Points in the button's own coordinates.
  void Send(UINT msg, int x, int y, WPARAM keys = 0) {
    ::SendMessageW(hwnd_, msg, keys, MAKELPARAM(x + 20, y + 20));
  }
  void ClickAt(int x, int y) {
    Send(WM_MOUSEMOVE, x, y);
    Send(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    Send(WM_LBUTTONUP, x, y);
  }
  std::vector<std::wstring> Take() { return std::exchange(log_, {}); }
  uint32_t At(int x, int y) { return form_.RenderToBitmap().Pixel(x + 20, y + 20); }

  ui::Form form_;
  TRdImageButton* button_ = nullptr;
  HWND hwnd_ = nullptr;
  std::vector<std::wstring> log_;
};

TEST_F(ImageButton, HighlightBarShowsOnlyOnHoverAndStaysWhileSelected) {
  button_->SetImage(TButtonPicture::Over, SolidPicture(10, 10, 0xFF0000FF));
  button_->SetImage(TButtonPicture::Selected, SolidPicture(10, 10, 0xFF00FF00));
  EXPECT_EQ(Blue(At(60, 20)), 0);  // invisible until hovered
  Send(WM_MOUSEMOVE, 60, 20);
  EXPECT_TRUE(button_->Hot());
  EXPECT_EQ(Blue(At(60, 20)), 255);
  button_->SetState(rbsSelected);
  EXPECT_FALSE(button_->Hot());
  EXPECT_EQ(Green(At(60, 20)), 255);
  Send(WM_MOUSEMOVE, 61, 21);
  EXPECT_FALSE(button_->Hot());
  EXPECT_EQ(Green(At(60, 20)), 255);
  Send(WM_MOUSEMOVE, 200, 60);  // off the button
  EXPECT_EQ(button_->State(), rbsSelected);
  EXPECT_EQ(Green(At(60, 20)), 255);
  button_->SetState(rbsUp);
  EXPECT_EQ(Green(At(60, 20)) + Blue(At(60, 20)), 0);
  EXPECT_EQ(Take(), (std::vector<std::wstring>{L"enter", L"exit"}));
}

TEST_F(ImageButton, PressReleaseFiresClickAndDownStateShowsDownPicture) {
  button_->SetImage(TButtonPicture::Normal, SolidPicture(10, 10, 0xFF404040));
  button_->SetImage(TButtonPicture::Down, SolidPicture(10, 10, 0xFFFF0000));
  Send(WM_MOUSEMOVE, 30, 20);
  Send(WM_LBUTTONDOWN, 30, 20, MK_LBUTTON);
  EXPECT_EQ(button_->State(), rbsDown);
  EXPECT_EQ(Red(At(30, 20)), 255);
  Send(WM_MOUSEMOVE, 200, 60, MK_LBUTTON);  // dragged off: not hot, normal look
  EXPECT_FALSE(button_->Hot());
  EXPECT_EQ(Red(At(30, 20)), 0x40);
  Send(WM_LBUTTONUP, 200, 60);
  EXPECT_EQ(button_->State(), rbsUp);
  ClickAt(30, 20);
  EXPECT_EQ(Take(), (std::vector<std::wstring>{L"enter", L"exit", L"enter", L"click"}));
}

TEST_F(ImageButton, FullClickTogglesAndClicksButTheBoxItselfTakesTheClick) {
  button_->SetCheckBoxImage(TCheckBoxLook::Normal, SolidPicture(13, 13, 0xFF808080));
  button_->SetCheckBoxImage(TCheckBoxLook::Checked, SolidPicture(13, 13, 0xFF00FF00));
  button_->SetShowCheckBox(true);
  button_->SetCaption(L"Caption");
  form_.RenderToBitmap();  // a paint remembers the caption rectangle
  RECT box = button_->CheckBoxRectNow();
  EXPECT_EQ(box, (RECT{10, 13, 23, 26}));
  EXPECT_EQ(Green(At(15, 18)), 0x80);

  Send(WM_MOUSEMOVE, 80, 20);  // the caption: toggles, and the button goes down as well
  Send(WM_LBUTTONDOWN, 80, 20, MK_LBUTTON);
  EXPECT_EQ(button_->State(), rbsDown);
  Send(WM_LBUTTONUP, 80, 20);
  EXPECT_TRUE(button_->Checked());
  EXPECT_EQ(Take(), (std::vector<std::wstring>{L"enter", L"check", L"click"}));
  EXPECT_EQ(Green(At(15, 18)), 255);

  Send(WM_LBUTTONDOWN, 15, 18, MK_LBUTTON);  // the box: toggles without a down state
  EXPECT_EQ(button_->State(), rbsUp);
  Send(WM_LBUTTONUP, 15, 18);
  EXPECT_FALSE(button_->Checked());

  button_->SetCheckBoxFullClick(false);
  ClickAt(80, 20);
  EXPECT_FALSE(button_->Checked());
  button_->SetCheckState(TCheckState::Grayed);
  ClickAt(15, 18);
  EXPECT_EQ(button_->CheckState(), TCheckState::Checked);
}

TEST_F(ImageButton, IconPressAndReleaseFiresIconClickNotClick) {
  button_->SetIcon(TIconSet::Dn, TIconState::Normal, SolidPicture(16, 16, 0xFF0000FF));
  button_->SetIcon(TIconSet::Dn, TIconState::Hover, SolidPicture(16, 16, 0xFFFFFF00));
  RECT icon = button_->IconRectNow();
  EXPECT_EQ(icon, (RECT{94, 12, 110, 28}));  // right, offset 10, centred vertically
  Send(WM_MOUSEMOVE, 100, 20);
  EXPECT_EQ(button_->IconState(), TIconState::Hover);
  EXPECT_EQ(Red(At(100, 20)), 255);
  Send(WM_LBUTTONDOWN, 100, 20, MK_LBUTTON);
  EXPECT_EQ(button_->IconState(), TIconState::Down);
  EXPECT_EQ(button_->State(), rbsUp);
  Send(WM_LBUTTONUP, 100, 20);
  EXPECT_EQ(button_->IconState(), TIconState::Normal);
  ClickAt(30, 20);
  EXPECT_EQ(Take(), (std::vector<std::wstring>{L"enter", L"icon", L"click"}));
}

TEST_F(ImageButton, DisabledButtonShowsItsNormalIconInGrey) {
  button_->SetIcon(TIconSet::Dn, TIconState::Normal, SolidPicture(16, 16, 0xFFFF0000));
  button_->SetEnabled(false);
  EXPECT_EQ(button_->State(), rbsDisabled);
  uint32_t p = At(100, 20);
  EXPECT_EQ(Red(p), 76);
  EXPECT_EQ(Green(p), 76);
  EXPECT_EQ(Blue(p), 76);
  Send(WM_MOUSEMOVE, 30, 20);  // no enter event, no hot look, no click
  ClickAt(30, 20);
  EXPECT_TRUE(Take().empty());
  button_->SetIcon(TIconSet::Dn, TIconState::Disabled, SolidPicture(16, 16, 0xFF00FF00));
  EXPECT_EQ(Green(At(100, 20)), 255);
  button_->SetEnabled(true);
  EXPECT_EQ(button_->State(), rbsUp);
  EXPECT_EQ(Red(At(100, 20)), 255);
}

// The grey icon is made once, not on every paint; a new icon gets its own grey look.
TEST_F(ImageButton, DisabledIconIsGreyedOnceNotOnEveryPaint) {
  button_->SetIcon(TIconSet::Dn, TIconState::Normal, SolidPicture(16, 16, 0xFFFF0000));
  button_->SetEnabled(false);
  ui::Bitmap32 surface(240, 100);
  ui::Canvas canvas(surface.Dc());
  button_->Paint(canvas);
  ui::testing::GdiCreationCounter counter;
  ASSERT_GT(counter.Patched(), 0);
  for (int i = 0; i < 10; ++i) button_->Paint(canvas);
  EXPECT_EQ(counter.Created(), 0) << "GDI objects made by painting the disabled button again";
  button_->SetIcon(TIconSet::Dn, TIconState::Normal, SolidPicture(16, 16, 0xFF0000FF));
  EXPECT_EQ(Blue(At(100, 20)), 27);  // the new icon's grey: (28 * 255) >> 8
}

TEST_F(ImageButton, SquareNormalPicturesGetThirdMarginsFromFifteenPixels) {
  struct Case {
    int side, margin;
  } cases[] = {{15, 5}, {14, 0}, {30, 10}};
  for (const Case& c : cases) {
    TRdImageButton b(nullptr);
    b.SetImage(TButtonPicture::Normal, SolidPicture(c.side, c.side, 0xFFFFFFFF));
    EXPECT_EQ(b.ImageOption().Left(), c.margin) << c.side;
    EXPECT_EQ(b.ImageOption().Bottom(), c.margin) << c.side;
  }
  TRdImageButton b(nullptr);
  b.SetImage(TButtonPicture::Normal, SolidPicture(30, 12, 0xFFFFFFFF));
  EXPECT_TRUE(b.ImageOption().Empty());
  b.ImageOption().SetEmpty(false);  // asks for a third of the normal picture
  EXPECT_EQ(b.ImageOption().Left(), 10);
  EXPECT_EQ(b.ImageOption().Top(), 4);
}

TEST_F(ImageButton, NinePartSkinKeepsCornersAndHitMaskLetsTheMouseThrough) {
  // 15 x 15 skin: a red 5-pixel frame around a blue centre, drawn into 120 x 40.
  ui::Bitmap32 skin(15, 15);
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 15; ++x)
      skin.SetPixel(x, y, (x >= 5 && x < 10 && y >= 5 && y < 10) ? 0xFF0000FF : 0xFFFF0000);
  button_->SetImage(TButtonPicture::Normal, ui::Picture(std::move(skin)));
  ui::Bitmap32 shot = form_.RenderToBitmap();
  EXPECT_EQ(Red(shot.Pixel(20 + 4, 20 + 4)), 255);     // corner unscaled: 5 pixels
  EXPECT_EQ(Blue(shot.Pixel(20 + 6, 20 + 6)), 255);    // centre starts right after
  EXPECT_EQ(Red(shot.Pixel(20 + 115, 20 + 35)), 255);  // bottom-right corner
  EXPECT_EQ(Blue(shot.Pixel(20 + 60, 20 + 20)), 255);

  ui::Bitmap32 mask(120, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 60; x < 120; ++x) mask.SetPixel(x, y, 0xFFFFFFFF);  // right half only
  button_->SetImageRange(ui::Picture(std::move(mask)));
  ClickAt(30, 20);
  EXPECT_TRUE(Take().empty());
  ClickAt(90, 20);
  EXPECT_EQ(Take(), (std::vector<std::wstring>{L"enter", L"click"}));
}

TEST_F(ImageButton, CaptionColourFollowsHoverAndDisabledState) {
  ui::Font font(L"Tahoma", 20, RGB(255, 255, 255));
  font.SetBold(true);
  button_->SetFont(font);
  button_->SetCaption(L"IIIIIIII");
  button_->SetFontHoverColor(RGB(0, 255, 0));
  auto brightest = [&](int channel) {
    ui::Bitmap32 shot = form_.RenderToBitmap();
    int best = 0;
    for (int y = 20; y < 60; ++y)
      for (int x = 20; x < 140; ++x) best = std::max(best, int((shot.Pixel(x, y) >> channel) & 0xFF));
    return best;
  };
  EXPECT_GT(brightest(16), 200);  // white text: red channel lit
  Send(WM_MOUSEMOVE, 60, 20);
  EXPECT_LT(brightest(16), 50);   // green on hover: no red
  EXPECT_GT(brightest(8), 200);
  Send(WM_MOUSEMOVE, 200, 60);
  button_->SetDisabledFontColor(RGB(0, 0, 255));
  button_->SetEnabled(false);
  EXPECT_LT(brightest(16), 50);
  EXPECT_GT(brightest(0), 200);
}

TEST_F(ImageButton, AutoSizeByTextCoversCaptionIconAndCheckBox) {
  TRdImageButton b(nullptr);
  b.SetButtonCaptionAlignment(ui::Alignment::Left);
  b.SetBounds(0, 0, 200, 10);
  b.SetAutoSizeByText(true);
  b.SetCaption(L"Some text");
  int textOnly = b.Width();
  EXPECT_GT(textOnly, 20);  // text offset plus the text
  EXPECT_GE(b.Height(), 10);
  b.SetTextTopOffset(4);
  EXPECT_EQ(b.Height(), b.CaptionRectNow().bottom - b.CaptionRectNow().top + 4);
  b.SetCheckBoxImage(TCheckBoxLook::Normal, SolidPicture(13, 40, 0xFFFFFFFF));
  b.SetShowCheckBox(true);
  EXPECT_EQ(b.Height(), 40 + 4);
}

TEST_F(ImageButton, CaptionChangeEventOnlyForNewText) {
  int changes = 0;
  button_->OnCaptionChanged = [&](ui::Control&) { ++changes; };
  button_->SetCaption(L"A");
  button_->SetCaption(L"A");
  button_->SetCaption(L"B");
  EXPECT_EQ(changes, 2);
}

TEST_F(ImageButton, AutoSizeTakesTheNormalPictureWhereAlignmentAllows) {
  struct Case {
    ui::Align align;
    int width, height;
  } cases[] = {{ui::Align::None, 40, 30}, {ui::Align::Top, 80, 30}, {ui::Align::Left, 40, 20}};
  for (const Case& c : cases) {
    TRdImageButton b(nullptr);
    b.SetBounds(0, 0, 80, 20);
    b.SetAlign(c.align);
    b.SetAutoSize(true);
    b.SetImage(TButtonPicture::Normal, SolidPicture(40, 30, 0xFFFFFFFF));
    EXPECT_EQ(b.Width(), c.width) << int(c.align);
    EXPECT_EQ(b.Height(), c.height) << int(c.align);
  }
}

TEST_F(ImageButton, PaintEventsComeAfterTheBackgroundAndAfterEverything) {
  button_->SetImage(TButtonPicture::Normal, SolidPicture(10, 10, 0xFFFF0000));
  button_->SetCheckBoxImage(TCheckBoxLook::Normal, SolidPicture(13, 13, 0xFF00FF00));
  button_->SetShowCheckBox(true);
  std::vector<uint32_t> seen;
  auto probe = [&](TRdImageButton&, ui::Canvas& canvas) {
    seen.push_back(::GetPixel(canvas.Dc(), 15, 18) & 0xFFFFFF);
  };
  button_->OnPaintImage = probe;
  button_->OnPaintEnd = probe;
  form_.RenderToBitmap();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], RGB(255, 0, 0));  // background drawn, check box not yet
  EXPECT_EQ(seen[1], RGB(0, 255, 0));
}

}  // namespace
}  // namespace menuvo::controls
