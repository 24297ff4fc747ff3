// Every control kind of the form layer on one form in a real window, driven with real input
// (SendInput), with screenshots of how they look.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/labels.h"
#include "test_support.h"
#include "tests/common/input/input.h"
#include "ui/buttons.h"
#include "ui/check_list_box.h"
#include "ui/form.h"
#include "ui/page_control.h"
#include "ui/tool_bar.h"

namespace menuvo::ui {
namespace {

using test_input::MouseButtons;
using test_input::MoveMouse;
using testing::PumpFor;
using testing::PumpUntil;

// The fixture builds one form with a toolbar, group box, check box, radio buttons, a button, speed
// buttons, a check list box and a page control; clicks are recorded in log_ or read back from
// control state.
class FormControlsDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    form_.SetName(L"frmKinds");
    form_.SetBorder(FormBorder::Single);
    form_.SetCaption(L"Form controls");
    form_.SetBounds(120, 80, 520, 380);
    form_.SetFont(Font(L"Tahoma", 11, RGB(0, 0, 0)));

    bar_ = MakeNamed<ToolBar>(&form_, L"bar");
    bar_->SetParent(&form_);
    for (const wchar_t* caption : {L"New", L"Open", L"Save"}) {
      auto* b = MakeNamed<ToolButton>(&form_, caption);
      b->SetCaption(caption);
      b->SetParent(bar_);
      // caption points at a string literal, so the captured pointer stays valid after the loop
      // ends.
      b->OnClick = [this, caption](Control&) { log_.push_back(std::wstring(L"tool:") + caption); };
      tools_.push_back(b);
    }

    group_ = MakeNamed<GroupBox>(&form_, L"grp");
    group_->SetCaption(L"Options");
    group_->SetBounds(10, 40, 230, 130);
    group_->SetParent(&form_);
    // Children of the group box use coordinates inside the group box, not the form.
    wrap_ = MakeNamed<CheckBox>(&form_, L"chk");
    wrap_->SetCaption(L"Wrap long lines");
    wrap_->SetBounds(12, 22, 200, 20);
    wrap_->SetParent(group_);
    for (int i = 0; i < 2; ++i) {
      auto* r = MakeNamed<RadioButton>(&form_, L"rad");
      r->SetCaption(i == 0 ? L"Left" : L"Right");
      r->SetBounds(12, 50 + 25 * i, 200, 20);
      // Both radio buttons share group_, so checking Right must clear Left, as the test checks.
      r->SetParent(group_);
      radios_.push_back(r);
    }
    radios_[0]->SetChecked(true);

    ok_ = MakeNamed<Button>(&form_, L"btn");
    ok_->SetCaption(L"OK");
    ok_->SetBounds(10, 180, 90, 26);
    ok_->SetParent(&form_);
    ok_->OnClick = [this](Control&) { log_.push_back(L"ok"); };

    for (int i = 0; i < 3; ++i) {
      auto* s = MakeNamed<SpeedButton>(&form_, L"sb");
      s->SetCaption(std::wstring(1, L"BIU"[i]));
      // All three buttons share group index 1; the test checks that the clicked one stays down.
      s->SetGroupIndex(1);
      // The buttons are 26 px wide and 28 px apart, so they stand at x 120, 148 and 176.
      s->SetBounds(120 + 28 * i, 180, 26, 26);
      s->SetParent(&form_);
      speeds_.push_back(s);
    }

    parts_ = MakeNamed<CheckListBox>(&form_, L"clb");
    parts_->SetBounds(10, 220, 230, 110);
    parts_->SetParent(&form_);
    parts_->Add(L"Header", true);
    parts_->Add(L"Body");
    // Only Body, index 1, starts unchecked; the test checks it by clicking its box.
    parts_->Add(L"Footer", true);

    pages_ = MakeNamed<PageControl>(&form_, L"pages");
    pages_->SetBounds(255, 40, 250, 200);
    pages_->SetParent(&form_);
    for (const wchar_t* caption : {L"General", L"Look"}) {
      auto* sheet = MakeNamed<TabSheet>(&form_, caption);
      sheet->SetCaption(caption);
      sheet->SetPageControl(pages_);
      auto* label = MakeNamed<controls::TLabel>(&form_, L"lbl");
      label->SetTransparent(true);
      label->SetBounds(10, 10, 0, 0);
      label->SetCaption(std::wstring(L"This is the ") + caption + L" page");
      label->SetParent(sheet);
      sheets_.push_back(sheet);
    }

    form_.Show();
    ::SetForegroundWindow(form_.Handle());
    PumpFor(300);
  }

  POINT On(const Control& c, int x, int y) { return c.ClientToScreen(POINT{x, y}); }
  // The 50 ms pause lets the control handle the move before the press arrives.
  void ClickAt(POINT screen) {
    MoveMouse(screen);
    PumpFor(50);
    MouseButtons({MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
  }

  Form form_;
  ToolBar* bar_ = nullptr;
  std::vector<ToolButton*> tools_;
  GroupBox* group_ = nullptr;
  CheckBox* wrap_ = nullptr;
  std::vector<RadioButton*> radios_;
  Button* ok_ = nullptr;
  std::vector<SpeedButton*> speeds_;
  CheckListBox* parts_ = nullptr;
  PageControl* pages_ = nullptr;
  std::vector<TabSheet*> sheets_;
  std::vector<std::wstring> log_;
};

TEST_F(FormControlsDesktop, EveryKindAnswersRealClicks) {
  EXPECT_TRUE(testing::SaveScreenshot(form_.Handle(), L"form_controls_initial"));

  // x 8 falls on the check box glyph at the control's left.
  ClickAt(On(*wrap_, 8, 10));
  EXPECT_TRUE(PumpUntil([&] { return wrap_->Checked(); }));
  ClickAt(On(*radios_[1], 8, 10));
  EXPECT_TRUE(PumpUntil([&] { return radios_[1]->Checked() && !radios_[0]->Checked(); }));
  ClickAt(On(*ok_, 45, 13));
  EXPECT_TRUE(PumpUntil([&] { return !log_.empty() && log_.back() == L"ok"; }));
  ClickAt(On(*speeds_[1], 13, 13));
  EXPECT_TRUE(PumpUntil([&] { return speeds_[1]->Down(); }));
  ClickAt(On(*tools_[2], 10, 10));
  EXPECT_TRUE(PumpUntil([&] { return !log_.empty() && log_.back() == L"tool:Save"; }));

  RECT box = CheckMarkRect(parts_->ItemRect(1));
  ClickAt(On(*parts_, box.left + 5, box.top + 5));  // the list's client origin is inside its edge
  PumpUntil([&] { return parts_->Item(1).checked; });
  RECT tab = pages_->TabRect(1);
  // Clicks the middle of the second tab, which should make sheets_[1] the active page.
  ClickAt(On(*pages_, (tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2));
  EXPECT_TRUE(PumpUntil([&] { return pages_->ActivePage() == sheets_[1]; }));
  tools_[0]->SetCaption(L"New document");  // after creation: shown, the others move along
  PumpFor(200);
  // The mouse is parked at screen point (5, 5) so that no hover highlight shows in the screenshot.
  MoveMouse(POINT{5, 5});
  PumpFor(200);
  EXPECT_TRUE(testing::SaveScreenshot(form_.Handle(), L"form_controls_used"));
  EXPECT_TRUE(parts_->Item(1).checked);
  EXPECT_TRUE(::IsWindowVisible(sheets_[1]->Handle()));
  // Only the active sheet's window is visible.
  EXPECT_FALSE(::IsWindowVisible(sheets_[0]->Handle()));
}

}  // namespace
}  // namespace menuvo::ui
