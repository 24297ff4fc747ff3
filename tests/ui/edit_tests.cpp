/*
 * Tests the Edit control on a live form. The fixture builds a form with one edit and records its
 * text on every OnChange. Type posts a key message to the edit's window and then pumps the loop,
 * so the key arrives the way real typing would. The tests check four things: the border style is
 * fixed into the window's extended style; text set before or after the window exists reaches both
 * the control and the system edit; the parent answers WM_CTLCOLOREDIT with the edit's colours; and
 * the form's key preview sees keys first and can swallow or rewrite them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"
#include "ui/edit.h"
#include "ui/form.h"

namespace menuvo::ui {
namespace {

class EditBox : public ::testing::Test {
 protected:
  void SetUp() override {
    form_.SetBounds(100, 100, 300, 100);
    edit_ = MakeNamed<Edit>(&form_, L"edit");
    edit_->SetBounds(10, 10, 200, 22);
    edit_->SetParent(&form_);
    // Records every change, including ones made in code, so the change list in the text test
    // starts with the two SetText values.
    edit_->OnChange = [this](Edit& e) { changes_.push_back(e.Text()); };
  }
  // Posted and pumped, as typing arrives: through the loop's key preview.
  void Type(UINT msg, WPARAM key) {
    ::PostMessageW(edit_->Handle(), msg, key, 1);
    ProcessMessages();
  }
  Form form_;
  Edit* edit_ = nullptr;
  std::vector<std::wstring> changes_;
};

TEST_F(EditBox, BorderIsChosenWhenTheWindowIsMade) {
  // A fresh form is made for each value, because the border is read back from GWL_EXSTYLE of a
  // window created after SetBorderless.
  for (bool borderless : {true, false}) {
    Form form;
    auto* edit = MakeNamed<Edit>(&form, L"e");
    edit->SetBorderless(borderless);
    edit->SetParent(&form);
    ASSERT_TRUE(form.Handle());
    bool edged = (::GetWindowLongW(edit->Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0;
    EXPECT_EQ(edged, !borderless);
  }
  EXPECT_TRUE(edit_->Borderless());  // the default
}

TEST_F(EditBox, TextSetBeforeAndAfterTheWindowAndChangesReported) {
  edit_->SetText(L"before");
  EXPECT_EQ(edit_->Text(), L"before");
  ASSERT_TRUE(form_.Handle());
  wchar_t shown[32] = {};
  ::GetWindowTextW(edit_->Handle(), shown, 32);
  EXPECT_STREQ(shown, L"before");
  edit_->SetText(L"after");
  EXPECT_EQ(edit_->Text(), L"after");
  // Puts the caret at offset 5, the end of "after", so the typed character is appended.
  edit_->SetSelection(5, 5);
  Type(WM_CHAR, L'!');  // typed by the user
  EXPECT_EQ(edit_->Text(), L"after!");
  EXPECT_EQ(changes_, (std::vector<std::wstring>{L"before", L"after", L"after!"}));
}

TEST_F(EditBox, ColoursReachTheSystemEditThroughItsParent) {
  edit_->SetColor(RGB(20, 30, 40));
  Font font = edit_->GetFont();
  font.SetColor(RGB(200, 210, 220));
  edit_->SetFont(font);
  ASSERT_TRUE(form_.Handle());
  HDC dc = ::GetDC(edit_->Handle());
  // Sent to the form because the system edit asks its parent for colours: the returned brush
  // paints the background, and the DC gets its background and text colours.
  auto brush = reinterpret_cast<HBRUSH>(::SendMessageW(form_.Handle(), WM_CTLCOLOREDIT,
                                                       reinterpret_cast<WPARAM>(dc),
                                                       reinterpret_cast<LPARAM>(edit_->Handle())));
  LOGBRUSH lb{};
  ASSERT_TRUE(brush && ::GetObjectW(brush, sizeof(lb), &lb));
  EXPECT_EQ(lb.lbColor, RGB(20, 30, 40));
  EXPECT_EQ(::GetBkColor(dc), RGB(20, 30, 40));
  EXPECT_EQ(::GetTextColor(dc), RGB(200, 210, 220));
  edit_->SetColor(RGB(90, 0, 0));  // a new colour, a new brush
  brush = reinterpret_cast<HBRUSH>(::SendMessageW(form_.Handle(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                                                  reinterpret_cast<LPARAM>(edit_->Handle())));
  ASSERT_TRUE(::GetObjectW(brush, sizeof(lb), &lb));
  EXPECT_EQ(lb.lbColor, RGB(90, 0, 0));
  ::ReleaseDC(edit_->Handle(), dc);
}

TEST_F(EditBox, KeysReachTheFormPreviewFirstWhichMayEatOrChangeThem) {
  std::vector<std::wstring> log;
  form_.SetKeyPreview(true);
  form_.OnPreviewKeyDown = [&](Form&, WORD& key, ShiftState) {
    log.push_back(L"form:" + std::to_wstring(key));
    if (key == VK_DOWN) key = 0;  // the form handles the arrow itself
  };
  form_.OnPreviewKeyPress = [&](Form&, wchar_t& ch) {
    if (ch == L'a') ch = L'b';
  };
  edit_->OnKeyDown = [&](Control&, WORD& key, ShiftState) { log.push_back(L"edit:" + std::to_wstring(key)); };
  ASSERT_TRUE(form_.Handle());

  Type(WM_KEYDOWN, VK_DOWN);
  Type(WM_KEYDOWN, VK_HOME);
  Type(WM_CHAR, L'a');
  // 40 is VK_DOWN and 36 is VK_HOME: the down arrow, zeroed by the preview, never reaches the
  // edit's OnKeyDown.
  EXPECT_EQ(log, (std::vector<std::wstring>{L"form:40", L"form:36", L"edit:36"}));
  EXPECT_EQ(edit_->Text(), L"b");

  form_.SetKeyPreview(false);  // without preview the edit gets the key untouched
  log.clear();
  Type(WM_KEYDOWN, VK_DOWN);
  Type(WM_CHAR, L'a');
  EXPECT_EQ(log, (std::vector<std::wstring>{L"edit:40"}));
  // The unchanged 'a' lands after the 'b' typed earlier.
  EXPECT_EQ(edit_->Text(), L"ba");
}

}  // namespace
}  // namespace menuvo::ui
