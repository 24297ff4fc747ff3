#pragma once
// TRdListView: a report-style list with grouped rows, drawn wholly by the control from its
// own row store (not the system list-view control). It scrolls by whole rows with either
// the window's system vertical scroll bar or a skinned TRdScrollBar child.
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/listview/list_items.h"
#include "controls/listview/row_painter.h"
#include "controls/scrollbar/rd_scroll_bar.h"
#include "ui/column_captions.h"
#include "ui/windowed_control.h"

namespace menuvo::controls {

class TRdListView : public ui::WindowedControl, public ui::ColumnCaptions, private ListHost {
 public:
  static constexpr UINT kPrivateMessage = WM_USER + 200;  // 0x4C8
  static constexpr int kSkinnedBarThickness = 16;

  explicit TRdListView(ui::Component* owner);
  ~TRdListView() override;  // deletes the items without OnDeletion

  ui::Kind GetKind() const override { return ui::Kind::ListView; }
  bool IsKindOf(ui::Kind kind) const override {
    return kind == ui::Kind::ListView || WindowedControl::IsKindOf(kind);
  }

  TkListItems& Items() { return items_; }
  TkListGroups& Groups() { return items_.Groups(); }
  std::vector<TkListColumn>& Columns() { return columns_; }
  int ColumnCount() const override { return int(columns_.size()); }
  std::wstring ColumnCaption(int index) const override { return columns_.at(size_t(index)).Caption; }
  void SetColumnCaption(int index, const std::wstring& caption) override {
    columns_.at(size_t(index)).Caption = caption;
    Invalidate();
  }

  TkLVSkinItem AllSkinItem;
  TkLVSkinGroup AllSkinGroup;
  TkLVSkinHeader AllSkinHeader;
  HIMAGELIST IconImgList = nullptr;  // not owned
  bool OpenOwnerDraw = false;
  bool ShowToolTip = true;

  // Scroll bar choice per direction: the window's own bar or the skinned one; switching one
  // on switches the other off.
  bool ShowVertScroll() const { return showVertScroll_; }
  bool ShowCustomVertScroll() const { return !showVertScroll_ && customVert_; }
  bool ShowHorzScroll() const { return showHorzScroll_; }
  bool ShowCustomHorzScroll() const { return !showHorzScroll_ && customHorz_; }
  void SetShowVertScroll(bool on);
  void SetShowCustomVertScroll(bool on);
  void SetShowHorzScroll(bool on);
  void SetShowCustomHorzScroll(bool on);
  // The skinned bars (children of the list, hidden unless chosen and needed).
  TRdScrollBar& VertScrollBar() { return *vertBar_; }
  TRdScrollBar& HorzScrollBar() { return *horzBar_; }
  const TRdScrollBarImages& AllSkinVertScroll() const { return vertBar_->AllSkinImage(); }
  const TRdScrollBarImages& AllSkinHorzScroll() const { return horzBar_->AllSkinImage(); }
  void SetAllSkinVertScroll(const TRdScrollBarImages& images);
  void SetAllSkinHorzScroll(const TRdScrollBarImages& images);

  bool OpenGroupDraw() const { return items_.UseHeaderRows(); }
  void SetOpenGroupDraw(bool on) { items_.SetUseHeaderRows(on); }
  int ItemHeight() const { return AllSkinItem.ItemHeight; }
  void SetItemHeight(int height);
  // Applies changed fonts, skins and columns.
  void Refresh();

  void Clear();
  void DeleteSelected() { items_.DeleteSelected(); }
  int ItemIndex() const { return items_.ItemIndex(); }
  void SetItemIndex(int row);
  int TopRow() const { return topRow_; }
  void ScrollToRow(int row);
  int VisibleRows() const;
  int HotRow() const { return hotRow_; }
  int RowAt(POINT client) const;
  RECT RowRect(int row) const;

  // Paints the rows that meet `area` of the client into dc (client coordinates).
  void PaintTo(HDC dc, const RECT& area);

  std::function<void(TRdListView&, TkListItem&)> OnDeletion;
  std::function<void(TRdListView&, TkListItem&)> OnItemChecked;
  std::function<void(TRdListView&, TkListGroup&, bool&)> OnGroupShowHide;

  void MouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) override;
  void MouseMove(ui::ShiftState shift, int x, int y) override;
  void MouseLeave() override;

 protected:
  void FillCreateParams(ui::CreateParams& params) override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void HandleCreated() override;
  void PaintWindow(ui::Canvas& canvas) override;

 private:
  void OnPaint();
  void OnWheel(int delta);
  bool OnKey(WPARAM key);
  void OnVScroll(int code);
  void OnPrivate(WPARAM what);
  void SetHotRow(int row);
  void InvalidateRow(int row);
  void UpdateScrollBar();
  void LayoutSkinnedBars();
  int SkinnedVertWidth() const;
  bool OnScreen() const;
  void FitColumns();
  RowPaintContext Context() const;
  void MakeSkinnedBars();

  // ListHost
  void ItemDeleting(TkListItem& item) override;
  void ItemCheckedChanged(TkListItem& item) override;
  void RowChanged(int row) override;
  void RowsChanged(int firstRow) override;
  void ShownRowCountChanged(int count) override;
  void UpdateOpened() override;
  void UpdateClosed() override;
  void GroupShowHide(TkListGroup& group, bool& allow) override;

  TkListItems items_;
  std::vector<TkListColumn> columns_;
  TRdScrollBar* vertBar_ = nullptr;  // owned as components
  TRdScrollBar* horzBar_ = nullptr;
  bool showVertScroll_ = true;
  bool showHorzScroll_ = true;
  bool customVert_ = false;
  bool customHorz_ = false;
  int topRow_ = 0;
  int hotRow_ = -1;
  bool destroying_ = false;
  RowBitmap rowBitmap_;
};

}  // namespace menuvo::controls
