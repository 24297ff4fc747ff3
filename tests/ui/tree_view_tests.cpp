/*
 * Tests the tree view against the live common control. The fixture adds two roots and a child
 * under Files, each with an image index and a pointer into data_, and keeps the control's window
 * handle so items can be read with tree-view messages. Get reads an item's text, image and param;
 * Print paints the client area into a bitmap through WM_PRINTCLIENT; Middle gives a node's centre.
 * The tests cover item data, custom and owner-drawn rows, update brackets, hover selection, info
 * tips, painting a scrolled tree, and the scroll style chosen when the window is made.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"
#include "ui/form.h"
#include "ui/tree_view.h"

namespace menuvo::ui {
namespace {

class LiveTree : public ::testing::Test {
 protected:
  void SetUp() override {
    form_.SetBounds(100, 100, 300, 260);
    tree_ = MakeNamed<TreeView>(&form_, L"tree");
    tree_->SetBounds(10, 10, 250, 220);
    tree_->SetItemHeight(20);
    tree_->SetParent(&form_);
    programs_ = tree_->AddChild(nullptr, L"Programs", 3, &data_[0]);
    files_ = tree_->AddChild(nullptr, L"Files", 5, &data_[1]);
    tree_->AddChild(files_, L"Letter.txt", 6, &data_[2]);
    form_.ShowNoActivate();
    ASSERT_TRUE(form_.Handle());
    h_ = tree_->Handle();
    ASSERT_TRUE(h_);
  }
  TVITEMW Get(const TreeNode* node, wchar_t* text) {
    TVITEMW item{};
    item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_PARAM;
    item.hItem = node->Handle();
    item.pszText = text;
    // Matches the 64-character buffers the tests pass in.
    item.cchTextMax = 64;
    ::SendMessageW(h_, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    return item;
  }
  // Paints the control into a bitmap the way WM_PAINT would, custom draw included.
  Bitmap32 Print() {
    Bitmap32 shot(tree_->ClientRect().right, tree_->ClientRect().bottom);
    ::SendMessageW(h_, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(shot.Dc()), PRF_CLIENT | PRF_ERASEBKGND);
    ::GdiFlush();
    return shot;
  }
  POINT Middle(const TreeNode* node) {
    RECT r = tree_->NodeRect(node, true);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }

  Form form_;
  TreeView* tree_ = nullptr;
  TreeNode* programs_ = nullptr;
  TreeNode* files_ = nullptr;
  int data_[3] = {};
  HWND h_ = nullptr;
};

TEST_F(LiveTree, NodesCarryTextImageAndDataIntoTheControl) {
  files_->Expand();
  std::vector<TreeNode*> nodes = tree_->AllNodes();
  ASSERT_EQ(nodes.size(), 3u);
  const wchar_t* texts[] = {L"Programs", L"Files", L"Letter.txt"};
  const int images[] = {3, 5, 6};
  for (size_t i = 0; i < nodes.size(); ++i) {
    wchar_t text[64] = {};
    TVITEMW item = Get(nodes[i], text);
    EXPECT_STREQ(text, texts[i]);
    EXPECT_EQ(item.iImage, images[i]);
    // FromHandle maps the control's item handle back to its node, which still carries its data
    // pointer.
    EXPECT_EQ(tree_->FromHandle(nodes[i]->Handle())->Data(), &data_[i]);
  }
  files_->SetText(L"Documents");
  files_->SetImageIndex(9);
  wchar_t text[64] = {};
  EXPECT_EQ(Get(files_, text).iImage, 9);
  EXPECT_STREQ(text, L"Documents");
  EXPECT_EQ(tree_->NodeAt(Middle(programs_).x, Middle(programs_).y), programs_);
}

TEST_F(LiveTree, CustomDrawRunsBeforeEachItemAndCanReplaceItsDrawing) {
  std::vector<std::wstring> drawn;
  tree_->OnCustomDrawItem = [&](TreeView&, TreeNode& node, HDC dc, const RECT& row, UINT, bool& defaultDraw) {
    drawn.push_back(node.Text());
    // Only the Files row is replaced; the other rows keep the control's default drawing.
    if (&node != files_) return;
    win::UniqueBrush red(::CreateSolidBrush(RGB(255, 0, 0)));
    ::FillRect(dc, &row, red.Get());
    defaultDraw = false;
  };
  Bitmap32 shot = Print();
  EXPECT_EQ(drawn, (std::vector<std::wstring>{L"Programs", L"Files"}));  // the child is collapsed
  POINT own = Middle(files_);
  EXPECT_EQ(testing::Red(shot.Pixel(own.x, own.y)), 255);
  EXPECT_EQ(testing::Green(shot.Pixel(own.x, own.y)), 0);
  int right = shot.Width() - 5;
  EXPECT_EQ(testing::Green(shot.Pixel(right, own.y)), 0);  // the whole row was ours
  EXPECT_GT(testing::Green(shot.Pixel(right, Middle(programs_).y)), 200);  // the control's white
}

TEST_F(LiveTree, NothingIsPaintedWhileUpdatingAndAllOfItAfterwards) {
  std::vector<std::wstring> drawn;
  tree_->OnCustomDrawItem = [&](TreeView&, TreeNode& node, HDC, const RECT&, UINT, bool&) {
    drawn.push_back(node.Text());
  };
  ::UpdateWindow(h_);
  drawn.clear();
  tree_->BeginUpdate();
  tree_->BeginUpdate();  // brackets nest
  tree_->AddChild(nullptr, L"Music");
  ::InvalidateRect(h_, nullptr, TRUE);
  ::UpdateWindow(h_);
  // One EndUpdate of two leaves the tree updating, so the paint that follows draws nothing.
  tree_->EndUpdate();
  ::UpdateWindow(h_);
  EXPECT_TRUE(drawn.empty());
  EXPECT_TRUE(tree_->Updating());
  tree_->EndUpdate();
  EXPECT_FALSE(tree_->Updating());
  ::UpdateWindow(h_);
  // After the last EndUpdate, the postponed paint draws every visible row, the new Music root
  // included.
  EXPECT_EQ(drawn, (std::vector<std::wstring>{L"Programs", L"Files", L"Music"}));
}

TEST_F(LiveTree, HoverSelectionFollowsTheMouseOnlyWhenAskedFor) {
  std::vector<TreeNode*> changes;
  tree_->OnSelectionChange = [&](TreeView&, TreeNode* node) { changes.push_back(node); };
  // Only move messages are sent: hover selection needs no click.
  auto moveTo = [&](POINT p) { ::SendMessageW(h_, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y)); };
  moveTo(Middle(files_));
  EXPECT_EQ(tree_->Selected(), nullptr);
  tree_->SetHoverSelect(true);
  moveTo(Middle(files_));
  EXPECT_EQ(tree_->Selected(), files_);
  moveTo(Middle(programs_));
  EXPECT_EQ(tree_->Selected(), programs_);
  moveTo(POINT{20, 200});  // below the last node: the selection stays
  EXPECT_EQ(tree_->Selected(), programs_);
  // Each node newly selected by hover fires OnSelectionChange once; the first move, before hover
  // select was on, fires nothing.
  EXPECT_EQ(changes, (std::vector<TreeNode*>{files_, programs_}));
}

TEST_F(LiveTree, InfoTipTextComesFromTheHandler) {
  tree_->OnGetInfoTip = [](TreeView&, TreeNode& node, std::wstring& tip) { tip = L"Open " + node.Text(); };
  wchar_t buffer[8] = {};
  NMTVGETINFOTIPW info{};
  info.hdr.hwndFrom = h_;
  info.hdr.idFrom = UINT_PTR(::GetDlgCtrlID(h_));
  info.hdr.code = TVN_GETINFOTIPW;
  info.pszText = buffer;
  info.cchTextMax = 8;  // a short buffer gets a cut, terminated text
  info.hItem = files_->Handle();
  info.lParam = reinterpret_cast<LPARAM>(files_);
  ::SendMessageW(form_.Handle(), WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
  EXPECT_STREQ(buffer, L"Open Fi");
}

TEST_F(LiveTree, OwnRowsArePaintedOverTheBackgroundWithTheControlsStates) {
  struct Drawn {
    std::wstring text;
    RECT row;
    UINT state;
  };
  std::vector<Drawn> drawn;
  int painted = 0;
  tree_->OnCustomDrawItem = [&](TreeView&, TreeNode& node, HDC dc, const RECT& row, UINT state, bool& defaultDraw) {
    drawn.push_back({node.Text(), row, state});
    if (&node == files_) {
      win::UniqueBrush red(::CreateSolidBrush(RGB(255, 0, 0)));
      ::FillRect(dc, &row, red.Get());
    }
    defaultDraw = false;
  };
  tree_->OnPainted = [&](TreeView&) { ++painted; };
  // With owner-drawn rows the handler is called for every visible row, here all three once Files
  // is expanded.
  tree_->SetOwnerDrawsRows(true);
  files_->Expand();
  tree_->SetSelected(files_);
  Bitmap32 shot = Print();
  ASSERT_EQ(drawn.size(), 3u);
  const TreeNode* order[] = {programs_, files_, files_->Item(0)};
  for (size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_EQ(drawn[i].text, order[i]->Text());
    // The row passed in is the full row rectangle, NodeRect with false.
    EXPECT_TRUE(drawn[i].row == tree_->NodeRect(order[i], false)) << i;
    EXPECT_EQ(drawn[i].state, order[i] == files_ ? UINT(CDIS_SELECTED | CDIS_FOCUS) : 0u) << i;
  }
  // OnPainted fires once per paint, after the rows.
  EXPECT_EQ(painted, 1);
  const POINT own = Middle(files_);
  EXPECT_EQ(testing::Red(shot.Pixel(own.x, own.y)), 255);
  EXPECT_EQ(testing::Green(shot.Pixel(own.x, own.y)), 0);
  // Below the rows and in a row the handler left alone: the background.
  EXPECT_GT(testing::Green(shot.Pixel(20, shot.Height() - 5)), 200);
  EXPECT_GT(testing::Green(shot.Pixel(Middle(programs_).x, Middle(programs_).y)), 200);

  // A real paint of part of the window draws only the rows in it; none while updating.
  ::UpdateWindow(h_);
  drawn.clear();
  const RECT programsRow = tree_->NodeRect(programs_, false);
  ::InvalidateRect(h_, &programsRow, TRUE);
  ::UpdateWindow(h_);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].text, L"Programs");
  drawn.clear();
  tree_->BeginUpdate();
  ::InvalidateRect(h_, nullptr, TRUE);
  ::UpdateWindow(h_);
  EXPECT_TRUE(drawn.empty());
  tree_->EndUpdate();
  ::UpdateWindow(h_);
  EXPECT_EQ(drawn.size(), 3u);
}

TEST_F(LiveTree, OwnRowsOfAScrolledTreeStartAtTheFirstVisibleRow) {
  std::vector<TreeNode*> more;
  for (int i = 0; i < 40; ++i) more.push_back(tree_->AddChild(nullptr, L"Row " + std::to_wstring(i)));
  std::vector<std::pair<TreeNode*, RECT>> drawn;
  tree_->OnCustomDrawItem = [&](TreeView&, TreeNode& node, HDC, const RECT& row, UINT, bool& defaultDraw) {
    drawn.push_back({&node, row});
    defaultDraw = false;
  };
  tree_->SetOwnerDrawsRows(true);
  // Scrolls so the last row is in view, which leaves earlier rows above the window.
  TreeView_EnsureVisible(h_, more.back()->Handle());
  Print();
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.front().first, tree_->FromHandle(TreeView_GetFirstVisible(h_)));
  // The first drawn row is the control's first visible one, placed at the top of the client area.
  EXPECT_EQ(drawn.front().second.top, 0);
  EXPECT_EQ(drawn.back().first, more.back());
  // One screen of rows, not the whole tree.
  EXPECT_LE(drawn.size(), size_t(tree_->ClientRect().bottom / 20 + 1));
  // The scroll bar, which the control kept up to date in its own paint, still tells the rows.
  ::InvalidateRect(h_, nullptr, TRUE);
  ::UpdateWindow(h_);
  SCROLLINFO bar{sizeof(bar), SIF_ALL};
  ASSERT_TRUE(::GetScrollInfo(h_, SB_VERT, &bar));
  EXPECT_EQ(bar.nMax - bar.nMin + 1, 42);  // the two roots and forty rows (Files is closed)
  // Position plus page equals the 42 rows, so the view is scrolled to the end.
  EXPECT_EQ(bar.nPos + int(bar.nPage), 42);
  EXPECT_GT(bar.nPos, 0);
}

TEST(TreeScrollStyle, ChosenWhenTheWindowIsMade) {
  struct Case {
    TreeScroll scroll;
    DWORD present, absent;
  } cases[] = {
      {TreeScroll::None, TVS_NOSCROLL, 0},
      {TreeScroll::VerticalOnly, TVS_NOHSCROLL, TVS_NOSCROLL},
      {TreeScroll::Both, 0, TVS_NOSCROLL | TVS_NOHSCROLL},
  };
  // Each case uses a new window, since the scroll setting is read when the window is made; e.g.
  // VerticalOnly must have TVS_NOHSCROLL and lack TVS_NOSCROLL.
  for (const Case& c : cases) {
    Form form;
    auto* tree = MakeNamed<TreeView>(&form, L"tree");
    tree->SetScroll(c.scroll);
    tree->SetParent(&form);
    ASSERT_TRUE(form.Handle());
    DWORD style = DWORD(::GetWindowLongW(tree->Handle(), GWL_STYLE));
    EXPECT_EQ(style & c.present, c.present) << int(c.scroll);
    EXPECT_EQ(style & c.absent, 0u) << int(c.scroll);
  }
}

}  // namespace
}  // namespace menuvo::ui
