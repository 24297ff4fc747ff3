#pragma once
// TRdListView: a report-style list with grouped rows, drawn wholly by the control from its
// own row store (not the system list-view control), with the system vertical scroll bar.
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/listview/list_items.h"
#include "controls/listview/row_painter.h"

namespace menuvo::controls {

class TRdListView : private ListHost {
 public:
  static constexpr UINT kPrivateMessage = WM_USER + 200;  // 0x4C8

  TRdListView();
  ~TRdListView() override;  // deletes the items without OnDeletion
  TRdListView(const TRdListView&) = delete;
  TRdListView& operator=(const TRdListView&) = delete;

  bool Create(HWND parent, const RECT& bounds, const std::wstring& name = L"");
  HWND Handle() const { return window_; }
  const std::wstring& Name() const { return name_; }

  TkListItems& Items() { return items_; }
  TkListGroups& Groups() { return items_.Groups(); }
  std::vector<TkListColumn>& Columns() { return columns_; }

  TkLVSkinItem AllSkinItem;
  TkLVSkinGroup AllSkinGroup;
  TkLVSkinHeader AllSkinHeader;
  FontSpec Font;
  Color ListColor = kColorWindow;
  HIMAGELIST IconImgList = nullptr;  // not owned
  bool OpenOwnerDraw = false;
  bool ShowToolTip = true;
  bool ShowVertScroll = true;
  bool ShowHorzScroll = true;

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
  std::function<void(TRdListView&, int button, int x, int y)> OnMouseDown;
  std::function<void(TRdListView&, int x, int y)> OnMouseMove;

 private:
  static LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void OnPaint();
  void OnMouseMoveMessage(POINT p);
  void OnMouseLeave();
  void OnLeftDown(POINT p, int button);
  void OnWheel(int delta);
  bool OnKey(WPARAM key);
  void OnVScroll(int code);
  void OnPrivate(WPARAM what);
  void SetHotRow(int row);
  void InvalidateRow(int row);
  void UpdateScrollBar();
  void FitColumns();
  RowPaintContext Context() const;
  void MakeFonts();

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
  HWND window_ = nullptr;
  std::wstring name_;
  int topRow_ = 0;
  int hotRow_ = -1;
  bool tracking_ = false;
  bool destroying_ = false;
  RowBitmap rowBitmap_;
  win::UniqueFont cellFont_, groupFont_, labelFont_;
};

// Makes an HFONT of a font description.
win::UniqueFont MakeFont(const FontSpec& spec);

}  // namespace menuvo::controls
