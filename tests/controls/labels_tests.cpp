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

TDesignRect Border(int l, int t, int r, int b) {
  TDesignRect border;
  border.SetMargins(l, t, r, b);
  return border;
}

// A text routine whose text is always 40 x 13 pixels (and draws nothing).
int FixedText(HDC, std::wstring_view, RECT& rect, UINT flags) {
  if (flags & DT_CALCRECT) {
    rect.right = rect.left + 40;
    rect.bottom = rect.top + 13;
  }
  return 13;
}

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
  EXPECT_EQ(BackgroundLabelTextArea(client, border, ui::VerticalAlignment::Top, 13), (RECT{4, 6, 92, 40}));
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
  ui::Bitmap32 skin(30, 30);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x)
      skin.SetPixel(x, y, (x >= 10 && x < 20 && y >= 10 && y < 20) ? 0xFF000080 : 0xFF800000);
  label->SetBackground(ui::Picture(std::move(skin)));
  EXPECT_EQ(label->BackgroundOption().Left(), 10);  // square, wider than 14: a third
  ui::Bitmap32 shot = form.RenderToBitmap();
  EXPECT_EQ(Red(shot.Pixel(10 + 9, 10 + 9)), 0x80);
  EXPECT_EQ(Blue(shot.Pixel(10 + 11, 10 + 11)), 0x80);
  EXPECT_EQ(Red(shot.Pixel(10 + 140, 10 + 45)), 0x80);

  ui::Font font(L"Tahoma", 24, RGB(255, 255, 255));
  font.SetBold(true);
  label->SetFont(font);
  label->SetCaption(L"IIIIIIIIIII");
  label->SetFontColorDisabled(RGB(0, 255, 0));
  label->SetEnabled(false);
  shot = form.RenderToBitmap();
  int greenest = 0;
  for (int y = 10; y < 60; ++y)
    for (int x = 10; x < 160; ++x) greenest = std::max(greenest, testing::Green(shot.Pixel(x, y)));
  EXPECT_GT(greenest, 200);
}

TEST(Label, FailingTextRoutineIsIgnored) {
  ui::Form form;
  form.SetBounds(0, 0, 100, 40);
  auto* label = ui::MakeNamed<TLabel>(&form, L"lbl");
  label->SetParent(&form);
  label->SetTextRoutine([](HDC, std::wstring_view, RECT&, UINT) -> int { throw std::runtime_error("draw"); });
  label->SetCaption(L"text");
  EXPECT_NO_THROW(form.RenderToBitmap());
  EXPECT_TRUE(label->IsKindOf(ui::Kind::Label));
}

}  // namespace
}  // namespace menuvo::controls
