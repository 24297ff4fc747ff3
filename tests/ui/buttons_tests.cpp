/*
 * Builds each button kind on a live form and checks, through the Win32 button windows, that
 * captions, check states, click events and parent colours match the wrapper's state. Controls are
 * made before the form's handle exists. Several tests therefore check that state set early
 * survives window creation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"
#include "ui/buttons.h"
#include "ui/form.h"

namespace menuvo::ui {
namespace {

class Buttons : public ::testing::Test {
 protected:
  void SetUp() override {
    form_.SetBounds(100, 100, 300, 200);
    form_.SetColor(RGB(10, 20, 30));
  }
  template <typename T>
  T* Make(const wchar_t* name, int top) {
    // Each control is owned by and placed on the form. Its click appends its name to log_, which
    // the tests compare with the expected clicks.
    T* made = MakeNamed<T>(&form_, name);
    made->SetBounds(10, top, 120, 20);
    made->SetParent(&form_);
    made->OnClick = [this, name](Control&) { log_.push_back(name); };
    return made;
  }
  // Sends a press and a release at the same client point. The system button turns this into a
  // click only when the point lies inside it.
  static void Press(HWND h, int x, int y) {
    ::SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    ::SendMessageW(h, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  }
  Form form_;
  std::vector<std::wstring> log_;
};

TEST_F(Buttons, EachKindIsASystemButtonOfItsStyleWithItsCaption) {
  struct Case {
    const wchar_t* name;
    ButtonControl* control;
    Kind kind;
    DWORD style;
  } cases[] = {
      {L"push", Make<Button>(L"push", 10), Kind::Button, BS_PUSHBUTTON},
      {L"group", Make<GroupBox>(L"group", 40), Kind::GroupBox, BS_GROUPBOX},
      {L"tick", Make<CheckBox>(L"tick", 70), Kind::CheckBox, BS_AUTOCHECKBOX},
      {L"radio", Make<RadioButton>(L"radio", 100), Kind::RadioButton, BS_AUTORADIOBUTTON},
  };
  // These captions are set before any window exists. The form's Handle() call below creates the
  // windows, which must start with these texts.
  for (const Case& c : cases) c.control->SetCaption(std::wstring(L"before ") + c.name);
  ASSERT_TRUE(form_.Handle());
  for (const Case& c : cases) {
    HWND h = c.control->HandleIfCreated();
    ASSERT_TRUE(h) << c.control->Name().size();
    wchar_t cls[32] = {};
    ::GetClassNameW(h, cls, 32);
    EXPECT_STREQ(cls, L"Button");
    // Only the type bits are compared, because the style also carries other window flags.
    EXPECT_EQ(DWORD(::GetWindowLongW(h, GWL_STYLE)) & BS_TYPEMASK, c.style);
    EXPECT_EQ(c.control->GetKind(), c.kind);
    EXPECT_TRUE(c.control->IsKindOf(Kind::WindowedControl));
    wchar_t text[64] = {};
    ::GetWindowTextW(h, text, 64);
    EXPECT_EQ(std::wstring(text), std::wstring(L"before ") + c.name);
    c.control->SetCaption(std::wstring(L"after ") + c.name);  // set on the live window
    ::GetWindowTextW(h, text, 64);
    EXPECT_EQ(std::wstring(text), std::wstring(L"after ") + c.name);
  }
}

TEST_F(Buttons, ClicksComeFromTheSystemButtonOnceAndUpdateTheTick) {
  Button* push = Make<Button>(L"push", 10);
  CheckBox* tick = Make<CheckBox>(L"tick", 40);
  ASSERT_TRUE(form_.Handle());

  ::SendMessageW(push->Handle(), BM_CLICK, 0, 0);
  Press(push->Handle(), 5, 5);
  EXPECT_EQ(log_, (std::vector<std::wstring>{L"push", L"push"}));  // one event per click, not two

  log_.clear();
  ::SendMessageW(tick->Handle(), BM_CLICK, 0, 0);
  EXPECT_TRUE(tick->Checked());
  Press(tick->Handle(), 5, 5);
  EXPECT_FALSE(tick->Checked());
  // The button is 120 wide, so a release at x = 500 falls outside it.
  Press(tick->Handle(), 500, 5);  // released outside: no click
  EXPECT_FALSE(tick->Checked());
  EXPECT_EQ(log_, (std::vector<std::wstring>{L"tick", L"tick"}));

  log_.clear();
  tick->SetChecked(true);  // setting the state is not a click
  EXPECT_TRUE(tick->Checked());
  EXPECT_EQ(::SendMessageW(tick->Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_TRUE(log_.empty());
}

TEST_F(Buttons, TickSetBeforeTheWindowIsKeptAndRadioButtonsExcludeEachOther) {
  CheckBox* tick = Make<CheckBox>(L"tick", 10);
  RadioButton* a = Make<RadioButton>(L"a", 40);
  RadioButton* b = Make<RadioButton>(L"b", 70);
  RadioButton* c = Make<RadioButton>(L"c", 100);
  tick->SetChecked(true);
  a->SetChecked(true);
  b->SetChecked(true);  // clears a, without a window yet
  EXPECT_FALSE(a->Checked());
  ASSERT_TRUE(form_.Handle());
  EXPECT_TRUE(tick->Checked());
  // The check kept from before creation reaches the window as BST_CHECKED.
  EXPECT_EQ(::SendMessageW(b->Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);

  ::SendMessageW(c->Handle(), BM_CLICK, 0, 0);  // the user's click: the system clears b
  EXPECT_EQ((std::vector<bool>{a->Checked(), b->Checked(), c->Checked()}), (std::vector<bool>{false, false, true}));
  a->SetChecked(true);  // in code: we clear c
  EXPECT_EQ((std::vector<bool>{a->Checked(), b->Checked(), c->Checked()}), (std::vector<bool>{true, false, false}));
  // Only the user's click on c is logged, because SetChecked calls raise no OnClick.
  EXPECT_EQ(log_, (std::vector<std::wstring>{L"c"}));
}

TEST_F(Buttons, StaticLookingButtonsTakeTheParentColourAndTheirFontColour) {
  CheckBox* tick = Make<CheckBox>(L"tick", 10);
  Font font(L"Tahoma", 11, RGB(250, 240, 0));
  tick->SetFont(font);
  ASSERT_TRUE(form_.Handle());
  HDC dc = ::GetDC(tick->Handle());
  // WM_CTLCOLORSTATIC goes to the form, the parent, which answers for the check box. It returns a
  // brush of the form's colour RGB(10, 20, 30) and puts the font's colour on the DC as text
  // colour.
  auto brush = reinterpret_cast<HBRUSH>(
      ::SendMessageW(form_.Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                     reinterpret_cast<LPARAM>(tick->Handle())));
  LOGBRUSH lb{};
  ASSERT_TRUE(brush && ::GetObjectW(brush, sizeof(lb), &lb));
  EXPECT_EQ(lb.lbColor, RGB(10, 20, 30));
  EXPECT_EQ(::GetTextColor(dc), RGB(250, 240, 0));
  tick->SetColor(RGB(1, 2, 3));  // its own colour wins
  brush = reinterpret_cast<HBRUSH>(::SendMessageW(form_.Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                                  reinterpret_cast<LPARAM>(tick->Handle())));
  ASSERT_TRUE(::GetObjectW(brush, sizeof(lb), &lb));
  EXPECT_EQ(lb.lbColor, RGB(1, 2, 3));
  ::ReleaseDC(tick->Handle(), dc);
}

}  // namespace
}  // namespace menuvo::ui
