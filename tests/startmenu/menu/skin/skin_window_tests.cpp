// The window side of the skin on real windows under Wine: the rounded region (checked
// with PtInRegion on the region the window holds), the blurred and tinted backdrop of a
// known pattern on the screen, and the tint arithmetic.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "blur_reference.h"
#include "common/win/handles.h"
#include "startmenu/menu/skin/backdrop.h"
#include "startmenu/menu/skin/backdrop_capture.h"
#include "startmenu/menu/skin/skin_colors.h"
#include "startmenu/menu/skin/window_shape.h"

namespace menuvo::menu::skin {
namespace {

// A plain top-most popup window painted in two halves: black on the left, white on the
// right (its own class, painted in WM_PAINT so the screen holds the pattern).
LRESULT CALLBACK PatternProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT client;
    GetClientRect(window, &client);
    RECT left = client, right = client;
    left.right = right.left = client.right / 2;
    FillRect(dc, &left, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    FillRect(dc, &right, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EndPaint(window, &ps);
    return 0;
  }
  return DefWindowProcW(window, msg, wp, lp);
}

win::UniqueWindow MakePatternWindow(int x, int y, int width, int height) {
  static const ATOM atom = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = PatternProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"MenuvoSkinTestPattern";
    return RegisterClassW(&wc);
  }();
  if (!atom) return {};
  return win::UniqueWindow(CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"MenuvoSkinTestPattern",
                                           L"pattern", WS_POPUP, x, y, width, height, nullptr,
                                           nullptr, GetModuleHandleW(nullptr), nullptr));
}

void PumpFor(DWORD milliseconds) {
  const DWORD end = GetTickCount() + milliseconds;
  while (GetTickCount() < end) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(10);
  }
}

TEST(SetRoundedRegion, OnlyTheTwoTopCornersAreCut) {
  // As the menu shapes itself: the round rectangle leaves out its right and bottom edge
  // pixels, so the client rectangle goes in one pixel larger each way.
  const int width = 120, height = 80;
  auto window = MakePatternWindow(40, 40, width, height);
  ASSERT_TRUE(window);
  ASSERT_TRUE(SetRoundedRegion(window.Get(), 11, height + 1, width + 1));
  win::UniqueRegion held(CreateRectRgn(0, 0, 0, 0));
  ASSERT_NE(GetWindowRgn(window.Get(), held.Get()), ERROR);
  struct Point {
    int x, y;
    bool inside;
  };
  const Point points[] = {
      {0, 0, false}, {1, 1, false}, {2, 0, false}, {0, 2, false},          // top-left cut
      {width - 1, 0, false}, {width - 2, 1, false}, {width - 1, 2, false},  // top-right cut
      {5, 0, true}, {0, 6, true}, {3, 3, true}, {width / 2, 0, true},
      {width - 6, 0, true}, {width - 1, 6, true},
      {0, height - 1, true}, {width - 1, height - 1, true},                 // bottom stays square
      {width + 1, 40, false}, {10, height + 1, false},
  };
  for (const auto& p : points)
    EXPECT_EQ(PtInRegion(held.Get(), p.x, p.y) != 0, p.inside) << p.x << "," << p.y;
}

TEST(SetRectangularRegion, WholeClientRectangle) {
  auto window = MakePatternWindow(40, 40, 50, 30);
  ASSERT_TRUE(SetRectangularRegion(window.Get(), 50, 30));
  win::UniqueRegion held(CreateRectRgn(0, 0, 0, 0));
  ASSERT_EQ(GetWindowRgn(window.Get(), held.Get()), SIMPLEREGION);
  EXPECT_TRUE(PtInRegion(held.Get(), 0, 0));
  EXPECT_TRUE(PtInRegion(held.Get(), 49, 29));
  EXPECT_FALSE(PtInRegion(held.Get(), 50, 29));
  EXPECT_FALSE(SetRoundedRegion(nullptr, 11, 30, 50));
}

TEST(TintPixels, BlendsAtTheGivenOpacityAndMakesOpaque) {
  std::vector<uint8_t> pixels = {0, 0, 0, 0, 255, 255, 255, 7, 10, 100, 200, 255};
  TintPixels(pixels.data(), 3, 1, 12, RGB(240, 159, 100), 200);
  // (tint * 200 + v * 55 + 127) / 255 per channel; bytes are blue, green, red.
  const std::vector<uint8_t> expected = {78, 125, 188, 255, 133, 180, 243, 255,
                                         81, 146, 231, 255};
  EXPECT_EQ(pixels, expected);
}

// Every byte value under tints and opacities from none to full, against the defining
// formula; a row stride wider than the pixels leaves the bytes between rows alone.
TEST(TintPixels, EveryByteValueMatchesTheFormula) {
  const struct {
    COLORREF tint;
    int opacity;
  } cases[] = {{RGB(100, 159, 240), 200}, {RGB(0, 0, 0), 0},     {RGB(255, 255, 255), 255},
               {RGB(1, 128, 254), 1},     {RGB(37, 0, 255), 254}, {RGB(200, 10, 90), 127}};
  const int width = 256, stride = width * 4 + 8;
  for (const auto& c : cases) {
    std::vector<uint8_t> pixels(size_t(stride) * 2, 0xAB);
    for (int x = 0; x < width; ++x)
      for (int ch = 0; ch < 3; ++ch) pixels[size_t(x) * 4 + ch] = uint8_t((x + 85 * ch) % 256);
    const std::vector<uint8_t> before = pixels;
    TintPixels(pixels.data(), width, 1, stride, c.tint, uint8_t(c.opacity));
    const int tint[3] = {GetBValue(c.tint), GetGValue(c.tint), GetRValue(c.tint)};
    for (int x = 0; x < width; ++x) {
      for (int ch = 0; ch < 3; ++ch) {
        const int v = before[size_t(x) * 4 + ch];
        const int want = (tint[ch] * c.opacity + v * (255 - c.opacity) + 127) / 255;
        ASSERT_EQ(int(pixels[size_t(x) * 4 + ch]), want) << "opacity " << c.opacity << " x " << x;
      }
      ASSERT_EQ(pixels[size_t(x) * 4 + 3], 255);
    }
    EXPECT_TRUE(std::equal(pixels.begin() + width * 4, pixels.end(), before.begin() + width * 4));
  }
}

TEST(CaptureBlurredBackdrop, BlursAndTintsWhatTheScreenShows) {
  const int x = 60, y = 50, width = 64, height = 40;
  auto window = MakePatternWindow(x, y, width, height);
  ASSERT_TRUE(window);
  ShowWindow(window.Get(), SW_SHOWNOACTIVATE);
  UpdateWindow(window.Get());
  PumpFor(700);  // let the X server show it

  // What the screen holds there now, blurred and tinted by the plain definitions.
  std::vector<uint8_t> expected(size_t(width) * height * 4);
  {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
    void* bits = nullptr;
    win::UniqueBitmap dib(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    win::UniqueMemoryDc memory(CreateCompatibleDC(nullptr));
    win::SelectObjectScope select(memory.Get(), dib.Get());
    win::WindowDc screen(nullptr);
    ASSERT_TRUE(BitBlt(memory.Get(), 0, 0, width, height, screen.Get(), x, y, SRCCOPY));
    GdiFlush();
    std::memcpy(expected.data(), bits, expected.size());
  }
  // The pattern must really be on the screen, or the test proves nothing.
  ASSERT_EQ(expected[(10 * width + 5) * 4 + 1], 0);
  ASSERT_EQ(expected[(10 * width + width - 5) * 4 + 1], 255);
  testing::ReferenceGaussianBlur(expected.data(), width, height, width * 4, 3.0);
  const COLORREF tint = RGB(100, 159, 240);
  TintPixels(expected.data(), width, height, width * 4, tint, 200);

  const ui::Bitmap32 backdrop = CaptureBlurredBackdrop(x, y, width, height, tint);
  ASSERT_EQ(backdrop.Width(), width);
  ASSERT_EQ(backdrop.Height(), height);
  GdiFlush();
  const auto* got = reinterpret_cast<const uint8_t*>(backdrop.Pixels());
  for (size_t i = 0; i < expected.size(); ++i)
    ASSERT_EQ(int(got[i]), int(expected[i])) << "pixel " << (i / 4) % width << "," << i / 4 / width;

  // Spot checks by hand: far from the seam the tint over black and over white; on the
  // seam a blend between them.
  const auto at = [&](int px, int py, int c) { return int(got[(py * width + px) * 4 + c]); };
  EXPECT_EQ(at(3, 20, 2), (100 * 200 + 127) / 255);            // red over black
  EXPECT_EQ(at(width - 4, 20, 0), (240 * 200 + 255 * 55 + 127) / 255);  // blue over white
  EXPECT_GT(at(width / 2, 20, 1), at(3, 20, 1));
  EXPECT_LT(at(width / 2, 20, 1), at(width - 4, 20, 1));
  EXPECT_EQ(at(10, 10, 3), 255);
  EXPECT_TRUE(CaptureBlurredBackdrop(0, 0, 0, 10, tint).Empty());

  // Made on a worker from the show's request: the same bytes when the show lands where the
  // capture was started; another place or tint is captured anew where the show lands; the
  // last show's bitmap is filled again instead of a new one.
  const auto bytesOf = [](const ui::Bitmap32& b) {
    GdiFlush();
    const auto* p = reinterpret_cast<const uint8_t*>(b.Pixels());
    return std::vector<uint8_t>(p, p + size_t(b.Width()) * b.Height() * 4);
  };
  const BackdropPlace place{x, y, width, height};
  BackdropCapture capture;
  capture.Start(place, tint);
  ASSERT_TRUE(capture.Started());
  capture.WaitForCopy();
  ASSERT_TRUE(capture.Holds(place, tint));
  ui::Bitmap32 early = capture.Take(place, tint, {});
  ASSERT_EQ(early.Width(), width);
  EXPECT_EQ(bytesOf(early), expected);
  const uint32_t* earlyPixels = early.Pixels();

  capture.Start({x + 8, y, width, height}, tint);
  ui::Bitmap32 moved = capture.Take(place, tint, std::move(early));
  EXPECT_EQ(bytesOf(moved), expected);
  capture.Start(place, RGB(0, 0, 0));
  ui::Bitmap32 retinted = capture.Take(place, tint, std::move(moved));
  EXPECT_EQ(bytesOf(retinted), expected);
  EXPECT_EQ(retinted.Pixels(), earlyPixels);  // one of the two bitmaps, reused

  ui::Bitmap32 other = capture.Take({x, y, width / 2, height}, tint, {});
  ASSERT_EQ(other.Width(), width / 2);
  EXPECT_FALSE(capture.Started());
  EXPECT_TRUE(capture.Take({x, y, 0, 0}, tint, {}).Empty());
}

// One worker serves every show: the tint is read there, and each capture after the first
// wakes the same thread. A capture never taken ends with its owner, run or dropped.
TEST(BackdropCapture, OneWorkerReadsTheTintAndServesEveryShow) {
  const BackdropPlace place{0, 0, 16, 8};
  const COLORREF tint = RGB(100, 159, 240);
  std::vector<DWORD> readers;
  {
    BackdropCapture capture;
    for (int show = 0; show < 3; ++show) {
      capture.Start(place, [&] {
        readers.push_back(GetCurrentThreadId());
        return tint;
      });
      capture.WaitForCopy();  // the rest of the show may go on while the copy is blurred
      EXPECT_EQ(capture.StartedTint(), tint);
      EXPECT_TRUE(capture.Holds(place, tint));
      EXPECT_FALSE(capture.Holds({1, 0, 16, 8}, tint));
      EXPECT_FALSE(capture.Holds(place, RGB(0, 0, 0)));
      const ui::Bitmap32 backdrop = capture.Take(place, tint, {});
      ASSERT_EQ(backdrop.Width(), 16) << "show " << show;
    }
    capture.Start(place, [&] {
      readers.push_back(GetCurrentThreadId());
      return tint;
    });
  }
  ASSERT_GE(readers.size(), 3u);
  ASSERT_LE(readers.size(), 4u);
  EXPECT_NE(readers[0], GetCurrentThreadId());
  for (DWORD reader : readers) EXPECT_EQ(reader, readers[0]);
}

}  // namespace
}  // namespace menuvo::menu::skin
