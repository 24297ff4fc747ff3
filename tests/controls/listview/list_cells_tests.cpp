// Cells that act on the mouse, driven with window messages: which part is under a point and
// the cursor there, check boxes, buttons and labels, the in-place editor and combo box, and
// the errors for rows without all their sub-items.
#include <gtest/gtest.h>

#include "list_window_support.h"

namespace menuvo::controls {
namespace {
using T = TListColumnType;

// Columns: name (plain) 0..100, check box 100..160, edit 160..260, combo box 260..360,
// button 360..440, label 440..520. Rows are 26 pixels high.
class ListCells : public testing::ListWindow {
 protected:
  void SetUp() override {
    // The list is 560 wide, past the last column's right edge at 520.
    MakeList(560, 200);
    struct ColumnCase {
      T type;
      int width;
    };
    for (ColumnCase c : {ColumnCase{T::ltNone, 100}, ColumnCase{T::ltCheckbox, 60}, ColumnCase{T::ltEdit, 100}, ColumnCase{T::ltComboBox, 100},
                      ColumnCase{T::ltButton, 80}, ColumnCase{T::ltLabel, 80}}) {
      TkListColumn column;
      column.ColumnType = c.type;
      column.Width = c.width;
      list_->Columns().push_back(column);
    }
    list_->Columns()[3].ComboBoxItems = {L"Low", L"Mid", L"High"};
    // Refresh follows the direct edits of the column vector and comes before the rows are added.
    list_->Refresh();
    for (int i = 0; i < 3; ++i) {
      TkListItem* item = list_->Items().Add();
      item->SetCaption(L"row " + std::to_wstring(i));
      // There is one sub-item per column after the first, so sub-item k holds column k + 1:
      // Text(0) the check box, Text(1) the edit, Text(2) the combo box.
      for (const wchar_t* text : {L"0", L"alpha", L"Mid", L"Go", L"link"}) item->SubItems().Add(text);
    }
  }
  TkListItem& Item(int row) { return *list_->Items()[row]; }
};

TEST_F(ListCells, PartsUnderThePointAndTheHandCursor) {
  const HCURSOR hand = ::LoadCursorW(nullptr, IDC_HAND);
  struct Case {
    int x;
    CellPart part;
    int column;
    bool hand;
  };
  // x 118 hits column 1's box, and x 140 the rest of that cell. x 348 is the combo cell's drop
  // button near its right edge at 360. x 455 is on the label's text, and x 510 is past it in the
  // same cell. x 540 is beyond the last column, which ends at 520.
  const Case cases[] = {
      {50, CellPart::Cell, 0, false},         {118, CellPart::CellCheckBox, 1, true}, {140, CellPart::Cell, 1, false},
      {200, CellPart::Edit, 2, false},        {300, CellPart::ComboBox, 3, false},    {348, CellPart::ComboButton, 3, true},
      {400, CellPart::Button, 4, true},       {455, CellPart::Label, 5, true},        {510, CellPart::Cell, 5, false},
      {540, CellPart::None, -1, false},
  };
  for (const Case& c : cases) {
    const POINT p = RowPoint(1, c.x);
    EXPECT_EQ(list_->PartAt(p).part, c.part) << c.x;
    EXPECT_EQ(list_->PartAt(p).column, c.column) << c.x;
    EXPECT_EQ(CursorOver(p) == hand, c.hand) << c.x;
    // Moving over a point also makes its part the hot part.
    EXPECT_EQ(list_->HotPart(), list_->PartAt(p)) << c.x;
  }
  Move(POINT{50, 190});  // below the rows
  EXPECT_EQ(list_->HotPart().part, CellPart::None);
}

TEST_F(ListCells, CheckBoxCellsToggleUnlessTheOwnerRefuses) {
  int checked = 0;
  bool allow = true;
  // The checking handler can refuse through its bool. Only accepted toggles reach the checked
  // handler, which gives two events for three clicks on the box.
  list_->OnSubItemChecking = [&](TRdListView&, TkListItem&, int column, bool& a) {
    EXPECT_EQ(column, 1);
    a = allow;
  };
  list_->OnSubItemChecked = [&](TRdListView&, TkListItem&, int) { ++checked; };
  Click(RowPoint(0, 118));
  EXPECT_EQ(Item(0).SubItems().Text(0), L"1");
  EXPECT_EQ(list_->ItemIndex(), 0);  // the press also selects the row
  Click(RowPoint(0, 118));
  EXPECT_EQ(Item(0).SubItems().Text(0), L"0");
  allow = false;
  Click(RowPoint(0, 118));
  EXPECT_EQ(Item(0).SubItems().Text(0), L"0");
  EXPECT_EQ(checked, 2);
  Click(RowPoint(0, 140));  // beside the box
  EXPECT_EQ(Item(0).SubItems().Text(0), L"0");
  // A kind code in front of the text survives the toggle.
  allow = true;
  Item(1).SubItems().Put(0, std::wstring(1, wchar_t(int(T::ltCheckbox) + 1)) + L"1");
  Click(RowPoint(1, 118));
  EXPECT_EQ(Item(1).SubItems().Text(0), std::wstring(1, wchar_t(int(T::ltCheckbox) + 1)) + L"0");
}

TEST_F(ListCells, RowCheckBoxesKeepCheckAllUpToDate) {
  list_->SetCheckBoxes(true);
  int clicks = 0;
  list_->OnItemCheckBoxClick = [&](TRdListView&, TkListItem&) { ++clicks; };
  const POINT box0 = RowPoint(0, 18);  // ItemCheckBoxLeftOffset 10, 16 wide
  EXPECT_EQ(list_->PartAt(box0).part, CellPart::RowCheckBox);
  // CheckAll turns true only once the third row is checked.
  for (int row = 0; row < 3; ++row) {
    EXPECT_FALSE(list_->CheckAll()) << row;
    Click(RowPoint(row, 18));
    EXPECT_TRUE(Item(row).Checked()) << row;
  }
  EXPECT_TRUE(list_->CheckAll());
  EXPECT_EQ(clicks, 3);
  Click(box0);
  EXPECT_FALSE(list_->CheckAll());
  // SetCheckAll raises no box-click event. The count of 5 below is the three row clicks, the click
  // on box0 and the Space key.
  list_->SetCheckAll(true);
  EXPECT_TRUE(Item(0).Checked());
  list_->SetItemIndex(2);
  ::SendMessageW(Hwnd(), WM_KEYDOWN, VK_SPACE, 0);  // Space toggles the selected row's box
  EXPECT_FALSE(Item(2).Checked());
  EXPECT_TRUE(Item(1).Checked());
  EXPECT_EQ(clicks, 5);
}

TEST_F(ListCells, ButtonsAndLabelsActOnReleaseOverThePartTheyWentDownOn) {
  std::vector<std::wstring> events;
  list_->OnButtonClick = [&](TRdListView&, TkListItem& item, int column) {
    events.push_back(L"button " + item.Caption() + L" " + std::to_wstring(column));
  };
  list_->OnLabelClick = [&](TRdListView&, TkListItem& item, int column, int line) {
    events.push_back(L"label " + item.Caption() + L" " + std::to_wstring(column) + L" " + std::to_wstring(line));
  };
  // Going down on a button only records it as pressed; the event waits for the release.
  Down(RowPoint(1, 400));
  EXPECT_EQ(list_->PressedPart().part, CellPart::Button);
  EXPECT_TRUE(events.empty());
  Up(RowPoint(1, 400));
  EXPECT_EQ(list_->PressedPart().part, CellPart::None);
  Down(RowPoint(2, 400));
  // The release lands away from the button's part, so no button event fires.
  Move(RowPoint(2, 300));  // dragged off the button
  Up(RowPoint(2, 300));
  Click(RowPoint(2, 455));
  Item(0).Enabled = false;  // a disabled row's button does nothing
  Click(RowPoint(0, 400));
  EXPECT_EQ(events, (std::vector<std::wstring>{L"button row 1 4", L"label row 2 5 0"}));
}

TEST_F(ListCells, EditorCommitsOnEnterAndFocusLossAndCancelsOnEscape) {
  std::vector<std::wstring> changes;
  list_->EditOnChange = [&](TRdListView&, TkListItem&, int column, const std::wstring& text) {
    changes.push_back(std::to_wstring(column) + L":" + text);
  };
  struct Case {
    const char* how;
    const wchar_t* typed;
    const wchar_t* expected;
  };
  // The cases run in order. Escape leaves the text that the Enter case committed, and only the
  // commits reach EditOnChange.
  const Case cases[] = {{"enter", L"beta", L"beta"}, {"escape", L"gamma", L"beta"}, {"focus", L"delta", L"delta"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Click(RowPoint(0, 200));
    ASSERT_TRUE(list_->Editing());
    ui::Edit& edit = *list_->InplaceEdit();
    EXPECT_TRUE(::IsWindowVisible(edit.HandleIfCreated()));
    // 162 is the edit cell's left edge at 160 plus the 2-pixel inset of the cell's box.
    EXPECT_EQ(edit.Left(), 162);  // on the cell's box
    EXPECT_EQ(edit.Text(), Item(0).SubItems().Text(1));
    ::SetWindowTextW(edit.HandleIfCreated(), c.typed);
    if (std::string(c.how) == "focus")
      ::SetFocus(list_->HandleIfCreated());
    else
      ::SendMessageW(edit.HandleIfCreated(), WM_KEYDOWN, std::string(c.how) == "enter" ? VK_RETURN : VK_ESCAPE, 0);
    EXPECT_FALSE(list_->Editing());
    EXPECT_FALSE(::IsWindowVisible(edit.HandleIfCreated()));
    EXPECT_EQ(Item(0).SubItems().Text(1), c.expected);
  }
  EXPECT_EQ(changes, (std::vector<std::wstring>{L"2:beta", L"2:delta"}));
}

TEST_F(ListCells, ComboBoxCellsChooseFromTheColumnsItems) {
  int dropDowns = 0;
  list_->OnColumnComboBoxDropDown = [&](TRdListView&, TkListItem&, int) { ++dropDowns; };
  Click(RowPoint(1, 300));
  ASSERT_TRUE(list_->Editing());
  ui::ComboBox& combo = *list_->InplaceComboBox();
  EXPECT_EQ(combo.Count(), 3);
  // The combo box starts on the entry that matches the cell text.
  EXPECT_EQ(combo.ItemIndex(), 1);  // "Mid"
  EXPECT_EQ(dropDowns, 0);
  // The user picks "High": the list hears the selection change from its child.
  ::SendMessageW(combo.HandleIfCreated(), CB_SETCURSEL, 2, 0);
  ::SendMessageW(list_->HandleIfCreated(), WM_COMMAND, MAKEWPARAM(0, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo.HandleIfCreated()));
  // The selection change reaches the cell at once; the Escape that follows puts Mid back.
  EXPECT_EQ(Item(1).SubItems().Text(2), L"High");
  ::SendMessageW(combo.HandleIfCreated(), WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_FALSE(list_->Editing());
  EXPECT_EQ(Item(1).SubItems().Text(2), L"Mid");  // cancelled

  Click(RowPoint(1, 348));  // the drop button opens the list
  // The earlier click on the combo body did not count as a drop-down.
  EXPECT_EQ(dropDowns, 1);
  EXPECT_TRUE(::SendMessageW(combo.HandleIfCreated(), CB_GETDROPPEDSTATE, 0, 0));
  ::SendMessageW(combo.HandleIfCreated(), CB_SHOWDROPDOWN, FALSE, 0);
  ::SendMessageW(combo.HandleIfCreated(), CB_SETCURSEL, 0, 0);
  ::SendMessageW(list_->HandleIfCreated(), WM_COMMAND, MAKEWPARAM(0, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo.HandleIfCreated()));
  ::SendMessageW(combo.HandleIfCreated(), WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_FALSE(list_->Editing());
  EXPECT_EQ(Item(1).SubItems().Text(2), L"Low");
}

TEST_F(ListCells, ColumnHeaderClicksAndChecksAll) {
  list_->SetShowColumnHeaders(true);
  list_->CheckBoxOnColumnHeader = true;
  list_->SetCheckBoxes(true);
  const int header = list_->HeaderHeight();
  // The header must be tall enough to hold its check box.
  ASSERT_GT(header, 12);
  EXPECT_EQ(list_->RowRect(0).top, header);  // the rows start below it
  EXPECT_EQ(list_->PartAt(RowPoint(0, 18)).part, CellPart::RowCheckBox);
  std::vector<int> clicked;
  list_->OnColumnClick = [&](TRdListView&, int column) { clicked.push_back(column); };
  const POINT col2{200, header / 2}, col3{300, header / 2}, box{13, header / 2};
  // Header parts carry the header row index kColumnHeaderRow and no line, -1.
  EXPECT_EQ(list_->PartAt(col2), (PartRef{kColumnHeaderRow, 2, CellPart::ColumnHeader, -1}));
  Click(col2);
  Down(col2);
  Move(col3);  // released over another column: no click
  Up(col3);
  // Only the first, complete click counts.
  EXPECT_EQ(clicked, std::vector<int>{2});

  EXPECT_EQ(list_->PartAt(box).part, CellPart::ColumnHeaderCheckBox);
  EXPECT_EQ(CursorOver(box), ::LoadCursorW(nullptr, IDC_HAND));
  Click(box);
  EXPECT_TRUE(list_->CheckAll());
  for (int row = 0; row < 3; ++row) EXPECT_TRUE(Item(row).Checked()) << row;
  Click(RowPoint(1, 18));  // one row unchecked: the header box follows
  EXPECT_FALSE(list_->CheckAll());
  // Clicking the header box while it is clear checks every row again, and the next click clears
  // them all.
  Click(box);
  EXPECT_TRUE(Item(1).Checked());
  Click(box);
  EXPECT_FALSE(Item(0).Checked());
}

TEST_F(ListCells, EditingARowWithoutAllItsSubItemsIsRefused) {
  Item(2).SubItems().Delete(4);  // four of the five sub-items left
  struct Case {
    int column;
    const wchar_t* error;
  };
  for (Case c : {Case{2, L"LV\\Edit\\: You Must set SubItems.Count = ColumnCount-1"},
                 Case{3, L"LV\\CBox\\: You Must set SubItems.Count = ColumnCount-1"}}) {
    try {
      // EditCell throws ListViewError with a column-specific text and leaves no editor open.
      list_->EditCell(2, c.column);
      ADD_FAILURE() << "no error for column " << c.column;
    } catch (const ListViewError& e) {
      EXPECT_EQ(e.Text(), c.error);
    }
    EXPECT_FALSE(list_->Editing());
  }
  Click(RowPoint(2, 200));  // by the mouse: refused without leaving the window procedure
  EXPECT_FALSE(list_->Editing());
  EXPECT_TRUE(list_->EditCell(1, 2));  // complete rows still edit
  EXPECT_FALSE(list_->EditCell(1, 1));  // a check box cell has no editor
}

}  // namespace
}  // namespace menuvo::controls
