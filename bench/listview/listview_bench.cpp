// Figures of the list: rows added per second inside one prepared update, the time of the
// outermost EndUpdate, the time to paint one screen of rows, deleting 5,000 rows one at a
// time, sorting 5,000 rows, and painting one screen with the mouse over a row, with the GDI
// objects the list's code creates meanwhile. Each timed step is repeated; medians are printed.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "controls/listview/search_list_setup.h"
#include "gdi_creation_counter.h"
#include "ui/form.h"

using namespace menuvo::controls;
using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Runs `prepare` then times `step`, `runs` times; the median in milliseconds.
double MedianMs(int runs, const std::function<void()>& prepare, const std::function<void()>& step) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    prepare();
    const auto start = Clock::now();
    step();
    times.push_back(Ms(Clock::now() - start));
  }
  return Median(times);
}

void Fill(int rows) {
  TkListItems items;
  for (int g = 0; g < 8; ++g) items.Groups().Add(L"g");
  const auto start = Clock::now();
  items.BeginUpdate(5000);
  for (int i = 0; i < rows; ++i) items.AddToGroup((i * 7) % 9 - 1)->SetCaption(L"Result row");
  const auto added = Clock::now();
  items.EndUpdate();
  const auto closed = Clock::now();
  std::printf("%7d rows: %10.0f rows/s added, outermost EndUpdate %.3f ms\n", rows,
              rows / (Ms(added - start) / 1000.0), Ms(closed - added));
}

// A list with a window, as the menu uses one: colours for hover and selection, a grid line,
// two text columns, underlined labels under the mouse.
struct BenchList {
  menuvo::ui::Form host;
  TRdListView* list = nullptr;

  BenchList() {
    host.SetBounds(0, 0, 420, 700);
    list = new TRdListView(&host);
    list->SetBounds(0, 0, 400, 660);
    list->SetParent(&host);
    list->SetShowHorzScroll(false);
    TkListColumn name;
    name.ColumnType = TListColumnType::ltLabel;
    name.Width = 240;
    TkListColumn size;
    size.ColumnType = TListColumnType::ltNone;
    size.Width = 120;
    list->Columns() = {name, size};
    list->AllSkinItem.ItemGridColor = 15066597;
    list->AllSkinItem.LabelHoverUnderline = true;
    list->Refresh();
    host.Handle();
  }
  // rows items in 8 groups, captions in a scrambled order; returns the items in creation order.
  std::vector<TkListItem*> Refill(int rows) {
    list->Clear();
    std::vector<TkListItem*> made;
    made.reserve(size_t(rows));
    list->Items().BeginUpdate(rows);
    for (int i = 0; i < rows; ++i) {
      TkListItem* item = list->Items().AddToGroup(i % 8);
      item->SetCaption(L"Program " + std::to_wstring((i * 7919) % rows));
      item->SubItems().Add(std::to_wstring((i * 104729) % 100000) + L" KB");
      made.push_back(item);
    }
    list->Items().EndUpdate();
    return made;
  }
};

// The list's model alone (no window to tell): deleting every row one at a time, oldest first.
void DeleteFromModel(int rows) {
  std::vector<TkListItem*> made;
  TkListItems items;
  for (int g = 0; g < 8; ++g) items.Groups().Add(L"g");
  const double ms = MedianMs(
      5,
      [&] {
        made.clear();
        items.BeginUpdate();
        for (int i = 0; i < rows; ++i) made.push_back(items.AddToGroup(i % 8));
        items.EndUpdate();
      },
      [&] {
        for (TkListItem* item : made) items.DeleteItem(item);
      });
  std::printf("delete %d rows one at a time, oldest first (model only): %.2f ms\n", rows, ms);
}

void DeleteAndSort(BenchList& b) {
  constexpr int kRows = 5000;
  std::vector<TkListItem*> made;
  const double deleteMs = MedianMs(
      5, [&] { made = b.Refill(kRows); },
      [&] {
        for (TkListItem* item : made) b.list->Items().DeleteItem(item);
      });
  std::printf("delete %d rows one at a time, oldest first (window shown): %.2f ms\n", kRows, deleteMs);

  bool descending = false;
  b.Refill(kRows);
  const double sortMs = MedianMs(
      7, [&] { descending = !descending; },
      [&] { b.list->SortByColumn(0, descending ? SortDirection::Descending : SortDirection::Ascending); });
  std::printf("sort %d rows by caption (alternating direction): %.2f ms\n", kRows, sortMs);
}

void PaintUnderHover(BenchList& b) {
  b.Refill(10000);
  HWND window = b.list->Handle();
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, 400, 660);
  HGDIOBJ old = SelectObject(dc, bmp);
  const RECT area{0, 0, 380, 660};
  auto hover = [&](int i) {
    const RECT r = b.list->RowRect(b.list->TopRow() + 1 + i % 20);
    SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(60, (r.top + r.bottom) / 2));
  };
  b.list->PaintTo(dc, area);  // first paint: whatever the list keeps is made here
  hover(0);
  const DWORD gdiBefore = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  menuvo::ui::testing::GdiCreationCounter counter;
  constexpr int kScreens = 200;
  std::vector<double> times;
  for (int i = 0; i < kScreens; ++i) {
    hover(i);
    const auto start = Clock::now();
    b.list->PaintTo(dc, area);
    times.push_back(Ms(Clock::now() - start));
  }
  const long created = counter.Created();
  counter.Reset();
  for (int i = 0; i < kScreens; ++i) hover(i + 1);
  const long createdByMoves = counter.Created();
  const DWORD gdiAfter = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  std::printf("paint one screen under hover (%d rows, 10000 in the list): %.3f ms median\n",
              b.list->VisibleRows(), Median(times));
  std::printf("  GDI objects created by our code: %.1f per paint, %.1f per mouse move (%d imports watched)\n",
              double(created) / kScreens, double(createdByMoves) / kScreens, counter.Patched());
  std::printf("  GetGuiResources(GR_GDIOBJECTS) before %lu, after %lu%s\n", gdiBefore, gdiAfter,
              gdiBefore == 0 && gdiAfter == 0 ? " (this system does not count them)" : "");
  SelectObject(dc, old);
  DeleteObject(bmp);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
}

}  // namespace

int main() {
  for (int rows : {1000, 5000, 10000, 100000}) Fill(rows);

  menuvo::ui::Form host;
  host.SetBounds(0, 0, 420, 700);
  auto* list = new TRdListView(&host);
  list->SetBounds(0, 0, 400, 660);
  list->SetParent(&host);
  host.Handle();
  // The shipped row pictures: from the source tree when MENUVO_SOURCE says where it is.
  const wchar_t* source = _wgetenv(L"MENUVO_SOURCE");
  ConfigureSearchList(*list, source ? std::wstring(source) + L"\\data\\Resources\\" : L"Resources\\");
  list->Items().BeginUpdate(5000);
  for (int i = 0; i < 10000; ++i) list->Items().AddToGroup(i % 8)->SetCaption(L"Result row with a caption");
  list->Items().EndUpdate();
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, 400, 660);
  SelectObject(dc, bmp);
  const int screens = 200;
  const auto start = Clock::now();
  for (int i = 0; i < screens; ++i) {
    list->ScrollToRow(i * 25);
    list->PaintTo(dc, RECT{0, 0, 380, 660});
  }
  std::printf("paint one screen (%d rows of 23 px, 10000 rows in the list): %.3f ms\n",
              list->VisibleRows(), Ms(Clock::now() - start) / screens);
  DeleteObject(bmp);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);

  for (int rows : {5000, 50000}) DeleteFromModel(rows);
  BenchList b;
  DeleteAndSort(b);
  PaintUnderHover(b);
  return 0;
}
