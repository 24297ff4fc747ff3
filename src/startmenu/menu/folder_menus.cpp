/*
 * Builds the cascading folder menus out of ui::MenuItem objects, reading folders through
 * FindFirstFileExW. A folder item starts with one disabled placeholder child, and opening it runs
 * FillFolderSubmenu. That lists the folder with ListFolder, turns the listing into captions and
 * icons in PrepareEntries, then adds items with AddFolderItem and AddFileItem, so a tree is read
 * one level per opened submenu. ListFolder and PrepareEntries call PumpBetweenEntries after each
 * run of kEntriesPerPump entries, and a false answer drops the read before anything is added. Each
 * item's hint carries its path, which ItemPath turns back into the path given to the open handler.
 */
#include "startmenu/menu/folder_menus.h"

#include "common/shell/shortcuts.h"
#include "common/text/text.h"
#include "common/win/trace.h"
#include "startmenu/menu/font_menu.h"

namespace menuvo::menu {

namespace {

std::wstring WithSlash(const std::wstring& path) {
  // Adds a backslash only when one is missing, so "C:\Temp" and "C:\Temp\" both give "C:\Temp\"
  // and appending a name never doubles the separator.
  return !path.empty() && path.back() == L'\\' ? path : path + L'\\';
}

std::wstring LastPart(const std::wstring& path) {
  // Trailing backslashes go first, so the last part of "C:\Data\Music\" is "Music" rather than an
  // empty string.
  const std::wstring trimmed = WithoutTrailingSlash(path);
  const size_t slash = trimmed.find_last_of(L'\\');
  return slash == std::wstring::npos ? trimmed : trimmed.substr(slash + 1);
}

int IconOf(const FolderMenuHandlers& h, const std::wstring& path, bool folder) {
  // Gives -1 when there are no handlers or no icon callback, so callers need not test either.
  return h && h->iconOf ? h->iconOf(path, folder) : -1;
}

std::wstring FolderCaption(const FolderMenuHandlers& h, const std::wstring& folder) {
  // An empty display name from the callback falls back to the last path part, just like a missing
  // callback.
  std::wstring name = h && h->displayName ? h->displayName(folder) : std::wstring();
  return name.empty() ? LastPart(folder) : name;
}

// An entry with everything its menu item needs, worked out while the read may still be
// given up.
struct PreparedEntry {
  std::wstring path, caption;
  // -1 is the same "no icon" value that IconOf returns.
  int icon = -1;
  bool folder = false;
};

// Subfolders first, then the files, each group in enumeration order; nothing when the read
// was given up.
std::optional<std::vector<PreparedEntry>> PrepareEntries(const std::wstring& folder,
                                                         const FolderMenuHandlers& h) {
  // The base carries the backslash once, so each child path below is the base plus the bare name.
  const std::wstring base = WithSlash(folder);
  // The listing pumps while the folder is enumerated, and the loop below pumps again while entries
  // are prepared.
  const auto entries = ListFolder(folder, [&h] { return PumpBetweenEntries(h); });
  if (!entries) return std::nullopt;
  std::vector<PreparedEntry> prepared;
  prepared.reserve(entries->size());
  int sincePump = 0;
  // Makes two passes over the same listing: the first keeps only subfolders, the second only
  // files. This puts folders first while keeping enumeration order within each group.
  for (const bool folders : {true, false}) {
    for (const FolderEntry& e : *entries) {
      if (e.folder != folders) continue;
      const std::wstring path = base + e.name;
      // Only subfolders ask for a display name; files show their listed name as is.
      prepared.push_back({path, folders ? FolderCaption(h, path) : e.name, IconOf(h, path, folders), folders});
      // The display-name and icon callbacks run for each entry, so the pump also runs after every
      // kEntriesPerPump prepared entries; the counter carries across both passes.
      if (++sincePump == kEntriesPerPump) {
        sincePump = 0;
        // Returning nothing here drops every entry prepared so far, so the caller adds no partial
        // list.
        if (!PumpBetweenEntries(h)) return std::nullopt;
      }
    }
  }
  return prepared;
}

// Turns prepared entries into items in their prepared order, passing the known icon so neither Add
// function looks it up again.
void AddPrepared(const std::vector<PreparedEntry>& prepared, ui::MenuItem& parent, const FolderMenuHandlers& h) {
  for (const PreparedEntry& e : prepared) {
    if (e.folder)
      AddFolderItem(parent, e.path, e.caption, h, e.icon);
    else
      AddFileItem(parent, e.path, e.caption, h, e.icon);
  }
}

bool IsRecentArchive(const std::wstring& target) {
  // The match ignores case, so "Backup.ZIP" is left out as well.
  return text::EndsWithNoCase(target, L".rar") || text::EndsWithNoCase(target, L".zip");
}

void FindPlayShortcuts(const std::wstring& folder, std::vector<std::wstring>& found, int depth) {
  if (depth > 32) return;  // a loop of junctions ends here
  WIN32_FIND_DATAW data;
  // FindExInfoBasic leaves out short names, and the "*" pattern lists every entry of the folder.
  HANDLE find = FindFirstFileExW((WithSlash(folder) + L"*").c_str(), FindExInfoBasic, &data,
                                 FindExSearchNameMatch, nullptr, 0);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring name = data.cFileName;
    if (name == L"." || name == L"..") continue;
    const std::wstring path = WithSlash(folder) + name;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      // Directories that are reparse points are not entered. Other directories are searched before
      // the loop moves on, so results come depth first.
      if (!(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) FindPlayShortcuts(path, found, depth + 1);
    } else if (text::EqualsNoCase(name, L"Play.lnk")) {
      // Only files named "Play.lnk", matched without regard to case, are collected, as full paths.
      found.push_back(path);
    }
  } while (FindNextFileW(find, &data));
  // The handle is closed after the loop; a folder that could not be opened returned earlier
  // without a handle.
  FindClose(find);
}

}  // namespace

// Strips every trailing backslash but never below three characters: a drive root such as "C:\"
// keeps its own, while "D:\Games\\" becomes "D:\Games".
std::wstring WithoutTrailingSlash(std::wstring path) {
  while (path.size() > 3 && path.back() == L'\\') path.pop_back();
  return path;
}

bool FolderExists(const std::wstring& path) {
  // An empty path is answered false without asking the file system.
  if (path.empty()) return false;
  const DWORD attributes = GetFileAttributesW(path.c_str());
  // True only for an existing directory; a file at the path, or a failure to read its attributes,
  // counts as no folder.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool HoldsOnlyPlaceholder(const ui::MenuItem& item) {
  // The placeholder is recognised by its tag, not its caption, so a custom emptyText makes no
  // difference.
  return item.Count() == 1 && item.Items()[0]->Tag() == kPlaceholderTag;
}

std::wstring ItemPath(const ui::MenuItem& item) {
  const std::wstring& hint = item.Hint();
  if (hint.empty()) return {};
  // Only one trailing backslash is removed, and a three-character root like "C:\" keeps it, as in
  // WithoutTrailingSlash.
  return hint.size() > 3 && hint.back() == L'\\' ? hint.substr(0, hint.size() - 1) : hint;
}

bool PumpBetweenEntries(const FolderMenuHandlers& handlers) {
  // With no handlers or no pump callback, the read always goes on.
  return !handlers || !handlers->pumpMessages || handlers->pumpMessages();
}

std::optional<std::vector<FolderEntry>> ListFolder(const std::wstring& folder,
                                                   const std::function<bool()>& pump) {
  std::vector<FolderEntry> entries;
  WIN32_FIND_DATAW data;
  // FIND_FIRST_EX_LARGE_FETCH asks for larger batches per directory query, which suits reading a
  // whole folder in one go.
  HANDLE find = FindFirstFileExW((WithSlash(folder) + L"*").c_str(), FindExInfoBasic, &data,
                                 FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  // A folder that cannot be opened yields an empty list, not nothing, so callers treat it as empty
  // rather than as a read given up.
  if (find == INVALID_HANDLE_VALUE) return entries;
  int sincePump = 0;
  bool givenUp = false;
  do {
    const std::wstring name = data.cFileName;
    // Skipped entries do not count toward the pump interval, so the pump runs after every 16 kept
    // entries.
    if (name == L"." || name == L".." || (data.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN)) continue;
    entries.push_back({name, (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
    if (pump && ++sincePump == kEntriesPerPump) {
      sincePump = 0;
      // Once the pump answers false, the loop condition stops before the next FindNextFileW, and
      // the handle is still closed below.
      givenUp = !pump();
    }
  } while (!givenUp && FindNextFileW(find, &data));
  FindClose(find);
  if (givenUp) return std::nullopt;
  return entries;
}

ui::MenuItem* AddFolderItem(ui::MenuItem& parent, const std::wstring& folder, std::wstring caption,
                            const FolderMenuHandlers& handlers, int icon) {
  ui::MenuItem* item = parent.Add(std::move(caption));
  // The hint holds the folder with a trailing backslash; ItemPath strips it again when the folder
  // is read or opened.
  item->SetHint(WithSlash(folder));
  // kLookUpIcon (INT_MIN) asks for the icon to be looked up here; any other value, -1 included, is
  // used as given.
  item->SetImageIndex(icon == kLookUpIcon ? IconOf(handlers, folder, true) : icon);
  // The lambda captures a copy of the handlers' shared_ptr, so the options live as long as any
  // item that refers to them.
  item->OnBeforeOpen = [handlers](ui::MenuItem& opened) { FillFolderSubmenu(opened, handlers); };
  // Double-click or Enter on the folder itself opens it.
  item->OnClick = [handlers](ui::MenuItem& clicked) {
    if (handlers && handlers->open) handlers->open(ItemPath(clicked));
  };
  // The disabled placeholder child gives the item a submenu before its folder is read. Its being
  // the only child is how FillFolderSubmenu knows the folder is still unread.
  ui::MenuItem* placeholder = item->Add(handlers ? handlers->emptyText : L"(Empty)");
  placeholder->SetTag(kPlaceholderTag);
  placeholder->SetEnabled(false);
  return item;
}

ui::MenuItem* AddFileItem(ui::MenuItem& parent, const std::wstring& path, std::wstring caption,
                          const FolderMenuHandlers& handlers, int icon) {
  ui::MenuItem* item = parent.Add(std::move(caption));
  // File paths get the same trailing backslash as folders, so ItemPath treats every hint alike.
  item->SetHint(WithSlash(path));
  item->SetImageIndex(icon == kLookUpIcon ? IconOf(handlers, path, false) : icon);
  item->OnClick = [handlers](ui::MenuItem& clicked) {
    if (handlers && handlers->open) handlers->open(ItemPath(clicked));
  };
  return item;
}

void BuildFolderMenu(const std::wstring& folder, ui::MenuItem& parent, const FolderMenuHandlers& handlers) {
  // A missing folder adds nothing, and so does a read that was given up.
  if (!FolderExists(folder)) return;
  if (const auto prepared = PrepareEntries(folder, handlers)) AddPrepared(*prepared, parent, handlers);
}

void FillFolderSubmenu(ui::MenuItem& item, const FolderMenuHandlers& handlers) {
  if (!HoldsOnlyPlaceholder(item)) return;  // read once; kept until the popup is rebuilt
  // ItemPath drops the hint's trailing backslash, giving back the folder that AddFolderItem
  // stored.
  const std::wstring folder = ItemPath(item);
  if (!FolderExists(folder)) return;  // gone since the menu was built: "(Empty)" stays
  if (IsFontsFolder(folder)) {
    // A given-up Fonts read leaves the placeholder untouched, so the folder is read again on the
    // next open.
    if (!FillFontsMenu(item, handlers)) return;
  } else {
    const auto prepared = PrepareEntries(folder, handlers);
    // Given up: the item may be gone with its menu; it is not touched.
    if (!prepared || !HoldsOnlyPlaceholder(item)) return;
    AddPrepared(*prepared, item, handlers);
  }
  // Hides the placeholder only when something was added after it; a folder with no visible entries
  // keeps showing the empty text.
  if (item.Count() > 1) item.Items()[0]->SetVisible(false);
}

void AddEmptyMarker(ui::MenuItem& parent, const FolderMenuHandlers& handlers) {
  // Only a parent with no items gets the marker, so a call after the menu was filled adds nothing.
  if (parent.Count() > 0) return;
  ui::MenuItem* marker = parent.Add(handlers ? handlers->emptyText : L"(Empty)");
  marker->SetTag(kPlaceholderTag);
  marker->SetEnabled(false);
}

std::vector<RecentChoice> ChooseRecentItems(const std::vector<RecentEntry>& entries, int limit) {
  std::vector<RecentChoice> chosen;
  for (const RecentEntry& e : entries) {
    // The limit counts chosen entries, not examined ones, so skipped folders and archives do not
    // use it up; a limit of zero or less gives an empty list.
    if (int(chosen.size()) >= limit) break;
    if (e.targetIsFolder || IsRecentArchive(e.target)) continue;
    const std::wstring& name = e.shortcutName;
    // The last four characters are dropped as the extension: "notes.txt.lnk" gives "notes.txt". A
    // name of four characters or fewer is kept whole.
    chosen.push_back({name.size() > 4 ? name.substr(0, name.size() - 4) : name, name});
  }
  return chosen;
}

void BuildRecentItemsMenu(const std::wstring& recentFolder, int limit, ui::MenuItem& parent,
                          const FolderMenuHandlers& handlers) {
  // Nothing is built for a missing Recent folder or a limit of zero or less.
  if (!FolderExists(recentFolder) || limit <= 0) return;
  const std::wstring base = WithSlash(recentFolder);
  const auto listed = ListFolder(recentFolder, [&handlers] { return PumpBetweenEntries(handlers); });
  if (!listed) return;
  std::vector<RecentEntry> entries;
  int sincePump = 0;
  for (const FolderEntry& e : *listed) {
    if (e.folder) continue;
    // Each shortcut is resolved to its target; one whose target is unknown stays marked as no
    // folder, so ChooseRecentItems keeps it.
    RecentEntry entry{e.name, shell::ResolveShortcutTarget(base + e.name), false};
    if (!entry.target.empty()) entry.targetIsFolder = FolderExists(entry.target);
    entries.push_back(std::move(entry));
    if (++sincePump == kEntriesPerPump) {
      sincePump = 0;
      // Giving up here adds none of the recent items, not even those already resolved.
      if (!PumpBetweenEntries(handlers)) return;
    }
  }
  // The file items point at the shortcuts themselves (base plus shortcut name), not at their
  // resolved targets.
  for (const RecentChoice& c : ChooseRecentItems(entries, limit))
    AddFileItem(parent, base + c.shortcutName, c.caption, handlers);
}

void BuildGamesMenu(const std::wstring& gameExplorerFolder, ui::MenuItem& parent,
                    const FolderMenuHandlers& handlers) {
  std::vector<std::wstring> shortcuts;
  // All shortcuts are gathered first, then resolved one by one below without any pumping.
  if (FolderExists(gameExplorerFolder)) FindPlayShortcuts(gameExplorerFolder, shortcuts, 0);
  for (const std::wstring& lnk : shortcuts) {
    const std::wstring target = shell::ResolveShortcutTarget(lnk);
    // Unresolved targets, and targets of MAX_PATH characters or more, are skipped.
    if (target.empty() || target.size() >= MAX_PATH) continue;
    // The item opens the resolved target and is captioned with its last path part.
    AddFileItem(parent, target, LastPart(target), handlers);
  }
}

void BuildDrivesMenu(ui::MenuItem& parent, const FolderMenuHandlers& handlers) {
  wchar_t buffer[256] = {};
  // The buffer gets drive roots separated by nulls and closed by an extra null, such as "C:\" then
  // "D:\"; the returned length leaves out the final null.
  const DWORD length = GetLogicalDriveStringsW(255, buffer);
  // A result above the size passed in is the size the list would need, so the list did not fit and
  // nothing is added.
  if (length == 0 || length > 255) return;
  // Each step skips one root and its null, and the empty string at the end stops the loop. Each
  // root, such as "C:\", serves as both path and caption.
  for (const wchar_t* drive = buffer; *drive; drive += wcslen(drive) + 1)
    AddFolderItem(parent, drive, drive, handlers);
}

void BuildAdministrativeToolsMenu(const std::wstring& folder, ui::MenuItem& parent,
                                  const FolderMenuHandlers& handlers) {
  Trace(L"strPath: ", folder);
  if (!FolderExists(folder)) return;
  const std::wstring base = WithSlash(folder);
  const auto listed = ListFolder(folder, [&handlers] { return PumpBetweenEntries(handlers); });
  if (!listed) return;
  // Every listed entry, subfolders included, becomes a file item, in enumeration order without the
  // folders-first grouping.
  for (const FolderEntry& e : *listed) {
    std::wstring caption = handlers && handlers->displayName ? handlers->displayName(base + e.name) : L"";
    if (caption.empty()) caption = e.name;
    AddFileItem(parent, base + e.name, std::move(caption), handlers);
  }
}

void BuildFolderListMenu(const std::vector<std::wstring>& folders, ui::MenuItem& parent,
                         const FolderMenuHandlers& handlers) {
  // Paths that are not existing folders are skipped; the rest keep the given order.
  for (const std::wstring& folder : folders)
    if (FolderExists(folder)) AddFolderItem(parent, folder, FolderCaption(handlers, folder), handlers);
}

}  // namespace menuvo::menu
