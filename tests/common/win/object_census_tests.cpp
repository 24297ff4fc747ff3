#include "common/win/object_census.h"

#include <gtest/gtest.h>

#include <vector>

namespace menuvo::win {
namespace {

TEST(ObjectCensus, CountsWhatThisProgramMakesAndDestroys) {
  ASSERT_TRUE(InstallObjectCensus());
  // The system keeps a window of its own per thread while the thread has windows: one stays
  // open throughout, so the counts below are the test's windows only.
  HWND keeper = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                nullptr, nullptr);
  const ObjectCensus before = TakeObjectCensus();

  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  HDC memory = CreateCompatibleDC(nullptr);
  HDC screen = GetDC(nullptr);
  HMENU menu = CreatePopupMenu();
  HWND window = CreateWindowExW(0, L"STATIC", L"census", WS_POPUP, 0, 0, 10, 10, nullptr,
                                nullptr, nullptr, nullptr);
  HWND child = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 5, 5, window, nullptr,
                               nullptr, nullptr);
  ASSERT_TRUE(brush && memory && screen && menu && window && child);
  const ObjectCensus during = TakeObjectCensus();
  EXPECT_EQ(during.gdi - before.gdi, 3);
  EXPECT_EQ(during.menus - before.menus, 1);
  EXPECT_EQ(during.windows - before.windows, 2);
  EXPECT_GT(during.privateBytes, 0u);
  std::vector<char> block(8 << 20, 1);  // committed and written
  EXPECT_GE(TakeObjectCensus().privateBytes, during.privateBytes + block.size() / 2);

  // A region handed to a window is the system's: it no longer counts as ours.
  HRGN region = CreateRectRgn(0, 0, 5, 5);
  EXPECT_EQ(TakeObjectCensus().gdi - before.gdi, 4);
  ASSERT_TRUE(SetWindowRgn(window, region, FALSE));
  EXPECT_EQ(TakeObjectCensus().gdi - before.gdi, 3);

  DeleteObject(brush);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  DestroyMenu(menu);
  DestroyWindow(window);  // its child goes with it
  const ObjectCensus after = TakeObjectCensus();
  EXPECT_EQ(after.gdi, before.gdi);
  EXPECT_EQ(after.menus, before.menus);
  EXPECT_EQ(after.windows, before.windows);
  // A failed destruction changes nothing.
  EXPECT_FALSE(DeleteObject(nullptr));
  EXPECT_EQ(TakeObjectCensus().gdi, before.gdi);
  DestroyWindow(keeper);
}

}  // namespace
}  // namespace menuvo::win
