/*
 * Holds the reminder's rules as stateless functions: a command-line switch maps to a product index
 * and a two-letter application code, a strict "YYYY-MM-DD" text becomes a date that picks the
 * greeting, a rectangle advances one slide-in tick, the statistics fields become a plain or a
 * form-encoded body, and a host setting becomes a report target. Rejected input yields
 * std::nullopt, an empty string or kNoProduct rather than an error. ProductIndexOf, ProductSwitch
 * and ApplicationCode all index one switch table, so they agree through its order.
 */
#include "reminder/reminder_rules.h"

#include <array>
#include <cctype>
#include <cwctype>

#include "common/text/text.h"

namespace menuvo::reminder {

namespace {

// The order fixes each product's index: index 2, kThisProduct, is "/ShowMW", whose application
// code is "mw".
constexpr std::array<const wchar_t*, kProductCount> kSwitches = {
    L"/ShowKV", L"/ShowLR", L"/ShowMW", L"/ShowPZ", L"/ShowTQ"};

constexpr wchar_t kReportPath[] = L"/universal_multi_app.php?action=insert";

// Only ASCII digits count, so an empty text, a sign or a blank gives nothing; "0042" reads as 42.
std::optional<int> Number(std::wstring_view digits) {
  if (digits.empty()) return std::nullopt;
  int value = 0;
  for (wchar_t c : digits) {
    if (c < L'0' || c > L'9') return std::nullopt;
    value = value * 10 + (c - L'0');
  }
  return value;
}

// Gregorian rule: 2024 and 2000 are leap years, 1900 is not.
bool LeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Expects month in 1..12; ParseDate checks the range before calling, so the table index stays
  // inside the array.
  return month == 2 && LeapYear(year) ? 29 : kDays[month - 1];
}

const char* Flag(bool value) { return value ? "1" : "0"; }

// A host name or address, with an optional port: letters, digits, dots, hyphens, a colon
// before the port, brackets around an IPv6 address.
bool PlainHost(std::wstring_view host) {
  if (host.empty()) return false;
  for (wchar_t c : host) {
    if (!(std::iswalnum(c) || c == L'.' || c == L'-' || c == L':' || c == L'[' || c == L']'))
      return false;
  }
  return true;
}

}  // namespace

int ProductIndexOf(std::wstring_view argument) {
  for (int i = 0; i < kProductCount; ++i)
    if (text::EqualsNoCase(argument, kSwitches[size_t(i)])) return i;
  return kNoProduct;
}

std::wstring ProductSwitch(int product) {
  return product >= 0 && product < kProductCount ? kSwitches[size_t(product)] : L"";
}

std::wstring ApplicationCode(int product) {
  const std::wstring name = ProductSwitch(product);
  return name.size() < 2 ? L"" : text::ToLower(name.substr(name.size() - 2));
}

std::optional<Date> ParseDate(std::wstring_view text) {
  // The fixed length and dash positions reject short forms: "2024-2-9" fails here, "2024-02-29"
  // passes, and "2023-02-29" fails below because DaysInMonth gives 28.
  if (text.size() != 10 || text[4] != L'-' || text[7] != L'-') return std::nullopt;
  const auto year = Number(text.substr(0, 4)), month = Number(text.substr(5, 2)),
             day = Number(text.substr(8, 2));
  if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1 ||
      *day > DaysInMonth(*year, *month))
    return std::nullopt;
  return Date{*year, *month, *day};
}

bool ShowsChristmas(const Date& date) {
  // 12 January still shows Christmas and 13 January shows New Year.
  return date.month == 12 || (date.month == 1 && date.day < 13);
}

RECT SlideStart(const RECT& workArea) {
  // For a work area of 0,0,1920,1040 this gives 1551,1040,1919,1040, a rectangle of zero height on
  // the bottom edge.
  const int right = workArea.right - 1;
  return RECT{right - kWindowWidth, workArea.bottom, right, workArea.bottom};
}

SlideStep NextSlideStep(const RECT& bounds) {
  RECT next = bounds;
  // The top rises 4 pixels per tick, so a slide from height 0 reaches 448 in 112 ticks; the clamp
  // keeps a start height that is not a multiple of 4 from overshooting the full height.
  next.top -= kSlideStep;
  const bool done = next.bottom - next.top >= kWindowHeight;
  if (done) next.top = next.bottom - kWindowHeight;
  return {next, done};
}

std::string FormText(const std::wstring& applicationCode, const Statistics& statistics) {
  // Values go in unencoded; SendReport sends this only as the second attempt.
  return "app=" + text::WideToUtf8(applicationCode) + "&run=" + Flag(statistics.run) +
         "&close=" + Flag(statistics.close) + "&link=" + Flag(statistics.link);
}

std::string FormEncodedBody(const std::wstring& applicationCode, const Statistics& statistics) {
  // Differs from FormText only in the application code; the flags are "0" or "1" and need no
  // encoding.
  return "app=" + FormEncode(applicationCode) + "&run=" + Flag(statistics.run) +
         "&close=" + Flag(statistics.close) + "&link=" + Flag(statistics.link);
}

std::string FormEncode(std::wstring_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Works on the UTF-8 bytes, so "a b" becomes "a+b" and "é" becomes "%C3%A9".
  for (unsigned char c : text::WideToUtf8(value)) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '*') {
      out += char(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::optional<ReportTarget> ReportTargetFor(std::wstring_view hostSetting) {
  std::wstring_view rest = text::TrimView(hostSetting);
  ReportTarget target;
  if (text::StartsWithNoCase(rest, L"https://")) {
    rest.remove_prefix(8);
  } else if (text::StartsWithNoCase(rest, L"http://")) {
    rest.remove_prefix(7);
    target.secure = false;
    target.port = 80;
  } else if (rest.find(L"://") != std::wstring_view::npos) {
    return std::nullopt;  // a scheme the report does not speak
  }
  if (!rest.empty() && rest.back() == L'/') rest.remove_suffix(1);
  if (!PlainHost(rest)) return std::nullopt;
  const size_t colon = rest.rfind(L':');
  const size_t bracket = rest.rfind(L']');
  // A colon after the last ']' separates the port, so "[::1]:8443" gives port 8443 and host
  // "[::1]", while the colons in "[::1]" alone are left as part of the host.
  if (colon != std::wstring_view::npos && (bracket == std::wstring_view::npos || colon > bracket)) {
    const auto port = Number(rest.substr(colon + 1));
    if (!port || *port < 1 || *port > 65535) return std::nullopt;
    target.port = static_cast<unsigned short>(*port);
    rest = rest.substr(0, colon);
  }
  // A setting such as ":80" leaves no host and is rejected.
  if (rest.empty()) return std::nullopt;
  target.host = std::wstring(rest);
  target.pathAndQuery = kReportPath;
  return target;
}

bool IsWebLink(std::wstring_view link) {
  if (!text::StartsWithNoCase(link, L"https://") && !text::StartsWithNoCase(link, L"http://"))
    return false;
  const size_t start = link.find(L"://") + 3;
  if (start >= link.size() || link[start] == L'/') return false;
  // Any control character, blank, double quote or DEL anywhere in the link rejects it.
  for (wchar_t c : link) {
    if (c <= L' ' || c == L'"' || c == 0x7F) return false;
  }
  return true;
}

}  // namespace menuvo::reminder
