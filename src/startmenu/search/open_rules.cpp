#include "startmenu/search/open_rules.h"

#include "common/text/text.h"
#include "startmenu/menu/search_box_logic.h"
#include "startmenu/search/search_rules.h"

namespace menuvo::search {
namespace {

constexpr wchar_t kSideBySide[] = L"\\windows\\winsxs\\";

bool Contains(const std::wstring& text, const wchar_t* part) {
  return text::FindNoCase(text, part) != std::wstring::npos;
}

bool IsProgramTag(const std::wstring& tag) {
  return text::EqualsNoCase(tag, L".exe") || text::EqualsNoCase(tag, L".lnk") ||
         text::EqualsNoCase(tag, L".msc");
}

bool IsConsoleCommand(const std::wstring& path) {
  return Contains(path, L"mmc.exe") && Contains(path, L".msc");
}

std::wstring FileNameOf(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

OpenAction EnterOnSelected(const EnterContext& c) {
  if (!c.selected) return {};
  const ChosenResult& r = *c.selected;
  const std::wstring& p = r.path;
  if (Contains(p, L"control.exe")) return {OpenKind::StartCommand, p, L"", L"E=" + r.tag};
  for (const wchar_t* tool : {L"xwizard.exe", L"Control_RunDLL", L"perfmon.exe", L"msdt.exe"})
    if (Contains(p, tool)) return {OpenKind::StartCommand, c.expand(p), L"", L"E=" + r.tag};
  if (IsConsoleCommand(p)) return {OpenKind::ConsoleFile, p, L"", L"E=" + r.tag};
  if (c.internetGroupHasItems) return {OpenKind::ShellOpen, p, r.caption, L"E=" + r.tag};
  if (text::EqualsNoCase(r.tag, kTagControl)) {
    const std::wstring expanded = c.expand(p);
    return {OpenKind::RunViaShell, expanded, L"", L"S=" + expanded};
  }
  if (IsProgramTag(r.tag)) return {OpenKind::RunProgram, p, L"", L"ShellMyProgramByEnter=" + p};
  return {OpenKind::RunViaShell, p, L"", L"E=" + r.tag};
}

}  // namespace

OpenAction DecideEnter(const EnterContext& c) {
  const std::wstring trimmed = text::Trim(c.text);
  if (c.text.starts_with(L"\\\\")) return {OpenKind::ShellOpen, c.text, L"", L""};
  if (c.text.starts_with(L"ping ")) return {OpenKind::ShellOpen, L"cmd.exe", L"/K " + c.text, L""};
  if (trimmed.size() >= 2 && trimmed.front() == L'%' && trimmed.back() == L'%') {
    const auto value = c.environment(trimmed.substr(1, trimmed.size() - 2));
    if (value && !value->empty()) return {OpenKind::ShellExplore, *value, L"", L""};
    if (!c.listHasItems) return {OpenKind::ShellOpen, WindowsSearchAddress(c.text), L"", L""};
    if (c.selected) return {OpenKind::ShellOpen, c.selected->path, L"", L""};
    return {};
  }
  if (!trimmed.empty() && c.folderExists(trimmed)) return {OpenKind::ShellDefault, trimmed, L"", L""};
  if (c.listHasItems) return EnterOnSelected(c);
  const std::wstring tool = FindKnownTool(trimmed, c.knownTools);
  if (!tool.empty()) return {OpenKind::RunViaShell, tool, L"", L"F2=" + tool};
  if (trimmed.empty()) return {};
  return {OpenKind::ShellOpen, WindowsSearchAddress(c.text), L"", L""};
}

OpenAction DecideClick(const ChosenResult& r, bool pathIsFile, bool internetGroupHasItems,
                       const std::function<std::wstring(const std::wstring&)>& expand) {
  std::wstring tag = r.tag;
  if (pathIsFile) {
    const std::wstring name = FileNameOf(r.path);
    const size_t dot = name.find_last_of(L'.');
    tag = dot == std::wstring::npos ? std::wstring() : name.substr(dot);
  }
  if (text::EqualsNoCase(tag, kTagControl)) {
    if (Contains(r.path, L"control.exe")) return {OpenKind::RunViaShell, r.path, L"", L"S1=" + r.path};
    const std::wstring expanded = expand(r.path);
    return {OpenKind::RunViaShell, expanded, L"", L"S=" + expanded};
  }
  if (IsConsoleCommand(r.path)) return {OpenKind::ConsoleFile, r.path, L"", L""};
  if (internetGroupHasItems) return {OpenKind::ShellOpen, r.path, r.caption, L""};
  if (IsProgramTag(tag)) return {OpenKind::RunProgram, r.path, L"", L"ShellMyProgramByMouseDown=" + r.path};
  if (tag == kTagFolderEntry || tag == kTagIndexFile) return {OpenKind::ShellDefault, r.path, L"", L""};
  return {OpenKind::RunViaShell, r.path, L"", L""};
}

std::wstring WindowsSearchAddress(const std::wstring& text) {
  return L"search-ms:query=" + menu::PercentEncodeQuery(text);
}

std::wstring RunDllArguments(const std::wstring& target, bool isExistingPath) {
  const std::wstring what = isExistingPath ? L"\"" + target + L"\"" : target;
  return L"shell32.dll,ShellExec_RunDLL " + what;
}

ConsoleFileParts SplitConsoleCommand(const std::wstring& commandLine) {
  const size_t at = text::FindNoCase(commandLine, L"mmc.exe");
  if (at == std::wstring::npos) return {};
  std::wstring rest = text::Trim(std::wstring_view(commandLine).substr(at + 7));
  if (rest.size() >= 2 && rest.front() == L'"' && rest.back() == L'"') rest = rest.substr(1, rest.size() - 2);
  const size_t slash = rest.find_last_of(L'\\');
  if (slash == std::wstring::npos) return {rest, L""};
  return {rest.substr(slash + 1), rest.substr(0, slash + 1)};
}

bool InSideBySideStore(const std::wstring& path) {
  return text::ToLower(path).find(kSideBySide) != std::wstring::npos;
}

std::optional<std::wstring> ChooseOutsideLink(const std::wstring& path,
                                              const std::vector<std::wstring>& links) {
  if (!InSideBySideStore(path)) return std::nullopt;
  const std::wstring drive = path.size() >= 2 && path[1] == L':' ? path.substr(0, 2) : L"";
  const std::wstring name = FileNameOf(path);
  std::optional<std::wstring> firstOutside;
  for (const std::wstring& link : links) {
    if (InSideBySideStore(link)) continue;
    if (text::EqualsNoCase(FileNameOf(link), name)) return drive + link;
    if (!firstOutside) firstOutside = drive + link;
  }
  return firstOutside;
}

bool IsDraggableResult(const ChosenResult& result) {
  return result.group != kGroupInternet && !text::EqualsNoCase(result.tag, kTagControl) &&
         !result.path.empty();
}

}  // namespace menuvo::search
