#include "startmenu/search/search_rules.h"

#include "common/text/text.h"

namespace menuvo::search {

bool IsWebAddress(std::wstring_view text) {
  const std::wstring trimmed = text::Trim(text);
  return text::StartsWithNoCase(trimmed, L"www.") || text::StartsWithNoCase(trimmed, L"http:");
}

std::optional<CompletionTarget> FindCompletionTarget(
    const std::wstring& key, const std::function<bool(const std::wstring&)>& folderExists) {
  CompletionTarget target;
  const size_t lastSlash = key.find_last_of(L'\\');
  if (folderExists(key)) {
    if (key.size() >= 3 && key[2] == L'/') return std::nullopt;
    if (key.size() > 3 && key[key.size() - 2] != L'\\' && lastSlash != std::wstring::npos &&
        lastSlash + 1 < key.size()) {
      target.folder = key.substr(0, lastSlash + 1);
      target.prefix = key.substr(lastSlash + 1);
    } else {
      target.folder = key;
    }
  } else {
    if (lastSlash == std::wstring::npos) return std::nullopt;
    target.folder = key.substr(0, lastSlash + 1);
    target.prefix = key.substr(lastSlash + 1);
  }
  if (target.folder.empty() || !folderExists(target.folder)) return std::nullopt;
  if (target.folder.back() != L'\\') target.folder += L'\\';
  return target;
}

bool TakesCompletionName(std::wstring_view name, std::wstring_view prefix) {
  return prefix.empty() || text::ToUpper(name).starts_with(text::ToUpper(prefix));
}

int HeightNeeded(const GroupCounts& counts, std::initializer_list<int> groups, int filling) {
  int height = 0;
  for (int g : groups) {
    const int items = counts[size_t(g)];
    if (items > 0 || g == filling) height += kRowPixels * (items + 1);
  }
  return height;
}

int HeightNeededA(const GroupCounts& counts, int filling) {
  return HeightNeeded(counts, {kGroupPrograms, kGroupControlPanel, kGroupPictures, kGroupVideos,
                               kGroupMusic, kGroupFiles},
                      filling);
}

int HeightNeededB(const GroupCounts& counts, int filling) {
  return HeightNeeded(counts, {kGroupPrograms, kGroupControlPanel, kGroupDocuments, kGroupFiles},
                      filling);
}

const std::vector<std::wstring>& KnownToolNames() {
  static const std::vector<std::wstring> tools = {
      L"cmd.exe",      L"msconfig.exe", L"regedit.exe",  L"winver.exe",   L"wscript.exe",
      L"write.exe",    L"wiaacmgr.exe", L"taskmgr.exe",  L"mmc.exe",      L"mspaint.exe",
      L"diskmgmt.msc", L"dcomcnfg.exe", L"notepad.exe",  L"secpol.msc",   L"services.msc",
      L"eventvwr.exe", L"explorer.exe", L"perfmon.msc",  L"calc.exe",     L"compmgmt.msc",
      L"logoff.exe",   L"gpedit.msc",   L"dxdiag.exe",   L"mstsc.exe",    L"devmgmt.msc"};
  return tools;
}

std::wstring FindKnownTool(std::wstring_view trimmed, const std::vector<std::wstring>& tools) {
  if (trimmed.empty()) return {};
  // The extension (after the last dot of the last path part) is replaced, or added.
  std::wstring stem(trimmed);
  const size_t dot = stem.find_last_of(L'.');
  const size_t slash = stem.find_last_of(L"\\/");
  if (dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash)) stem.resize(dot);
  for (const wchar_t* extension : {L".exe", L".msc"}) {
    const std::wstring candidate = stem + extension;
    for (const std::wstring& tool : tools)
      if (text::EqualsNoCase(tool, candidate)) return tool;
  }
  return {};
}

bool NoCaseLess::operator()(const std::wstring& a, const std::wstring& b) const {
  return text::CompareNoCase(a, b) < 0;
}

bool FolderContains(std::wstring_view folder, std::wstring_view fragment) {
  return text::FindNoCase(folder, fragment) != std::wstring_view::npos;
}

std::map<std::wstring, std::wstring> ParseLocalizedFileNames(
    const std::wstring& section, const std::function<std::wstring(const std::wstring&)>& resolve) {
  std::map<std::wstring, std::wstring> names;
  size_t start = 0;
  while (start < section.size()) {
    size_t end = section.find(L'\0', start);
    if (end == std::wstring::npos) end = section.size();
    const std::wstring line = section.substr(start, end - start);
    start = end + 1;
    const size_t eq = line.find(L'=');
    if (eq == std::wstring::npos) continue;
    const std::wstring file = text::ToUpper(text::Trim(line.substr(0, eq)));
    const std::wstring shown = resolve(text::Trim(line.substr(eq + 1)));
    if (!file.empty() && !shown.empty()) names[file] = shown;
  }
  return names;
}

}  // namespace menuvo::search
