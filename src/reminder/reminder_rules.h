#pragma once
// The seasonal reminder's rules that need no window: which product a switch names, which
// greeting a date shows, the slide-in steps and the statistics form.
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace menuvo::reminder {

inline constexpr int kNoProduct = -1;
inline constexpr int kThisProduct = 2;
inline constexpr int kProductCount = 5;

// The product index of the first command-line argument (compared without regard to case),
// or kNoProduct.
int ProductIndexOf(std::wstring_view argument);
// The product's switch ("/ShowMW") and application code (its last two letters in lower case,
// "mw"); empty for kNoProduct.
std::wstring ProductSwitch(int product);
std::wstring ApplicationCode(int product);

struct Date {
  int year = 1900, month = 1, day = 1;
};
// Used when the date cannot be read.
inline constexpr Date kUnreadableDate{1900, 1, 1};
// "YYYY-MM-DD", or nothing when the text is not a valid date.
std::optional<Date> ParseDate(std::wstring_view text);
// December, and January before the 13th, show the Christmas greeting; the rest New Year.
bool ShowsChristmas(const Date& date);

// The window's size and the slide-in: it rises from the work area's bottom edge, 4 pixels
// taller per tick, its right edge 1 pixel inside the work area.
inline constexpr int kWindowWidth = 368, kWindowHeight = 448;
inline constexpr int kSlideStep = 4;
// The window at the start of the slide-in (height 0, top at the work area's bottom).
RECT SlideStart(const RECT& workArea);
// The next step; done once the full height is reached.
struct SlideStep {
  RECT bounds;
  bool done;
};
SlideStep NextSlideStep(const RECT& bounds);

// The statistics fields, each "0" or "1".
struct Statistics {
  bool run = true, close = false, link = false;
};
// "app=<code>&run=<0|1>&close=<0|1>&link=<0|1>".
std::string FormText(const std::wstring& applicationCode, const Statistics& statistics);
// The same fields with each value form-encoded (as a form post sends them).
std::string FormEncodedBody(const std::wstring& applicationCode, const Statistics& statistics);
// application/x-www-form-urlencoded encoding of one value (UTF-8, space as '+').
std::string FormEncode(std::wstring_view value);

// Where the report goes: the host setting ("stats.example.com", "https://stats.example.com",
// "http://127.0.0.1:8080") with the service's path and query. HTTPS unless the setting names
// another scheme; nothing for a setting that is not a plain web host.
struct ReportTarget {
  bool secure = true;
  std::wstring host;
  unsigned short port = 443;
  std::wstring pathAndQuery;
};
std::optional<ReportTarget> ReportTargetFor(std::wstring_view hostSetting);

// A campaign link that may be opened: an http or https address without blanks or quotes.
bool IsWebLink(std::wstring_view link);

}  // namespace menuvo::reminder
