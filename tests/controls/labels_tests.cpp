/*
 * Tests the skinned TRdLabel and the plain TLabel: auto-sizing against a fixed-size text routine,
 * the text area inside the insets, nine-part background painting, drawing on a glass frame and a
 * throwing text routine. The pure helpers BackgroundLabelTextArea, AutoSizedBounds and RectOnGlass
 * are checked directly against tables of cases. The labels are then checked end to end, either
 * through BoundsRect or by rendering their form to a bitmap and sampling pixels. Each case builds
 * its own label or form, so no state passes between cases.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "controls/labels.h"
#include "test_support.h"
#include "ui/form.h"

namespace menuvo::controls {
namespace {

using testing::Blue;
using testing::Red;
using testing::SolidPicture;

// Builds a design rectangle whose margins are the four insets, in left, top, right, bottom order.
TDesignRect Border(int l, int t, int r, int b) {
  TDesignRect border;
  border.SetMargins(l, t, r, b);
  return border;
}

// A text routine whose text is always 40 x 13 pixels (and draws nothing).
int FixedText(HDC, std::wstring_view, RECT& rect, UINT flags) {
  // Only a measuring call (DT_CALCRECT) changes the rectangle, and it keeps the top-left corner,
  // so auto-size always sees 40 x 13 whatever the caption or font.
  if (flags & DT_CALCRECT) {
    rect.right = rect.left + 40;
    rect.bottom = rect.top + 13;
  }
  return 13;
}

// Text of 40 x 13 plus insets of 10 + 10 and 5 + 5 gives 60 x 23 for an 80 x 30 label at (100,
// 100). Right alignment keeps the right edge at 180, so the left is 120. Bottom layout keeps 130,
// so the top is 107. Centre layout moves the top by 7 / 2 = 3.
TEST(RdLabel, AutoSizeWrapsTheTextInItsInsets) {
  struct Case {
    const char* what;
    ui::Alignment align;
    ui::VerticalAlignment layout;
    RECT expected;
  } cases[] = {
      {"left, top: grows right and down", ui::Alignment::Left, ui::VerticalAlignment::Top, {100, 100, 160, 123}},
      {"right keeps its right edge", ui::Alignment::Right, ui::VerticalAlignment::Top, {120, 100, 180, 123}},
      {"bottom layout keeps its bottom edge", ui::Alignment::Left, ui::VerticalAlignment::Bottom, {100, 107, 160, 130}},
      {"centre layout moves by half", ui::Alignment::Left, ui::VerticalAlignment::Center, {100, 103, 160, 126}},
  };
  for (const Case& c : cases) {
    TRdLabel label(nullptr);
    // Auto-size stays off while the label is set up and is switched on last, so the expected
    // bounds come from the finished setup: routine, alignment, layout, caption and insets.
    label.SetAutoSize(false);
    label.SetBounds(100, 100, 80, 30);
    label.SetTextRoutine(FixedText);
    label.SetAlignment(c.align);
    label.SetLayout(c.layout);
    label.SetCaption(L"forty by thirteen");
    TDesignRect border = Border(10, 5, 10, 5);
    label.TextBorder().Assign(&border);
    label.SetAutoSize(true);
    EXPECT_EQ(label.BoundsRect(), c.expected) << c.what;
  }
}

TEST(RdLabel, TextAreaFollowsLayoutAndInsets) {
  const RECT client{0, 0, 100, 50};
  TDesignRect border = Border(4, 6, 8, 10);
  // Top layout gives the client less the insets: 4 from the left, 100 - 8 = 92 on the right, 6
  // from the top and 50 - 10 = 40 at the bottom. The text height plays no part.
  EXPECT_EQ(BackgroundLabelTextArea(client, border, ui::VerticalAlignment::Top, 13), (RECT{4, 6, 92, 40}));
  // Centre and bottom layouts set the top from the text height, (50 - 14) / 2 = 18 and 50 - 10 -
  // 14 = 26. The expected bottom is that top plus the full client height of 50.
  EXPECT_EQ(BackgroundLabelTextArea(client, border, ui::VerticalAlignment::Center, 14), (RECT{4, 18, 92, 68}));
  EXPECT_EQ(BackgroundLabelTextArea(client, border, ui::VerticalAlignment::Bottom, 14), (RECT{4, 26, 92, 76}));
}

TEST(RdLabel, BackgroundIsNinePartAndDisabledTextUsesItsColour) {
  ui::Form form;
  form.SetBounds(0, 0, 200, 80);
  form.SetColor(RGB(0, 0, 0));
  auto* label = ui::MakeNamed<TRdLabel>(&form, L"lbl");
  label->SetAutoSize(false);
  label->SetTransparent(true);
  label->SetBounds(10, 10, 150, 50);
  label->SetParent(&form);
  // A 30 x 30 skin whose 10 x 10 centre differs in colour from its frame, so a sampled pixel tells
  // which of the nine parts was drawn there.
  ui::Bitmap32 skin(30, 30);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x)
      skin.SetPixel(x, y, (x >= 10 && x < 20 && y >= 10 && y < 20) ? 0xFF000080 : 0xFF800000);
  label->SetBackground(ui::Picture(std::move(skin)));
  EXPECT_EQ(label->BackgroundOption().Left(), 10);  // square, wider than 14: a third
  ui::Bitmap32 shot = form.RenderToBitmap();
  // Label-relative (9, 9) lies in the 10-pixel top-left corner and (11, 11) lies past it, in the
  // stretched centre. (140, 45) is within 10 pixels of the right and bottom edges of the 150 x 50
  // label, in the bottom-right corner.
  EXPECT_EQ(Red(shot.Pixel(10 + 9, 10 + 9)), 0x80);
  EXPECT_EQ(Blue(shot.Pixel(10 + 11, 10 + 11)), 0x80);
  EXPECT_EQ(Red(shot.Pixel(10 + 140, 10 + 45)), 0x80);

  // A large bold caption of thick letters gives the scan below enough stroke pixels to find.
  ui::Font font(L"Tahoma", 24, RGB(255, 255, 255));
  font.SetBold(true);
  label->SetFont(font);
  label->SetCaption(L"IIIIIIIIIII");
  label->SetFontColorDisabled(RGB(0, 255, 0));
  label->SetEnabled(false);
  shot = form.RenderToBitmap();
  // Scans every pixel of the label's rectangle on the black form for the strongest green channel.
  int greenest = 0;
  for (int y = 10; y < 60; ++y)
    for (int x = 10; x < 160; ++x) greenest = std::max(greenest, testing::Green(shot.Pixel(x, y)));
  EXPECT_GT(greenest, 200);
}

TEST(RdLabel, AutoSizeHonoursConstraintsAndPinnedSidesDoNotMove) {
  const RECT old{100, 100, 180, 130};  // 80 x 30
  // The 40 x 13 text plus 10 + 10 and 5 + 5 insets.
  const SIZE wanted{60, 23};
  // A limit of zero means no limit: the all-zero case and the default case both give plain
  // unconstrained sizing.
  auto limits = [](int minW, int maxW, int minH, int maxH) {
    ui::SizeConstraints c;
    c.minWidth = minW, c.maxWidth = maxW, c.minHeight = minH, c.maxHeight = maxH;
    return c;
  };
  struct Case {
    const char* what;
    ui::Alignment align;
    ui::VerticalAlignment layout;
    ui::SizeConstraints limits;
    RECT expected;
  } cases[] = {
      {"no limits, right: keeps the right edge", ui::Alignment::Right, ui::VerticalAlignment::Top, {},
       {120, 100, 180, 123}},
      {"minimum width 70: moves by the limited growth", ui::Alignment::Right, ui::VerticalAlignment::Top,
       limits(70, 0, 0, 0), {110, 100, 180, 123}},
      {"maximum width 50", ui::Alignment::Right, ui::VerticalAlignment::Top, limits(0, 50, 0, 0),
       {130, 100, 180, 123}},
      {"width pinned at 50: no move", ui::Alignment::Right, ui::VerticalAlignment::Top, limits(50, 50, 0, 0),
       {100, 100, 150, 123}},
      {"bottom, minimum height 26", ui::Alignment::Left, ui::VerticalAlignment::Bottom, limits(0, 0, 26, 0),
       {100, 104, 160, 130}},
      {"bottom, height pinned at 20: no move", ui::Alignment::Left, ui::VerticalAlignment::Bottom,
       limits(0, 0, 20, 20), {100, 100, 160, 120}},
      {"centre, maximum height 20: half the change", ui::Alignment::Left, ui::VerticalAlignment::Center,
       limits(0, 0, 0, 20), {100, 105, 160, 125}},
      {"left, top: only the size", ui::Alignment::Left, ui::VerticalAlignment::Top, limits(0, 0, 0, 0),
       {100, 100, 160, 123}},
  };
  // The size is clamped first, and the kept edge follows the clamped size. Minimum width 70 gives
  // a left of 180 - 70 = 110, and maximum 50 gives 130. Where minimum equals maximum, the label
  // takes that size without moving its left or top. Under a maximum height of 20, the centre case
  // moves the top by half of 30 - 20, to 105.
  for (const Case& c : cases)
    EXPECT_EQ(AutoSizedBounds(old, wanted, c.align, c.layout, c.limits), c.expected) << c.what;

  // The label itself honours its constraints: held at 80 wide it keeps its place, where
  // without them it would shrink to 40 and move right.
  TRdLabel label(nullptr);
  label.SetAutoSize(false);
  label.SetBounds(100, 100, 80, 30);
  label.SetConstraints(limits(80, 80, 0, 0));
  label.SetTextRoutine(FixedText);
  label.SetAlignment(ui::Alignment::Right);
  label.SetCaption(L"forty by thirteen");
  label.SetAutoSize(true);
  // Held at 80 wide and with no insets, only the height changes, to the text's 13.
  EXPECT_EQ(label.BoundsRect(), (RECT{100, 100, 180, 113}));
}

// A form that reports desktop composition on, as a composing desktop would.
struct ComposedForm : ui::Form {
  // Reports composition as on unconditionally; the glass assertions below depend on it.
  bool CompositionEnabled() const override { return true; }
};

// A 30-pixel glass strip runs across the top of a blue form. Three green labels sit on it opaque,
// on it transparent, and below it opaque.
TEST(Label, OnGlassTheBackgroundIsFilledOpaqueElsewhereWithItsColour) {
  ComposedForm form;
  form.SetBounds(0, 0, 200, 100);
  form.SetColor(RGB(0, 0, 255));
  ui::GlassFrame glass;
  glass.enabled = true;
  glass.top = 30;
  form.SetGlassFrame(glass);
  auto add = [&](int top, bool transparent) {
    auto* label = ui::MakeNamed<TLabel>(&form, L"lbl");
    label->SetAutoSize(false);
    label->SetBounds(10, top, 60, 15);
    label->SetColor(RGB(0, 200, 0));
    label->SetTransparent(transparent);
    label->SetParent(&form);
    return label;
  };
  add(5, false);    // on the glass strip
  // The transparent label is moved to x = 100 so it does not overlap the opaque one at the same
  // top.
  add(5, true)->SetLeft(100);
  add(60, false);   // below it
  ui::Bitmap32 shot = form.RenderToBitmap();
  // Samples are taken inside the opaque label on the glass, the transparent one on the glass, and
  // the opaque one off it.
  uint32_t onGlass = shot.Pixel(15, 8), glassShows = shot.Pixel(105, 8), onPlain = shot.Pixel(15, 63);
  EXPECT_EQ(testing::Alpha(onGlass), 255);
  EXPECT_EQ(testing::Green(onGlass), 200);
  EXPECT_EQ(testing::Alpha(glassShows), 0);  // transparent: the glass's black shows
  EXPECT_EQ(testing::Green(glassShows), 0);
  EXPECT_EQ(testing::Green(onPlain), 200);  // a plain colour fill off the glass
  EXPECT_EQ(testing::Alpha(onPlain), 0);
  EXPECT_EQ(testing::Blue(shot.Pixel(150, 60)), 255);  // the form off the glass
  EXPECT_EQ(testing::Blue(shot.Pixel(150, 10)), 0);    // the glass strip

  glass.sheetOfGlass = true;  // everything is glass now
  form.SetGlassFrame(glass);
  shot = form.RenderToBitmap();
  // With the whole client turned to glass, the label below the strip is now filled opaque as well.
  EXPECT_EQ(testing::Alpha(shot.Pixel(15, 63)), 255);
}

TEST(Glass, WhichRectanglesLieOnIt) {
  const RECT client{0, 0, 200, 100};
  ui::GlassFrame margins;
  margins.enabled = true;
  // The clear centre is x 10..200 by y 30..95. A rectangle is on the glass only when it reaches
  // outside that centre.
  margins.left = 10, margins.top = 30, margins.right = 0, margins.bottom = 5;
  ui::GlassFrame sheet;
  sheet.enabled = sheet.sheetOfGlass = true;
  ui::GlassFrame off = margins;
  off.enabled = false;
  struct Case {
    const char* what;
    const ui::GlassFrame& glass;
    RECT rect;
    bool onGlass;
  } cases[] = {
      {"inside the clear centre", margins, {20, 40, 60, 60}, false},
      {"touching the centre's edges from inside", margins, {10, 30, 200, 95}, false},
      {"reaching into the top margin", margins, {20, 25, 60, 60}, true},
      {"reaching into the left margin", margins, {5, 40, 60, 60}, true},
      {"reaching into the bottom margin", margins, {20, 40, 60, 96}, true},
      {"sheet of glass", sheet, {20, 40, 60, 60}, true},
      {"glass not enabled", off, {0, 0, 10, 10}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(ui::RectOnGlass(client, c.rect, c.glass), c.onGlass) << c.what;
}

TEST(Label, FailingTextRoutineIsIgnored) {
  ui::Form form;
  form.SetBounds(0, 0, 100, 40);
  auto* label = ui::MakeNamed<TLabel>(&form, L"lbl");
  label->SetParent(&form);
  // The routine throws on every call, measuring or drawing, and the render must still complete.
  label->SetTextRoutine([](HDC, std::wstring_view, RECT&, UINT) -> int { throw std::runtime_error("draw"); });
  label->SetCaption(L"text");
  EXPECT_NO_THROW(form.RenderToBitmap());
  EXPECT_TRUE(label->IsKindOf(ui::Kind::Label));
}

}  // namespace
}  // namespace menuvo::controls
