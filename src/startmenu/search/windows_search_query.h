#pragma once
// The Windows Search question and the reading of its answer rows, apart from ADO: the query
// text with the typed key made safe, and the rules that turn rows into Files results.
#include <functional>
#include <set>
#include <string>

#include "startmenu/search/search_rules.h"

namespace menuvo::search {

inline constexpr wchar_t kWindowsSearchTemplate[] =
    L"SELECT TOP 20 System.FileName,System.ItemUrl FROM SYSTEMINDEX where "
    L"(System.FileExtension <> '.lnk') and (System.FileExtension <> '.dll') and "
    L"CONTAINS(System.FileName,'\"*%key%*\"') order by System.FileName,System.DateModified desc";

// The key as it may stand inside the template's quoted phrase: an apostrophe is doubled (it
// stays a character of the SQL text), and characters that no file name holds and that the
// dialect reads as syntax (the double quote, the wildcards, control characters) are left
// out. Everything else, percent signs and brackets included, stays as typed.
std::wstring EscapeWindowsSearchKey(const std::wstring& key);
// The template with every "%key%" replaced by the escaped key.
std::wstring BuildWindowsSearchQuery(const std::wstring& queryTemplate, const std::wstring& key);

// One answer row: the item's URL and file name.
struct WindowsSearchRow {
  std::wstring itemUrl;
  std::wstring fileName;
};
// The row's file path: "/" made "\" and every "file:" removed.
std::wstring PathOfItemUrl(const std::wstring& itemUrl);

struct WindowsSearchEnv {
  std::function<int(const std::wstring& path)> icon;     // small system icon, 0 or less: none
  std::function<bool(const std::wstring& path)> exists;  // a file
  std::function<void(ResultItem)> add;
};
// Adds the row as a Files result unless its name was seen already, it has no extension, no
// icon, or its file does not exist; true when it was added.
bool TakeWindowsSearchRow(const WindowsSearchRow& row, std::set<std::wstring, NoCaseLess>& seen,
                          const WindowsSearchEnv& env);

}  // namespace menuvo::search
