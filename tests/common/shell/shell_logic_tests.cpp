/*
 * Table tests of the shell module's pure helpers. These cover the taskbar edge from rectangles or
 * appbar codes, the release number from a kernel version, colour shifting and accent colours, a
 * 24-hour window on tick times, path rewrites and shortcut detection. They also cover a
 * letter-rotation decoder, exit requests by kind, version formatting and WQL quoting. None of them
 * touch the system, so each case is exact input against exact output.
 */
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include "common/shell/shell_logic.h"
#include "common/shell/user_name.h"

namespace menuvo::shell {
namespace {

// A bar counts as lying along the side of its own monitor that it touches. Rectangles on the
// second monitor are judged against that monitor's bounds, and a bar overhanging by two pixels
// still counts as bottom.
TEST(ShellLogic, EdgeFromRectsOnItsMonitor) {
  const RECT primary{0, 0, 1920, 1080};
  const RECT second{1920, 0, 3840, 1080};
  struct Case {
    RECT bar, monitor;
    int edge;
  } cases[] = {
      {{0, 1040, 1920, 1080}, primary, kEdgeBottom},
      {{0, 0, 1920, 40}, primary, kEdgeTop},
      {{0, 0, 60, 1080}, primary, kEdgeLeft},
      {{1860, 0, 1920, 1080}, primary, kEdgeRight},
      {{1920, 0, 1980, 1080}, second, kEdgeLeft},  // left edge of the second monitor
      {{3780, 0, 3840, 1080}, second, kEdgeRight},
      {{-2, 1038, 1922, 1082}, primary, kEdgeBottom},  // slightly outside, as some shells are
      {{0, 0, 0, 0}, primary, kEdgeBottom},             // no size: cannot be told
  };
  for (const Case& c : cases)
    EXPECT_EQ(EdgeFromRects(c.bar, c.monitor), c.edge)
        << c.bar.left << "," << c.bar.top << "," << c.bar.right << "," << c.bar.bottom;
}

TEST(ShellLogic, EdgeFromAppbarEdge) {
  EXPECT_EQ(EdgeFromAppbarEdge(ABE_BOTTOM), 1);
  EXPECT_EQ(EdgeFromAppbarEdge(ABE_LEFT), 2);
  EXPECT_EQ(EdgeFromAppbarEdge(ABE_TOP), 3);
  EXPECT_EQ(EdgeFromAppbarEdge(ABE_RIGHT), 4);
  // An unknown appbar code maps to 1, the same as ABE_BOTTOM.
  EXPECT_EQ(EdgeFromAppbarEdge(77), 1);
}

// Only major version 6 with minor 2 or 3 gives a release, 0 and 1. Minor 20 shows the minor part
// is read as a whole number, not by prefix. An empty string also gives 0.
TEST(ShellLogic, WindowsReleaseFromKernelVersion) {
  const std::pair<const wchar_t*, int> cases[] = {
      {L"6.1.7601.17514", -1}, {L"6.2.9200.16384", 0}, {L"6.3.9600.17031", 1},
      {L"10.0.19041.1", -1},   {L"", 0},               {L"6.20.1.1", -1},
      {L"6", -1},              {L"16.2.0.0", -1},      {L"6.3", 1},
  };
  for (const auto& [version, release] : cases)
    EXPECT_EQ(WindowsReleaseFromVersion(version), release) << std::wstring(version).size();
}

TEST(ShellLogic, ShiftColorClampsEachChannel) {
  EXPECT_EQ(ShiftColor(RGB(255, 255, 255), 10), RGB(255, 255, 255));
  EXPECT_EQ(ShiftColor(RGB(0, 0, 0), -5), RGB(0, 0, 0));
  // Each channel moves by the delta and is clamped to 0..255: 250+10 stops at 255, and 10-20 stops
  // at 0.
  EXPECT_EQ(ShiftColor(RGB(10, 250, 128), 10), RGB(20, 255, 138));
  EXPECT_EQ(ShiftColor(RGB(10, 250, 128), -20), RGB(0, 230, 108));
}

TEST(ShellLogic, AccentFromColorization) {
  // Alpha 0 with a colour is not usable: the registry decides instead.
  EXPECT_FALSE(AccentFromColorization(0x00336699).has_value());
  // Alpha zero with no colour at all is usable and gives a light grey of 230 per channel.
  EXPECT_EQ(AccentFromColorization(0x00000000), RGB(230, 230, 230));
  EXPECT_EQ(AccentFromColorization(0xFF336699), RGB(0x33, 0x66, 0x99));  // alpha limited to 230
  // With alpha 0xC8 (200) each channel gains 30. With full alpha, capped at 230, they gain
  // nothing, and with alpha 0 they gain 230.
  EXPECT_EQ(AccentFromColorization(0xC8102030), RGB(0x10 + 30, 0x20 + 30, 0x30 + 30));
}

TEST(ShellLogic, AccentFromRegistryBalance) {
  // Balance in percent becomes an alpha, halves rounded to even; the rest lightens.
  EXPECT_EQ(AccentFromRegistry(0xC4112233, 100), RGB(0x11, 0x22, 0x33));
  // The colour value's own alpha byte plays no part: 0xC4 and 0x00 give the same kind of result.
  EXPECT_EQ(AccentFromRegistry(0xC4112233, 250), RGB(0x11, 0x22, 0x33));   // limited to 100
  // 50 percent of 255 is 127.5, which rounds to the even 128, and each channel gains 230-128 =
  // 102.
  EXPECT_EQ(AccentFromRegistry(0x00112233, 50), RGB(0x11 + 102, 0x22 + 102, 0x33 + 102));
  EXPECT_EQ(AccentFromRegistry(0x00000000, 30), RGB(154, 154, 154));  // 76.5 -> 76
  // Zero percent gives the largest lightening, and white stays clamped at 255.
  EXPECT_EQ(AccentFromRegistry(0x00FFFFFF, 0), RGB(255, 255, 255));
}

TEST(ShellLogic, WithinDayEitherWayRound) {
  const LocalTime now = 133'000'000'000'000'000;
  const int64_t hour = 3600 * kTicksPerSecond;
  // A time counts as within a day when it is less than 24 hours from now on either side. Exactly
  // 24 hours before or after does not count.
  const std::pair<int64_t, bool> cases[] = {
      {0, true},          {-23 * hour, true},  {23 * hour, true},   {-24 * hour + 1, true},
      {-24 * hour, false}, {24 * hour, false}, {-48 * hour, false}, {25 * hour, false},
  };
  for (const auto& [offset, expected] : cases)
    EXPECT_EQ(WithinDay(now + offset, now), expected) << offset / hour;
  // 3 seconds and 5 ticks round down to the even 2 seconds.
  EXPECT_EQ(TruncateToTwoSeconds(3 * kTicksPerSecond + 5), 2 * kTicksPerSecond);
}

TEST(ShellLogic, ProgramFilesX86Replacement) {
  EXPECT_EQ(ReplaceProgramFilesX86(L"C:\\Program Files (x86)\\App\\a.exe"),
            L"C:\\Program Files\\App\\a.exe");
  EXPECT_EQ(ReplaceProgramFilesX86(L"C:\\program files (x86)\\a.exe"),
            L"C:\\program files (x86)\\a.exe");  // case matters
  // Every occurrence is replaced, not just the first.
  EXPECT_EQ(ReplaceProgramFilesX86(L"D:\\Program Files (x86)\\Program Files (x86)\\b"),
            L"D:\\Program Files\\Program Files\\b");
  EXPECT_EQ(ReplaceProgramFilesX86(L""), L"");
}

TEST(ShellLogic, Rot13DecodesLettersOnly) {
  EXPECT_EQ(Rot13(L"P:\\"), L"C:\\");
  EXPECT_EQ(Rot13(L"P:\\Cebtenz Svyrf\\Ncc 1.rkr"), L"C:\\Program Files\\App 1.exe");
  EXPECT_EQ(Rot13(L"{0139Q44R-6NSR-49S2-8690-3QNSPNR6SSO8}"),
            L"{0139D44E-6AFE-49F2-8690-3DAFCAE6FFB8}");
  // Only ASCII letters rotate, so applying the decoder twice gives back the input and accented and
  // CJK characters pass unchanged.
  EXPECT_EQ(Rot13(Rot13(L"Zz Aa \u00e9\u4e2d")), L"Zz Aa \u00e9\u4e2d");
}

TEST(ShellLogic, ShortcutPathsByExtensionInAnyCase) {
  const std::pair<const wchar_t*, bool> cases[] = {
      {L"C:\\a\\App.LnK", true},  {L"C:\\a\\App.lnk", true},     {L"App.LNK", true},
      {L"C:\\a\\App.exe", false}, {L"C:\\a.lnk\\App", false},    {L"C:\\a\\lnk", false},
      {L"C:\\a\\App.lnk.txt", false},
  };
  // Only the last extension of the file name counts, in any case. A .lnk folder, a bare lnk name
  // or .lnk.txt is not a shortcut.
  for (const auto& [path, shortcut] : cases) EXPECT_EQ(IsShortcutPath(path), shortcut);
}

TEST(ShellLogic, ExitRequestsPerKind) {
  struct Case {
    int kind;
    UINT flags;
    DWORD reason;
  } cases[] = {{1, 29, 65535}, {2, 0, 0}, {3, 9, 0}, {4, 2, 65535}, {5, 9, 65535}, {6, 25, 65535}};
  for (const Case& c : cases) {
    const auto request = ExitRequestFor(c.kind);
    ASSERT_TRUE(request.has_value()) << c.kind;
    EXPECT_EQ(request->flags, c.flags) << c.kind;
    EXPECT_EQ(request->reason, c.reason) << c.kind;
  }
  // Only kinds 1 to 6 have a request; 0 and 7 on either side give none.
  EXPECT_FALSE(ExitRequestFor(0).has_value());
  EXPECT_FALSE(ExitRequestFor(7).has_value());
}

TEST(ShellLogic, VersionNumbersAndWqlQuoting) {
  // MAKELONG puts its second argument in the high word, and the high word prints first:
  // MAKELONG(3, 6) reads as 6.3.
  EXPECT_EQ(FormatVersionNumbers(MAKELONG(3, 6), MAKELONG(17031, 9600)), L"6.3.9600.17031");
  EXPECT_EQ(QuoteWql(L"ann"), L"'ann'");
  // The value is wrapped in single quotes, and each quote or backslash inside gets a backslash
  // before it.
  EXPECT_EQ(QuoteWql(L"o'brien\\x"), L"'o\\'brien\\\\x'");
}

}  // namespace
}  // namespace menuvo::shell
