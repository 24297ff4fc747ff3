// The tip with the whole text of a hovered cell that does not fit.
#include <gtest/gtest.h>

#include "list_window_support.h"

namespace menuvo::controls {
namespace {

class ListToolTip : public testing::ListWindow {
 protected:
  void SetUp() override {
    MakeList(300, 200);
    for (TListColumnType type : {TListColumnType::ltNone, TListColumnType::ltNormalIconCaption}) {
      TkListColumn column;
      column.Width = 80;
      column.ColumnType = type;
      list_->Columns().push_back(column);
    }
    list_->Refresh();
    for (const wchar_t* caption : {L"short", L"a caption far too long for its column"}) {
      TkListItem* item = list_->Items().Add();
      item->SetCaption(caption);
      item->SubItems().Add(L"//Name\r\r@@C:\\a\\rather\\long\\path\\to\\the\\file.txt");
    }
  }
  // The tip's text while it shows, empty while it is hidden.
  std::wstring Tip() const {
    const HWND tip = list_->ToolTipWindow();
    if (!tip || !::IsWindowVisible(tip)) return L"";
    wchar_t text[512] = L"";
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = Hwnd();
    tool.uId = 1;
    tool.lpszText = text;
    ::SendMessageW(tip, TTM_GETTEXTW, 512, reinterpret_cast<LPARAM>(&tool));
    return text;
  }
};

TEST_F(ListToolTip, ShowsTheWholeTextOfCellsThatDoNotFit) {
  struct Case {
    int row, x;
    const wchar_t* tip;
  };
  const Case cases[] = {
      {1, 40, L"a caption far too long for its column"},
      {0, 40, L""},
      {0, 120, L"Name\r\nC:\\a\\rather\\long\\path\\to\\the\\file.txt"},
      {1, 250, L""},  // no cell there
  };
  for (const Case& c : cases) {
    Move(RowPoint(c.row, c.x));
    EXPECT_EQ(Tip(), c.tip) << c.row << "," << c.x;
  }
  Move(RowPoint(1, 40));
  ASSERT_NE(Tip(), L"");
  ::SendMessageW(Hwnd(), WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(Tip(), L"");
}

TEST_F(ListToolTip, NoTipsWhenSwitchedOff) {
  list_->ShowToolTip = false;
  Move(RowPoint(1, 40));
  EXPECT_EQ(Tip(), L"");
}

}  // namespace
}  // namespace menuvo::controls
