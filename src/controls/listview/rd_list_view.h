#pragma once
// TRdListView: a report-style list with grouped rows, drawn wholly by the control from its
// own row store (not the system list-view control). It scrolls by whole rows vertically and
// by pixels horizontally (when the columns are wider than the list), with the window's system
// scroll bars or skinned TRdScrollBar children. Cells act on the mouse by their kind: check
// boxes toggle, buttons and labels click, edit and combo box cells open an in-place editor.
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/listview/column_header.h"
#include "controls/listview/list_icon_cache.h"
#include "controls/listview/list_items.h"
#include "controls/listview/list_sorting.h"
#include "controls/listview/row_painter.h"
#include "controls/listview/solid_paint.h"
#include "controls/scrollbar/rd_scroll_bar.h"
#include "ui/column_captions.h"
#include "ui/combo_box.h"
#include "ui/edit.h"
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
  // Pictures of group header rows, by each group's TitleImage and ExtendedImage; not owned.
  HIMAGELIST GroupHeaderImages = nullptr;
  bool OpenOwnerDraw = false;
  // A tip with the whole text of a hovered cell whose text does not fit.
  bool ShowToolTip = true;
  HWND ToolTipWindow() const { return tip_; }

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
  int HotRow() const { return hot_.row; }
  // The part under the mouse and the part the left button holds.
  const PartRef& HotPart() const { return hot_; }
  const PartRef& PressedPart() const { return pressed_; }
  PartRef PartAt(POINT client) const;

  // The column header above the rows (hidden by default); with CheckBoxOnColumnHeader its
  // column 0 shows a box that checks or unchecks every item.
  bool ShowColumnHeaders() const { return showColumnHeaders_; }
  void SetShowColumnHeaders(bool on);
  int HeaderHeight() const;
  bool CheckBoxOnColumnHeader = false;
  int ColumnHearderCheckboxLeftOffset() const { return AllSkinHeader.HeaderCheckboxLeftOffset; }
  void SetColumnHearderCheckboxLeftOffset(int offset) {
    AllSkinHeader.HeaderCheckboxLeftOffset = offset;
    Invalidate();
  }

  // Sorting by a column. A click on the header of a column with AutoClickSort sorts by it
  // (again: the other way round); OnCompare, when set, decides the order of two items
  // (ascending), else their cell texts do. The sorted column's header shows SortImage, or a
  // small triangle without one, pointing up while ascending.
  int SortColumnIndex() const { return sortColumn_; }
  SortDirection SortOrder() const { return sortDirection_; }
  void SortByColumn(int column, SortDirection direction);
  ui::Picture SortImage;
  std::function<int(TRdListView&, const TkListItem&, const TkListItem&, int column)> OnCompare;

  // Horizontal scrolling in pixels, when the columns are wider than the rows' area.
  int ScrollX() const { return scrollX_; }
  void ScrollToX(int x);
  int ContentWidth() const;
  int MaxScrollX() const;

  // Check boxes before column 0 (where the item's group allows them); CheckAll holds while
  // every item is checked, and setting it checks or unchecks them all.
  bool CheckBoxes() const { return checkBoxes_; }
  void SetCheckBoxes(bool on);
  bool CheckAll() const { return items_.CheckAll(); }
  void SetCheckAll(bool on) { items_.SetAllChecked(on); }

  // Opens the in-place editor (ltEdit) or combo box (ltComboBox) on a cell; false for other
  // kinds. Throws ListViewError when the row lacks sub-items for all columns.
  bool EditCell(int row, int column, bool dropDown = false);
  bool Editing() const { return editItem_ != nullptr; }
  // Closes the editor, writing its text to the cell when commit is set.
  void EndEdit(bool commit);
  ui::Edit* InplaceEdit() const { return edit_; }
  ui::ComboBox* InplaceComboBox() const { return combo_; }

  // Destroys and makes the window again with the rows kept; dropped while loading or while
  // a re-creation is already under way.
  void RecreateWindow();
  int RowAt(POINT client) const;
  RECT RowRect(int row) const;

  // Paints the rows that meet `area` of the client into dc (client coordinates).
  void PaintTo(HDC dc, const RECT& area);

  std::function<void(TRdListView&, TkListItem&)> OnDeletion;
  std::function<void(TRdListView&, TkListItem&)> OnItemChecked;
  std::function<void(TRdListView&, TkListGroup&, bool&)> OnGroupShowHide;
  // Cell events: column is the cell's column; line the label line within it.
  std::function<void(TRdListView&, TkListItem&, int column)> OnButtonClick;
  std::function<void(TRdListView&, TkListItem&, int column, int line)> OnLabelClick, OnIconLabelClick;
  std::function<void(TRdListView&, TkListItem&)> OnItemCheckBoxClick;
  std::function<void(TRdListView&, int column)> OnColumnClick;
  std::function<void(TRdListView&)> OnCheckBoxClick;  // the column header's box
  std::function<void(TRdListView&, TkListItem&, int column, bool& allow)> OnSubItemChecking;
  std::function<void(TRdListView&, TkListItem&, int column)> OnSubItemChecked;
  // In-place editing: opened, closed (committed or not), and a committed change of the text.
  std::function<void(TRdListView&, TkListItem&, int column)> EditOnEnter;
  std::function<void(TRdListView&, TkListItem&, int column, bool committed)> EditOnExit;
  std::function<void(TRdListView&, TkListItem&, int column, const std::wstring& text)> EditOnChange;
  std::function<void(TRdListView&, TkListItem&, int column, int index)> OnColumnComboBoxChange;
  std::function<void(TRdListView&, TkListItem&, int column)> OnColumnComboBoxDropDown;

  void MouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) override;
  void MouseMove(ui::ShiftState shift, int x, int y) override;
  void MouseUp(ui::MouseButton button, ui::ShiftState shift, int x, int y) override;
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
  void OnHScroll(int code);
  void OnPrivate(WPARAM what);
  void SetHot(const PartRef& hot);
  void UpdateToolTip();
  void HeaderPress(TkListItem& header, const PartRef& part);
  void ItemPress(TkListItem& item, const PartRef& part);
  void ToggleGroup(TkListGroup& group);
  void ToggleCellCheck(TkListItem& item, int column);
  void ReleaseAction(const PartRef& part);
  void ColumnHeaderPress(const PartRef& part);
  bool OnSetCursor();
  // In-place editors (list_view_editors.cpp).
  void MakeEditors();
  void PlaceEditor(ui::WindowedControl& editor, int row, int column);
  void CommitText(const std::wstring& text);
  void InvalidateRow(int row);
  void UpdateScrollBar();
  void LayoutSkinnedBars();
  int SkinnedVertWidth() const;
  int SkinnedHorzHeight() const;
  int RowsAreaWidth() const;
  int HorzLineStep() const;
  bool OnScreen() const;
  void FitColumns();
  RowPaintContext Context() const;
  ColumnHeaderLook HeaderLook() const;
  RECT HeaderRect() const;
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
  int scrollX_ = 0;
  int savedScrollX_ = 0;
  int sortColumn_ = 0;
  SortDirection sortDirection_ = SortDirection::None;  // at the start of the outermost update
  PartRef hot_;
  PartRef pressed_;
  bool checkBoxes_ = false;
  bool showColumnHeaders_ = false;
  bool destroying_ = false;
  bool recreating_ = false;
  ui::Edit* edit_ = nullptr;  // owned as components, made on first use
  ui::ComboBox* combo_ = nullptr;
  TkListItem* editItem_ = nullptr;
  int editColumn_ = -1;
  std::wstring editOriginal_;
  RowBitmap rowBitmap_;
  // Kept for the list's life: a DC for hit tests and text measures on mouse moves, and the
  // underlined font of hovered labels.
  HDC MeasureDc() const;
  mutable win::UniqueMemoryDc measureDc_;
  mutable UnderlinedFontCache underlined_;
  mutable ListIconCopies iconCopies_;  // row icons, copied from IconImgList once each
  HWND tip_ = nullptr;  // owned by the list's window, made on first use
};

}  // namespace menuvo::controls
