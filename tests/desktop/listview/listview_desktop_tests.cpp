// The configured result list in a real window on the virtual display, driven with real
// input (SendInput): hover, click, wheel. Screenshots go to the build folder's screenshots.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "controls/listview/search_list_setup.h"

namespace menuvo::controls {
namespace {

std::wstring EnvOr(const wchar_t* name, const wchar_t* fallback) {
  const wchar_t* v = _wgetenv(name);
  return v ? v : fallback;
}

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

void MoveMouse(POINT screen) {
  INPUT in{INPUT_MOUSE};
  in.mi.dx = screen.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
  in.mi.dy = screen.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
  in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &in, sizeof(in));
}

void Mouse(DWORD flags, int data = 0) {
  INPUT in{INPUT_MOUSE};
  in.mi.dwFlags = flags;
  in.mi.mouseData = static_cast<DWORD>(data);
  SendInput(1, &in, sizeof(in));
}

// Saves the window's pixels as a 24-bit BMP.
void Screenshot(HWND window, const std::wstring& name) {
  std::wstring folder = EnvOr(L"MENUVO_TRACE_FILE", L"");
  const size_t cut = folder.rfind(L"\\traces\\");
  if (cut == std::wstring::npos) return;
  folder = folder.substr(0, cut) + L"\\screenshots\\";
  CreateDirectoryW(folder.c_str(), nullptr);
  RECT r;
  GetWindowRect(window, &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, bmp);
  BitBlt(dc, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
  GdiFlush();
  const DWORD stride = (w * 3 + 3) & ~3;
  BITMAPFILEHEADER file{0x4D42, DWORD(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + stride * h), 0, 0,
                        DWORD(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER))};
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
  HWND frame = CreateWindowExW(0, L"STATIC", L"listview desktop", WS_POPUP | WS_VISIBLE | WS_BORDER,
                               100, 100, 360, 420, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(frame);
  TRdListView list;
  ASSERT_TRUE(list.Create(frame, RECT{0, 0, 358, 418}, L"RdListViewSearch"));
  const std::wstring resources = EnvOr(L"MENUVO_SOURCE", L".") + L"\\data\\Resources\\";
  ConfigureSearchList(list, resources);
  int deleted = 0;
  list.OnDeletion = [&](TRdListView&, TkListItem&) { ++deleted; };
  int downs = 0;
  list.OnMouseDown = [&](TRdListView&, int, int, int) { ++downs; };
  list.Items().BeginUpdate(5000);
  for (int g = 0; g < kSearchGroupCount; ++g)
    for (int i = 0; i < 4; ++i)
      list.Items().AddToGroup(g)->SetCaption(list.Groups()[g]->Header + L" result " + std::to_wstring(i + 1));
  list.Items().EndUpdate();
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
  EXPECT_EQ(list.HotRow(), 2);
  Screenshot(frame, L"listview_hover");

  Mouse(MOUSEEVENTF_LEFTDOWN);
  Mouse(MOUSEEVENTF_LEFTUP);
  Pump(300);
  EXPECT_EQ(list.ItemIndex(), 2);
  EXPECT_EQ(downs, 1);
  MoveMouse(rowCentre(4));
  Pump(200);
  Screenshot(frame, L"listview_selected_and_hover");

  Mouse(MOUSEEVENTF_WHEEL, -WHEEL_DELTA);
  Pump(300);
  EXPECT_EQ(list.TopRow(), 3);
  Mouse(MOUSEEVENTF_WHEEL, -WHEEL_DELTA * 20);
  Pump(300);
  EXPECT_EQ(list.TopRow(), list.Items().Count() - list.VisibleRows());
  Screenshot(frame, L"listview_scrolled");

  list.Clear();
  EXPECT_EQ(deleted, kSearchGroupCount * 4);  // items only, not the eight header rows
  DestroyWindow(frame);
}

}  // namespace
}  // namespace menuvo::controls
