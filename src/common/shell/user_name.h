#pragma once
// The logged-on user's full name.
#include <string>

namespace menuvo::shell {

// The full name from the management service's account list; the plain user name when it has
// none or the query fails. Initialises COM for the calling thread itself.
std::wstring GetUserFullName();
// The name inside a single-quoted WQL string literal (quotes and backslashes escaped).
std::wstring QuoteWql(const std::wstring& text);

}  // namespace menuvo::shell
