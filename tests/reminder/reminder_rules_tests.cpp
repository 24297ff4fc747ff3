/*
 * Tests the reminder's rules without windows, network or shell: mapping switches to product index
 * and code, the seasonal date window, the slide-in geometry, the report form and target, and link
 * opening. OpenLink is given a lambda that records each call and returns scripted results.
 */
#include "reminder/reminder_rules.h"

#include <gtest/gtest.h>

#include "reminder/open_link.h"

namespace menuvo::reminder {
namespace {

TEST(ReminderSwitches, EachSwitchNamesItsProductAndCode) {
  struct Case {
    const wchar_t* argument;
    int product;
    const wchar_t* code;
  } cases[] = {
      {L"/ShowKV", 0, L"kv"}, {L"/ShowLR", 1, L"lr"}, {L"/ShowMW", 2, L"mw"}, {L"/ShowPZ", 3, L"pz"},
      {L"/ShowTQ", 4, L"tq"}, {L"/showmw", 2, L"mw"},  {L"/SHOWTQ", 4, L"tq"}, {L"", -1, L""},
      {L"/Show", -1, L""},    {L"/ShowMW ", -1, L""}, {L"ShowMW", -1, L""},   {L"/ShowXX", -1, L""},
  };
  // Switches match without regard to case but otherwise exactly. A trailing space, a missing slash
  // or an unknown code gives -1, and ApplicationCode(-1) is empty.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "argument '" << c.argument << "'");
    EXPECT_EQ(ProductIndexOf(c.argument), c.product);
    EXPECT_EQ(ApplicationCode(ProductIndexOf(c.argument)), c.code);
  }
  EXPECT_EQ(kThisProduct, ProductIndexOf(L"/ShowMW"));
}

TEST(ReminderDates, ChristmasUntilTheTwelfthOfJanuary) {
  struct Case {
    const wchar_t* date;
    bool christmas;
  } cases[] = {
      {L"2027-01-12", true},  {L"2027-01-13", false}, {L"2027-01-01", true}, {L"2026-12-01", true},
      {L"2026-12-31", true},  {L"2026-11-30", false}, {L"2027-06-15", false}, {L"2028-02-29", false},
  };
  // The window crosses the turn of the year, so both December and early January count; a leap day
  // outside it does not.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.date);
    const auto date = ParseDate(c.date);
    ASSERT_TRUE(date);
    EXPECT_EQ(ShowsChristmas(*date), c.christmas);
  }
  // A date that cannot be read counts as 1 January 1900: Christmas.
  EXPECT_TRUE(ShowsChristmas(kUnreadableDate));
  // Only zero-padded year-month-day with dashes parses. Month 0 or 13, and days a month lacks,
  // including a leap day in a non-leap year, are refused.
  for (const wchar_t* bad : {L"", L"2027-1-12", L"2027-13-01", L"2027-02-29", L"2027-04-31", L"2027-00-10",
                             L"20270112xx", L"2027/01/12", L"abcd-ef-gh"})
    EXPECT_FALSE(ParseDate(bad)) << bad;
}

TEST(ReminderSlideIn, RisesFourPixelsPerTickToFullHeightAtTheBottomRight) {
  const RECT work{0, 0, 1024, 740};
  // On a 1024 by 740 work area the window starts with zero height at the bottom edge, its right
  // edge at 1023 and its width 368.
  RECT bounds = SlideStart(work);
  EXPECT_EQ(bounds.right, 1023);
  EXPECT_EQ(bounds.left, 1023 - 368);
  EXPECT_EQ(bounds.top, 740);
  EXPECT_EQ(bounds.bottom, 740);
  int ticks = 0;
  // Each tick raises the top by 4 while bottom and right stay put. 111 steps reach 444; the 112th
  // reaches 448 and reports done, so ticks equals 448 / 4.
  for (;;) {
    const SlideStep step = NextSlideStep(bounds);
    ++ticks;
    EXPECT_EQ(step.bounds.bottom, 740);
    EXPECT_EQ(step.bounds.right, 1023);
    if (step.done) {
      bounds = step.bounds;
      break;
    }
    EXPECT_EQ(bounds.top - step.bounds.top, 4);
    bounds = step.bounds;
    ASSERT_LT(ticks, 1000);
  }
  EXPECT_EQ(ticks, 448 / 4);
  EXPECT_EQ(bounds.bottom - bounds.top, 448);
}

TEST(ReminderReport, FormTextCarriesTheFieldsInOrder) {
  // Fields come in the order app, run, close, link, each flag as 1 or 0.
  EXPECT_EQ(FormText(L"mw", {true, false, false}), "app=mw&run=1&close=0&link=0");
  EXPECT_EQ(FormText(L"kv", {true, true, false}), "app=kv&run=1&close=1&link=0");
  EXPECT_EQ(FormText(L"tq", {true, false, true}), "app=tq&run=1&close=0&link=1");
  EXPECT_EQ(FormEncodedBody(L"mw", {true, true, false}), FormText(L"mw", {true, true, false}));
  // Spaces become '+', reserved characters become percent escapes, and é becomes its two UTF-8
  // bytes.
  EXPECT_EQ(FormEncode(L"a b&c=d/\u00e9"), "a+b%26c%3Dd%2F%C3%A9");
}

TEST(ReminderReport, TargetIsHttpsUnlessTheSettingNamesAnotherScheme) {
  struct Case {
    const wchar_t* setting;
    bool valid, secure;
    const wchar_t* host;
    unsigned short port;
  } cases[] = {
      {L"stats.zorvik.com", true, true, L"stats.zorvik.com", 443},
      {L"https://stats.zorvik.com/", true, true, L"stats.zorvik.com", 443},
      {L"HTTP://127.0.0.1:8080", true, false, L"127.0.0.1", 8080},
      {L"http://localhost", true, false, L"localhost", 80},
      {L"https://[::1]:9443", true, true, L"[::1]", 9443},
      {L"  stats.zorvik.com  ", true, true, L"stats.zorvik.com", 443},
      {L"ftp://stats.zorvik.com", false, false, L"", 0},
      {L"", false, false, L"", 0},
      {L"https://", false, false, L"", 0},
      {L"stats.zorvik.com/other/path", false, false, L"", 0},
      {L"http://a b", false, false, L"", 0},
      {L"http://host:0", false, false, L"", 0},
      {L"http://host:70000", false, false, L"", 0},
      {L"http://user@host", false, false, L"", 0},
  };
  // No scheme means HTTPS on 443; http defaults to 80, an explicit port overrides either,
  // surrounding spaces are trimmed and an IPv6 host keeps its brackets. Other schemes, no host, a
  // path beyond '/', a space, port 0 or above 65535, and user info are refused.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "setting '" << c.setting << "'");
    const auto target = ReportTargetFor(c.setting);
    ASSERT_EQ(target.has_value(), c.valid);
    if (!target) continue;
    EXPECT_EQ(target->secure, c.secure);
    EXPECT_EQ(target->host, c.host);
    EXPECT_EQ(target->port, c.port);
    // The path and query are fixed whatever the setting.
    EXPECT_EQ(target->pathAndQuery, L"/universal_multi_app.php?action=insert");
  }
}

TEST(ReminderLinks, OnlyWebAddressesAreOpened) {
  EXPECT_TRUE(IsWebLink(L"https://www.zorvik.com/campaign/mw/christmas"));
  EXPECT_TRUE(IsWebLink(L"http://127.0.0.1:8080/x?y=1"));
  // Only http and https links with a host are opened. A space or a quote in the host, and file,
  // drive-path or script links, are refused.
  for (const wchar_t* bad : {L"", L"file:///C:/Windows/notepad.exe", L"C:\\Windows\\notepad.exe",
                             L"https://", L"https:///path", L"https://a b", L"https://a\"b", L"javascript:x"})
    EXPECT_FALSE(IsWebLink(bad)) << bad;
}

TEST(ReminderLinks, ShellOpenFirstAndTheBrowserWhenItFails) {
  struct Call {
    std::wstring file, parameters;
  };
  // A shell result above 32 counts as success; 2 and 32 do not and lead to a second call, which
  // returns 33.
  for (intptr_t shellResult : {intptr_t(42), intptr_t(2), intptr_t(32)}) {
    std::vector<Call> calls;
    const bool opened = OpenLink(L"https://www.zorvik.com/a", [&](const wchar_t* file, const wchar_t* parameters) {
      calls.push_back({file, parameters ? parameters : L""});
      return calls.size() == 1 ? shellResult : intptr_t(33);
    });
    EXPECT_TRUE(opened);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].file, L"https://www.zorvik.com/a");
    if (shellResult > 32) {
      EXPECT_EQ(calls.size(), 1u);
    } else {
      ASSERT_EQ(calls.size(), 2u);
      // The fallback runs a browser executable with the quoted URL as its one parameter.
      EXPECT_EQ(calls[1].file, L"iexplore.exe");
      EXPECT_EQ(calls[1].parameters, L"\"https://www.zorvik.com/a\"");
    }
  }
  // When every call returns 2, OpenLink reports failure.
  EXPECT_FALSE(OpenLink(L"https://x.example", [](const wchar_t*, const wchar_t*) { return intptr_t(2); }));
}

}  // namespace
}  // namespace menuvo::reminder
