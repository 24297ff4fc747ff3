// Figures of the list: rows added per second inside one prepared update, the time of the
// outermost EndUpdate, and the time to paint one screen of rows.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "controls/listview/search_list_setup.h"
#include "ui/form.h"

using namespace menuvo::controls;
using Clock = std::chrono::steady_clock;

static double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

static void Fill(int rows) {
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
  return 0;
}
