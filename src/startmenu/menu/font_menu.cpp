/*
 * Reads the Fonts folder through the shell namespace rather than the file system and turns its
 * items into FontTMenuItem entries. Each entry owns the item's child and absolute identifier lists
 * and frees both with CoTaskMemFree when destroyed. FillFontsMenu binds the folder from the
 * desktop, collects names and identifiers while pumping, and adds items only if the menu item
 * still holds just its placeholder. OpenFontItem and ShowFontItemMenu recognise their items by
 * dynamic_cast and act on the stored identifiers.
 */
#include "startmenu/menu/font_menu.h"

#include <shellapi.h>
#include <shlwapi.h>

#include <memory>
#include <vector>

#include "common/shell/shell_info.h"
#include "common/text/text.h"

namespace menuvo::menu {

namespace {

struct IdListFree {
  // Lets unique_ptr free shell-allocated identifier lists with the COM allocator that made them.
  void operator()(ITEMIDLIST* id) const { CoTaskMemFree(id); }
};
using OwnedIdList = std::unique_ptr<ITEMIDLIST, IdListFree>;

std::wstring NameInFolder(IShellFolder& folder, PCUITEMID_CHILD child) {
  STRRET name{};
  // Any failure gives an empty caption rather than an error.
  if (FAILED(folder.GetDisplayNameOf(child, SHGDN_INFOLDER, &name))) return {};
  PWSTR text = nullptr;
  // StrRetToStrW allocates the text with the COM allocator, so it is freed once copied into the
  // result.
  if (FAILED(StrRetToStrW(&name, child, &text)) || !text) return {};
  std::wstring result = text;
  CoTaskMemFree(text);
  return result;
}

win::ComPtr<IShellFolder> BindFolder(PCIDLIST_ABSOLUTE id) {
  win::ComPtr<IShellFolder> desktop, folder;
  if (FAILED(SHGetDesktopFolder(desktop.Put())) || !desktop) return {};
  // Binding through the desktop folder turns the absolute identifier into a folder object.
  if (FAILED(desktop->BindToObject(id, nullptr, IID_IShellFolder, folder.PutVoid()))) return {};
  return folder;
}

const FontTMenuItem* AsFontItem(const ui::MenuItem& item) { return dynamic_cast<const FontTMenuItem*>(&item); }

}  // namespace

FontTMenuItem::FontTMenuItem(ui::MenuItem& parent, win::ComPtr<IShellFolder> folder, PITEMID_CHILD child,
                             PIDLIST_ABSOLUTE full)
    : ui::MenuItem(&parent), folder_(std::move(folder)), child_(child), full_(full) {
  parent.Append(this);
}

FontTMenuItem::~FontTMenuItem() {
  // Both identifier lists were handed over at construction; FillFontsMenu releases the child from
  // its owner before passing it in.
  CoTaskMemFree(child_);
  CoTaskMemFree(full_);
}

std::wstring FontsFolderPath() {
  wchar_t path[MAX_PATH] = {};
  // Any result other than S_OK, S_FALSE included, is treated as no Fonts folder.
  if (SHGetFolderPathW(nullptr, CSIDL_FONTS, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK) return {};
  return path;
}

bool IsFontsFolder(const std::wstring& path) {
  const std::wstring fonts = FontsFolderPath();
  // Trailing backslashes are dropped on both sides and case is ignored, so "C:\Windows\Fonts\"
  // matches "c:\windows\fonts".
  return !fonts.empty() && text::EqualsNoCase(WithoutTrailingSlash(path), WithoutTrailingSlash(fonts));
}

bool FillFontsMenu(ui::MenuItem& item, const FolderMenuHandlers& handlers) {
  PIDLIST_ABSOLUTE rawFonts = nullptr;
  // Failing to locate the folder returns true, so the read does not count as given up and the
  // placeholder stays.
  if (FAILED(SHGetSpecialFolderLocation(nullptr, CSIDL_FONTS, &rawFonts)) || !rawFonts) return true;
  const OwnedIdList fontsId(rawFonts);
  const win::ComPtr<IShellFolder> fonts = BindFolder(fontsId.get());
  win::ComPtr<IEnumIDList> list;
  // S_FALSE without a list: nothing to show.
  if (!fonts || fonts->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN,
                                   list.Put()) != S_OK || !list)
    return true;
  struct Found {
    OwnedIdList child;
    std::wstring caption;
  };
  std::vector<Found> found;
  PITEMID_CHILD child = nullptr;
  int sincePump = 0;
  while (list->Next(1, &child, nullptr) == S_OK && child) {
    // The vector takes ownership of each identifier at once, so an early give-up return frees
    // everything collected.
    found.push_back({OwnedIdList(child), NameInFolder(*fonts.Get(), child)});
    child = nullptr;
    if (++sincePump == kEntriesPerPump) {
      sincePump = 0;
      if (!PumpBetweenEntries(handlers)) return false;
    }
  }
  // The pump may have dispatched messages that filled the item meanwhile; in that case nothing
  // more is added.
  if (!HoldsOnlyPlaceholder(item)) return true;
  // One icon lookup for the name "font.ttf" serves every font item.
  const int icon = handlers && handlers->iconOf ? handlers->iconOf(L"font.ttf", false) : -1;
  for (Found& f : found) {
    PIDLIST_ABSOLUTE full = ILCombine(fontsId.get(), f.child.get());
    // If combining fails, the child stays owned by found and is freed when the function returns.
    if (!full) continue;
    auto* font = new FontTMenuItem(item, fonts, f.child.release(), full);
    font->SetCaption(f.caption);
    font->SetImageIndex(icon);
    font->OnClick = [handlers](ui::MenuItem& clicked) {
      const FontTMenuItem* chosen = AsFontItem(clicked);
      if (chosen && handlers && handlers->openById) handlers->openById(chosen->FullId());
    };
  }
  return true;
}

bool OpenFontItem(const ui::MenuItem& item) {
  const FontTMenuItem* font = AsFontItem(item);
  if (!font) return false;
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_IDLIST | SEE_MASK_FLAG_NO_UI;
  info.lpIDList = const_cast<ITEMIDLIST*>(font->FullId());
  info.nShow = SW_SHOWNORMAL;
  ShellExecuteExW(&info);
  return true;
}

bool ShowFontItemMenu(HWND owner, const ui::MenuItem& item, POINT client) {
  const FontTMenuItem* font = AsFontItem(item);
  if (!font) return false;
  shell::ShowShellContextMenu(owner, font->Folder(), font->Child(), client);
  return true;
}

}  // namespace menuvo::menu
