/*
 * Builds the Windows Search query text and decides which answer rows become Files results, apart
 * from ADO so the rules can be tested on their own. Rows go through PathOfItemUrl and
 * TakeWindowsSearchRow, which asks the environment for an icon and for the file's existence before
 * adding the row.
 */
#include "startmenu/search/windows_search_query.h"

namespace menuvo::search {

std::wstring EscapeWindowsSearchKey(const std::wstring& key) {
  std::wstring out;
  for (wchar_t c : key) {
    if (c < 0x20 || c == L'"' || c == L'*' || c == L'?') continue;
    // Doubling keeps the quote as text: "it's*" becomes "it''s".
    if (c == L'\'') out += L'\'';
    out += c;
  }
  return out;
}

std::wstring BuildWindowsSearchQuery(const std::wstring& queryTemplate, const std::wstring& key) {
  static constexpr std::wstring_view kPlaceholder = L"%key%";
  const std::wstring escaped = EscapeWindowsSearchKey(key);
  std::wstring query;
  size_t from = 0;
  // Searching in the template, not in the output, means a key that contains "%key%" is never
  // replaced again. Example: the template "a%key%b%key%" with the key "x" gives "axbx", and an
  // empty key removes the placeholders.
  for (size_t at = queryTemplate.find(kPlaceholder); at != std::wstring::npos;
       at = queryTemplate.find(kPlaceholder, from)) {
    query.append(queryTemplate, from, at - from);
    query += escaped;
    from = at + kPlaceholder.size();
  }
  query.append(queryTemplate, from, std::wstring::npos);
  return query;
}

std::wstring PathOfItemUrl(const std::wstring& itemUrl) {
  std::wstring path = itemUrl;
  for (wchar_t& c : path)
    if (c == L'/') c = L'\\';
  // Example: "file:C:/Docs/a.txt" becomes "C:\Docs\a.txt".
  for (size_t at = path.find(L"file:"); at != std::wstring::npos; at = path.find(L"file:", at))
    path.erase(at, 5);
  return path;
}

bool TakeWindowsSearchRow(const WindowsSearchRow& row, std::set<std::wstring, NoCaseLess>& seen,
                          const WindowsSearchEnv& env) {
  const std::wstring path = PathOfItemUrl(row.itemUrl);
  const size_t dot = row.fileName.find_last_of(L'.');
  // A trailing dot ("name.") counts as having no extension. A leading dot (".profile") passes, and
  // then the whole name is the extension.
  if (seen.count(row.fileName) || dot == std::wstring::npos || dot + 1 == row.fileName.size())
    return false;
  // The cheap name checks come before the icon and existence calls, which reach the shell and the
  // disk.
  const int icon = env.icon(path);
  if (icon <= 0 || !env.exists(path)) return false;
  // Only names that are added are recorded as seen, so a rejected row does not block a later row
  // with the same name.
  seen.insert(row.fileName);
  env.add(ResultItem{kGroupFiles, row.fileName, TPingMsg{path, row.fileName.substr(dot)}, icon});
  return true;
}

}  // namespace menuvo::search
