#include <gtest/gtest.h>

#include "test_support.h"
#include "ui/form.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/panel.h"

namespace menuvo::ui {
namespace {

struct Counts {
  DWORD gdi;
  DWORD user;
};

Counts Now() {
  HANDLE self = ::GetCurrentProcess();
  return {::GetGuiResources(self, GR_GDIOBJECTS), ::GetGuiResources(self, GR_USEROBJECTS)};
}

void BuildPaintAndDestroy(int controls) {
  Form form;
  form.SetBounds(0, 0, 400, 300);
  Picture picture = testing::SolidPicture(16, 16, 0xC0FF8000u);
  for (int i = 0; i < controls; ++i) {
    Panel* panel = nullptr;
    if (i % 10 == 0) {
      panel = new Panel(&form);
      panel->SetBounds(i % 300, i % 200, 50, 30);
      panel->SetParent(&form);
    }
    auto* label = new Label(&form);
    label->SetCaption(L"Label " + std::to_wstring(i));
    label->SetParent(&form);
    auto* image = new Image(&form);
    image->SetPicture(picture);
    image->SetBounds(i % 380, i % 280, 16, 16);
    image->SetParent(panel ? static_cast<WindowedControl*>(panel) : &form);
  }
  form.ShowNoActivate();
  ::UpdateWindow(form.Handle());
  form.RenderToBitmap();
  testing::PumpFor(20);
}

TEST(Resources, ControlsGiveBackEveryGdiAndUserObject) {
  BuildPaintAndDestroy(20);  // first use registers classes and starts GDI+
  testing::PumpFor(50);
  Counts before = Now();
  if (before.gdi == 0 && before.user == 0) {
    // No per-process counts here (Wine): each round makes about 900 GDI objects (a font per
    // label, a bitmap and a DC per picture), so leaking any kind of them would exhaust the
    // process's GDI handle table (16384 under Wine); then drawing must still work.
    for (int round = 0; round < 20; ++round) BuildPaintAndDestroy(300);
    win::UniqueFont font(::CreateFontW(-12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, L"Tahoma"));
    EXPECT_TRUE(font);
    Form form;
    form.SetBounds(0, 0, 20, 20);
    form.SetColor(RGB(0, 255, 0));
    ASSERT_TRUE(form.Handle());
    EXPECT_EQ(form.RenderToBitmap().Pixel(10, 10) & 0xFFFFFF, 0x00FF00u);
    return;
  }
  BuildPaintAndDestroy(300);
  testing::PumpFor(50);
  Counts after = Now();
  EXPECT_EQ(after.gdi, before.gdi);
  EXPECT_EQ(after.user, before.user);
}

}  // namespace
}  // namespace menuvo::ui
