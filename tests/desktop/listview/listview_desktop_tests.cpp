// The configured result list in a real window on the virtual display, driven with real
// input (SendInput): hover, click, wheel. Screenshots go to the build folder's screenshots.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "controls/listview/search_list_setup.h"
#include "tests/common/input/input.h"
#include "ui/form.h"

namespace menuvo::controls {
namespace {

using test_input::MouseButtons;
using test_input::MouseWheel;
using test_input::MoveMouse;
using test_input::PressKey;
using test_input::TypeText;

// The fallback is used only when the variable is unset; a variable set to an empty value returns
// an empty string.
std::wstring EnvOr(const wchar_t* name, const wchar_t* fallback) {
  const wchar_t* v = _wgetenv(name);
  return v ? v : fallback;
}

// Runs at least ms milliseconds, draining every queued message and sleeping 5 ms between passes.
void Pump(int ms) {
  const DWORD end = GetTickCount() + ms;
  MSG msg;
  while (GetTickCount() < end) {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(5);
  }
}

// Saves the window's pixels as a 24-bit BMP.
void Screenshot(HWND window, const std::wstring& name) {
  // If MENUVO_TRACE_FILE is unset, folder is empty, find_last_of gives npos, and no screenshot is
  // written.
  std::wstring folder = EnvOr(L"MENUVO_TRACE_FILE", L"");
  // The trace file lies in <build>/traces (either kind of slash); pictures go beside it.
  const size_t cut = folder.find_last_of(L"/\\");
  // For "C:\b\traces\t.log", cut is 11 and the six characters before it read "traces", so folder
  // becomes "C:\b\screenshots\"; cut >= 7 keeps at least one character before "traces".
  if (cut == std::wstring::npos || cut < 7 || folder.compare(cut - 6, 6, L"traces") != 0) return;
  folder = folder.substr(0, cut - 6) + L"screenshots\\";
  // The result is ignored; the call fails harmlessly when the folder already exists.
  CreateDirectoryW(folder.c_str(), nullptr);
  RECT r;
  GetWindowRect(window, &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  // The height is positive, so the DIB is bottom-up, the same row order a BMP file uses; the bits
  // are written unchanged.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, bmp);
  BitBlt(dc, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
  GdiFlush();
  // Each row is padded to a multiple of 4 bytes: for w = 361, 1083 bytes round up to 1084.
  const DWORD stride = (w * 3 + 3) & ~3;
  // 0x4D42 is the "BM" signature; the pixel data starts after the 14-byte file header and the
  // 40-byte info header, at offset 54.
  BITMAPFILEHEADER file{0x4D42, DWORD(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + stride * h), 0, 0,
                        DWORD(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER))};
  // CREATE_ALWAYS replaces a screenshot of the same name; if the file cannot be opened, nothing is
  // written, but the GDI objects are still released below.
  HANDLE f = CreateFileW((folder + name + L".bmp").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (f != INVALID_HANDLE_VALUE) {
    DWORD n;
    WriteFile(f, &file, sizeof(file), &n, nullptr);
    WriteFile(f, &info.bmiHeader, sizeof(BITMAPINFOHEADER), &n, nullptr);
    WriteFile(f, bits, stride * h, &n, nullptr);
    CloseHandle(f);
  }
  SelectObject(dc, old);
  DeleteObject(bmp);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
}

TEST(ListViewDesktop, ConfiguredListHoversClicksAndScrolls) {
  ui::Form form;
  form.SetBounds(100, 100, 360, 420);
  auto& list = *ui::MakeNamed<TRdListView>(&form, L"RdListViewSearch");
  list.SetBounds(1, 1, 358, 418);
  list.SetParent(&form);
  form.Show();
  const HWND frame = form.Handle();
  ASSERT_TRUE(frame);
  ASSERT_TRUE(list.Handle());
  const std::wstring resources = EnvOr(L"MENUVO_SOURCE", L".") + L"\\data\\Resources\\";
  // Configured after the handle exists; this sets up the groups that AddToGroup fills below.
  ConfigureSearchList(list, resources);
  int deleted = 0;
  list.OnDeletion = [&](TRdListView&, TkListItem&) { ++deleted; };
  int downs = 0;
  list.OnMouseDown = [&](ui::Control&, ui::MouseButton, ui::ShiftState, int, int) { ++downs; };
  list.Items().BeginUpdate(5000);
  for (int g = 0; g < kSearchGroupCount; ++g)
    for (int i = 0; i < 4; ++i)
      list.Items().AddToGroup(g)->SetCaption(list.Groups()[g]->Header + L" result " + std::to_wstring(i + 1));
  list.Items().EndUpdate();
  // The count includes one header row per group, so each group contributes its 4 items plus 1
  // header.
  ASSERT_EQ(list.Items().Count(), kSearchGroupCount * 5);
  SetForegroundWindow(frame);
  Pump(300);
  Screenshot(frame, L"listview_groups");

  auto rowCentre = [&](int row) {
    const RECT r = list.RowRect(row);
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(list.Handle(), &p);
    return p;
  };
  MoveMouse(rowCentre(2));
  Pump(300);
  // Row numbers count header rows too, so row 2 is the second item of the first group.
  EXPECT_EQ(list.HotRow(), 2);
  Screenshot(frame, L"listview_hover");

  MouseButtons({MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
  Pump(300);
  EXPECT_EQ(list.ItemIndex(), 2);
  // One press gives exactly one OnMouseDown, even though the press and release are sent together.
  EXPECT_EQ(downs, 1);
  MoveMouse(rowCentre(4));
  Pump(200);
  Screenshot(frame, L"listview_selected_and_hover");

  MouseWheel(-WHEEL_DELTA);
  Pump(300);
  // One wheel notch moves the top row from 0 to 3, that is, three rows per notch.
  EXPECT_EQ(list.TopRow(), 3);
  MouseWheel(-WHEEL_DELTA * 20);
  Pump(300);
  // Twenty notches go past the end; the top row stops at Count() - VisibleRows(), the last full
  // page.
  EXPECT_EQ(list.TopRow(), list.Items().Count() - list.VisibleRows());
  Screenshot(frame, L"listview_scrolled");

  list.Clear();
  EXPECT_EQ(deleted, kSearchGroupCount * 4);  // items only, not the eight header rows
}

// The same list with the skinned vertical bar in place of the system one: dragging its thumb
// with the real mouse scrolls the rows, and the wheel over the rows moves the thumb.
TEST(ListViewDesktop, SkinnedBarDraggedWithTheMouseScrollsTheList) {
  ui::Form form;
  form.SetBounds(100, 100, 360, 420);
  auto& list = *ui::MakeNamed<TRdListView>(&form, L"RdListViewSearch");
  list.SetBounds(1, 1, 358, 418);
  list.SetParent(&form);
  ConfigureSearchList(list, EnvOr(L"MENUVO_SOURCE", L".") + L"\\data\\Resources\\");
  // The skinned bar is switched on before Show, so it exists when the window is created.
  list.SetShowCustomVertScroll(true);
  form.Show();
  ASSERT_TRUE(list.Handle());
  list.Items().BeginUpdate(5000);
  for (int g = 0; g < kSearchGroupCount; ++g)
    for (int i = 0; i < 9; ++i)
      list.Items().AddToGroup(g)->SetCaption(list.Groups()[g]->Header + L" result " + std::to_wstring(i + 1));
  list.Items().EndUpdate();
  SetForegroundWindow(form.Handle());
  Pump(300);
  TRdScrollBar& bar = list.VertScrollBar();
  ASSERT_TRUE(IsWindowVisible(bar.Handle()));
  // Each group holds 9 items plus 1 header, 10 rows in all; the bar's range runs from 0 to the row
  // count minus 1.
  EXPECT_EQ(bar.Max(), kSearchGroupCount * 10 - 1);
  Screenshot(form.Handle(), L"listview_skinned_bar");

  const RECT thumb = bar.Layout().thumb;
  // This is the thumb's centre, taken from the bar's client coordinates to screen coordinates.
  const POINT grip = bar.ClientToScreen(POINT{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2});
  MoveMouse(grip);
  Pump(100);
  MouseButtons({MOUSEEVENTF_LEFTDOWN});
  Pump(100);
  // The thumb is dragged 120 px down with the button held; the release follows after a pump.
  MoveMouse(POINT{grip.x, grip.y + 120});
  Pump(200);
  MouseButtons({MOUSEEVENTF_LEFTUP});
  Pump(200);
  EXPECT_GT(list.TopRow(), 10);
  // The list's top row and the bar's position must agree after the drag.
  EXPECT_EQ(list.TopRow(), bar.Position());
  Screenshot(form.Handle(), L"listview_skinned_bar_dragged");

  const int before = list.TopRow();
  MoveMouse(list.ClientToScreen(POINT{100, 100}));
  Pump(100);
  MouseWheel(WHEEL_DELTA);
  Pump(300);
  // One notch up moves the list back three rows, and the thumb follows.
  EXPECT_EQ(list.TopRow(), before - 3);
  EXPECT_EQ(bar.Position(), list.TopRow());
}

// A list with check box, editor, combo box and button cells, collapsible groups and columns
// wider than the list, used with the real mouse and keyboard.
TEST(ListViewDesktop, CellsGroupsAndTheHorizontalBarWithRealInput) {
  ui::Form form;
  form.SetBounds(100, 100, 420, 320);
  auto& list = *ui::MakeNamed<TRdListView>(&form, L"RdListViewTasks");
  list.SetBounds(1, 1, 418, 318);
  list.SetParent(&form);
  list.OpenOwnerDraw = true;
  list.SetOpenGroupDraw(true);
  list.SetCheckBoxes(true);
  list.SetShowColumnHeaders(true);
  list.CheckBoxOnColumnHeader = true;
  // The system vertical bar is off; the columns total 150 + 60 + 140 + 120 + 90 = 560 px, which is
  // wider than the 418 px list, so the skinned horizontal bar has something to scroll.
  list.SetShowVertScroll(false);
  list.SetShowCustomHorzScroll(true);
  list.AllSkinItem.ItemGridColor = Rgb(235, 235, 235);
  struct ColumnCase {
    const wchar_t* caption;
    TListColumnType type;
    int width;
  };
  using T = TListColumnType;
  for (ColumnCase c : {ColumnCase{L"Task", T::ltNone, 150}, ColumnCase{L"Done", T::ltCheckbox, 60}, ColumnCase{L"Note", T::ltEdit, 140},
                    ColumnCase{L"Level", T::ltComboBox, 120}, ColumnCase{L"Action", T::ltButton, 90}}) {
    TkListColumn column;
    column.Caption = c.caption;
    column.ColumnType = c.type;
    column.Width = c.width;
    list.Columns().push_back(column);
  }
  // Index 3 is the Level column.
  list.Columns()[3].ComboBoxItems = {L"Low", L"Normal", L"High"};
  list.Groups().Add(L"Today");
  list.Groups().Add(L"Later");
  form.Show();
  ASSERT_TRUE(list.Handle());
  int buttonClicks = 0;
  list.OnButtonClick = [&](TRdListView&, TkListItem&, int) { ++buttonClicks; };
  const wchar_t* tasks[] = {L"Write report", L"Call Anna", L"Water plants", L"Book flights", L"Tidy desk", L"Read mail"};
  for (int i = 0; i < 6; ++i) {
    // i / 3 puts tasks 0 to 2 in group 0 and tasks 3 to 5 in group 1.
    TkListItem* item = list.Items().AddToGroup(i / 3);
    item->SetCaption(tasks[i]);
    // SubItems index 0 is the Done column, "1" for odd i; then come the empty Note, the Level
    // "Normal" and the Action "Open".
    for (const wchar_t* text : {i % 2 ? L"1" : L"0", L"", L"Normal", L"Open"}) item->SubItems().Add(text);
    item->SetChecked(i == 0);
  }
  SetForegroundWindow(form.Handle());
  Pump(300);
  TRdScrollBar& bar = list.HorzScrollBar();
  // The bar is visible because the columns overflow the list's width.
  ASSERT_TRUE(IsWindowVisible(bar.Handle()));
  Screenshot(form.Handle(), L"listview_cells");

  // Takes an x in the list's client coordinates and the vertical middle of the row, and returns a
  // screen point.
  auto at = [&](int row, int x) {
    const RECT r = list.RowRect(row);
    return list.ClientToScreen(POINT{x, (r.top + r.bottom) / 2});
  };
  auto click = [&](POINT p) {
    MoveMouse(p);
    Pump(100);
    MouseButtons({MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
    Pump(250);
  };
  // Rows: H0, three tasks, H1, three tasks. The Done box of row 1 stands at x 160..176.
  click(at(1, 168));
  // Items() indexes count header rows as well; row 1 is task 0, whose Done text goes from "0" to
  // "1".
  EXPECT_EQ(list.Items()[1]->SubItems().Text(0), L"1");
  click(at(2, 18));  // the row check box
  EXPECT_TRUE(list.Items()[2]->Checked());

  // x 280 lies in the Note column, which runs from 210 to 350.
  click(at(3, 280));  // the note editor
  ASSERT_TRUE(list.Editing());
  TypeText(L"ask Bob");
  Pump(300);
  Screenshot(form.Handle(), L"listview_cells_editing");
  PressKey(VK_RETURN);
  Pump(200);
  EXPECT_FALSE(list.Editing());
  // Enter commits the typed text into SubItems index 1, the Note column.
  EXPECT_EQ(list.Items()[3]->SubItems().Text(1), L"ask Bob");

  // Row 5 is task 3, the first of the second group; x 380 lies in the Level column, which runs
  // from 350 to 470.
  click(at(5, 380));  // the level combo box
  ASSERT_TRUE(list.Editing());
  EXPECT_TRUE(IsWindowVisible(list.InplaceComboBox()->Handle()));
  Screenshot(form.Handle(), L"listview_cells_combo");
  PressKey(VK_ESCAPE);
  Pump(200);
  // Escape closes the combo box and ends editing.
  EXPECT_FALSE(list.Editing());

  // The expand button of the first header row: hot under the mouse, collapses on release.
  MoveMouse(at(0, 418 - 15 - 8));
  Pump(200);
  EXPECT_EQ(list.HotPart().part, CellPart::ExpandButton);
  MouseButtons({MOUSEEVENTF_LEFTDOWN});
  Pump(100);
  EXPECT_EQ(list.PressedPart().part, CellPart::ExpandButton);
  MouseButtons({MOUSEEVENTF_LEFTUP});
  Pump(300);
  EXPECT_FALSE(list.Groups()[0]->GroupExpand());
  // Collapsing group 0 hides its three tasks, so the rows drop from 8 to 5.
  EXPECT_EQ(list.Items().Count(), 5);
  Screenshot(form.Handle(), L"listview_group_collapsed");
  click(at(0, 418 - 15 - 8));
  EXPECT_TRUE(list.Groups()[0]->GroupExpand());

  // Paging the horizontal bar brings the button column into view; its button clicks.
  const RECT after = bar.Layout().trackAfter;
  // A click near the right end of the track after the thumb pages the view right; the test expects
  // this to reach MaxScrollX.
  click(bar.ClientToScreen(POINT{after.right - 4, (after.top + after.bottom) / 2}));
  EXPECT_EQ(list.ScrollX(), list.MaxScrollX());
  EXPECT_GT(list.ScrollX(), 0);
  // The columns before Action end at 150 + 60 + 140 + 120 = 470, and half of Action's 90 px adds
  // 45, giving 515, which is then shifted by the scroll offset.
  const int buttonX = 150 + 60 + 140 + 120 + 45 - list.ScrollX();
  // Row 6 is task 4, the second item of the second group.
  MoveMouse(at(6, buttonX));
  Pump(200);
  Screenshot(form.Handle(), L"listview_horz_scrolled");
  click(at(6, buttonX));
  EXPECT_EQ(buttonClicks, 1);
}

}  // namespace
}  // namespace menuvo::controls
