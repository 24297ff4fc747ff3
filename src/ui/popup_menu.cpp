/*
 * Builds a native popup menu from a tree of MenuItem components each time a PopupMenu is shown,
 * then runs the system's modal menu loop with a hidden host window as the owner. While the loop
 * runs, the file-level Tracking record `current` is shared by four pieces of code. The host window
 * procedure fills submenus and draws images. A CBT hook subclasses each menu popup window as it is
 * created, so the subclass can place every level. A message-filter hook turns right-clicks and
 * double-clicks into posted messages. Item and menu pointers that outlive a call are checked
 * against live registries before use.
 */
#include "ui/popup_menu.h"

#include <commctrl.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "common/win/trace.h"
#include "ui/image_list.h"
#include "ui/popup_placement.h"
#include "ui/ui_thread.h"

namespace menuvo::ui {

namespace {

// Every constructed and not yet destroyed item. Alive looks pointers up here, so an item pointer
// kept in native menu data or in a posted message is not followed after the item is deleted.
std::set<const MenuItem*>& LiveItems() {
  static std::set<const MenuItem*> items;
  return items;
}
// Every live PopupMenu. Posted messages and queued popups are checked against this set before
// their menu is used.
std::set<const PopupMenu*>& LiveMenus() {
  static std::set<const PopupMenu*> menus;
  return menus;
}

// Posted to the host window by MessageHook, so the double-click and right-click handlers run from
// the host's window procedure instead of inside the hook.
constexpr UINT kItemDblClick = WM_APP + 20;
constexpr UINT kItemRightClick = WM_APP + 21;
#ifndef MN_GETHMENU
constexpr UINT MN_GETHMENU = 0x01E1;
#endif

// Runs an optional handler, doing nothing when it is empty. Any exception is caught and passed to
// ReportError, so it never unwinds through a window procedure, a hook or the menu loop.
template <typename Handler, typename... Args>
void Guarded(const Handler& handler, Args&&... args) {
  if (!handler) return;
  try {
    handler(std::forward<Args>(args)...);
  } catch (...) {
    ReportError(std::current_exception());
  }
}

// "#32768" is the system class of menu popup windows. The 16-character buffer truncates longer
// class names, and a truncated name cannot equal this one.
bool IsMenuWindow(HWND hwnd) {
  wchar_t name[16] = {};
  return hwnd && ::GetClassNameW(hwnd, name, 16) && wcscmp(name, L"#32768") == 0;
}

}  // namespace

// ---- items ----

MenuItem::MenuItem(Component* owner) : Component(owner) { LiveItems().insert(this); }

// Leaves the live registry first and detaches from its parent's list. Children are only orphaned,
// not deleted, because deletion follows the Component owner and not this list.
MenuItem::~MenuItem() {
  LiveItems().erase(this);
  if (parentItem_) parentItem_->Remove(this);
  for (MenuItem* child : items_) child->parentItem_ = nullptr;
  items_.clear();
}

// False for null and for any deleted item.
bool MenuItem::Alive(const MenuItem* item) { return item && LiveItems().count(item) != 0; }

// The new item is owned by this item through Component and is also listed as a child, so Clear
// deletes it.
MenuItem* MenuItem::Add(std::wstring caption) {
  auto* item = new MenuItem(this);
  item->SetCaption(std::move(caption));
  Append(item);
  return item;
}

// Null and self are ignored. An item that is already in a list is first removed from it, so it is
// listed under one parent only. Appending an item that is already here moves it to the end.
void MenuItem::Append(MenuItem* item) {
  if (!item || item == this) return;
  if (item->parentItem_) item->parentItem_->Remove(item);
  item->parentItem_ = this;
  items_.push_back(item);
}

// Does nothing when the item is not a direct child.
void MenuItem::Remove(MenuItem* item) {
  auto it = std::find(items_.begin(), items_.end(), item);
  if (it == items_.end()) return;
  items_.erase(it);
  item->parentItem_ = nullptr;
}

// The list is swapped out before any deletion. parentItem_ is reset first, so a deleted child's
// destructor does not call Remove on this item. Children owned by other components are only
// detached.
void MenuItem::Clear() {
  std::vector<MenuItem*> children;
  children.swap(items_);
  for (MenuItem* child : children) {
    child->parentItem_ = nullptr;
    if (child->Owner() == this) delete child;
  }
}

// ---- tracking state ----

struct PopupMenu::Tracking {
  // The menu whose loop is running. All the hooks and window procedures read it through `current`.
  PopupMenu* menu = nullptr;
  // Maps each native submenu handle to the item whose children fill it. WM_INITMENUPOPUP uses it
  // to find the OnBeforeOpen handler to run.
  std::map<HMENU, MenuItem*> submenus;
  // Command id n stands for commands[n-1]. Ids start at 1 because the loop returns 0 when nothing
  // was chosen.
  std::vector<MenuItem*> commands;
  // Pushed by CbtHook at creation and erased on WM_NCDESTROY. A window's index in this list is its
  // menu level.
  std::vector<HWND> windows;       // open popup windows, first level first
  // The side to which the submenus of each level open. Level 0 is seeded from FirstLevelOpensLeft,
  // and the others are set as each level is placed.
  std::vector<bool> opensLeft;     // per level
  HHOOK messageHook = nullptr;
  HHOOK cbtHook = nullptr;
  // The last left press: its item, tick count and point. Two quick presses on the same item count
  // as a double-click even when no WM_LBUTTONDBLCLK arrives.
  const MenuItem* lastDown = nullptr;
  DWORD lastDownTime = 0;
  POINT lastDownPoint{};
};

namespace {

// Points at the Tracking on Track's stack, only while the menu loop runs, and is null otherwise.
// Every hook and procedure does nothing when it is null.
PopupMenu::Tracking* current = nullptr;
struct Pending {
  PopupMenu* menu;
  int x, y;
};
// At most one popup waits here. A later Popup call during the same loop replaces it.
std::optional<Pending> pending;

// Recursive. Hidden items are skipped, and an item whose caption is "-" becomes a separator. Every
// other item, including those that open a submenu, gets a command id and carries its own pointer
// as item data.
void AppendItems(PopupMenu::Tracking& t, HMENU hmenu, const MenuItem& parent, bool withImages) {
  for (MenuItem* child : parent.Items()) {
    if (!child->Visible()) continue;
    if (child->IsSeparator()) {
      ::AppendMenuW(hmenu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    t.commands.push_back(child);
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_ID | MIIM_STRING | MIIM_STATE | MIIM_DATA | MIIM_FTYPE;
    info.fType = MFT_STRING;
    info.fState = (child->Enabled() ? 0 : MFS_DISABLED) | (child->Checked() ? MFS_CHECKED : 0);
    // The id is taken after push_back, so the first command gets id 1 and id n matches
    // commands[n-1].
    info.wID = UINT(t.commands.size());
    info.dwItemData = reinterpret_cast<ULONG_PTR>(child);
    std::wstring caption = child->Caption();
    // dwTypeData needs a writable buffer. The local copy lives until InsertMenuItemW has taken the
    // text.
    info.dwTypeData = caption.data();
    if (withImages && child->ImageIndex() >= 0) {
      info.fMask |= MIIM_BITMAP;
      // HBMMENU_CALLBACK makes the system send WM_MEASUREITEM and WM_DRAWITEM to the host, which
      // draws the image from the image list.
      info.hbmpItem = HBMMENU_CALLBACK;
    }
    // A child's commands are appended to the shared list after its parent's own entry, so ids stay
    // unique across the whole tree.
    if (child->Count() > 0) {
      HMENU sub = ::CreatePopupMenu();
      AppendItems(t, sub, *child, withImages);
      t.submenus[sub] = child;
      info.fMask |= MIIM_SUBMENU;
      info.hSubMenu = sub;
    }
    ::InsertMenuItemW(hmenu, ::GetMenuItemCount(hmenu), TRUE, &info);
  }
}

// Empties the native submenu and refills it from the item's current children. New commands are
// appended to t.commands, so ids handed out earlier keep their meaning.
void Rebuild(PopupMenu::Tracking& t, HMENU hmenu, const MenuItem& item) {
  while (::GetMenuItemCount(hmenu) > 0) ::DeleteMenu(hmenu, 0, MF_BYPOSITION);
  AppendItems(t, hmenu, item, t.menu->Images() != nullptr);
}

// Finds the item under a screen point: the menu window at the point, then its menu handle, then
// the item index, then the item data. Points outside menus give null. So do separators, whose item
// data is null and so fails the Alive check.
MenuItem* ItemAt(POINT screen) {
  HWND window = ::WindowFromPoint(screen);
  if (!IsMenuWindow(window)) return nullptr;
  auto hmenu = reinterpret_cast<HMENU>(::SendMessageW(window, MN_GETHMENU, 0, 0));
  if (!hmenu) return nullptr;
  int index = ::MenuItemFromPoint(nullptr, hmenu, screen);
  if (index < 0) return nullptr;
  MENUITEMINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_DATA;
  if (!::GetMenuItemInfoW(hmenu, UINT(index), TRUE, &info)) return nullptr;
  auto* item = reinterpret_cast<MenuItem*>(info.dwItemData);
  return MenuItem::Alive(item) ? item : nullptr;
}

LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    // Only submenus recorded at build time that have an OnBeforeOpen handler are refilled; others
    // keep the items built when the menu was shown. `current` and the item are checked again after
    // the handler, because the handler may have deleted the item.
    case WM_INITMENUPOPUP:
      if (current) {
        auto hmenu = reinterpret_cast<HMENU>(wParam);
        auto it = current->submenus.find(hmenu);
        if (it != current->submenus.end() && MenuItem::Alive(it->second) && it->second->OnBeforeOpen) {
          MenuItem* item = it->second;
          Guarded(item->OnBeforeOpen, *item);
          if (current && MenuItem::Alive(item)) Rebuild(*current, hmenu, *item);
        }
      }
      return 0;
    // Reserves an image slot as large as one image of the list. Returning TRUE marks the message
    // handled.
    case WM_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (measure && measure->CtlType == ODT_MENU && current && current->menu->Images()) {
        measure->itemWidth = UINT(current->menu->Images()->Width());
        measure->itemHeight = UINT(current->menu->Images()->Height());
        return TRUE;
      }
      break;
    }
    // Centres the image vertically in the row. For a row 20 pixels high and 16-pixel images, y =
    // top + (20 - 16) / 2 = top + 2. TRUE is returned even for a dead item, so no default drawing
    // runs.
    case WM_DRAWITEM: {
      auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      if (draw && draw->CtlType == ODT_MENU && current && current->menu->Images()) {
        auto* item = reinterpret_cast<MenuItem*>(draw->itemData);
        if (MenuItem::Alive(item)) {
          ImageList* images = current->menu->Images();
          int y = draw->rcItem.top + (draw->rcItem.bottom - draw->rcItem.top - images->Height()) / 2;
          images->Draw(draw->hDC, item->ImageIndex(), draw->rcItem.left, y);
        }
        return TRUE;
      }
      break;
    }
    // wParam carries the menu and lParam the item. Both are checked again, since either may be
    // destroyed between posting and delivery.
    case kItemDblClick:
    case kItemRightClick: {
      auto* menu = reinterpret_cast<PopupMenu*>(wParam);
      auto* item = reinterpret_cast<MenuItem*>(lParam);
      if (!LiveMenus().count(menu) || !MenuItem::Alive(item)) return 0;
      Guarded(msg == kItemDblClick ? menu->OnItemDblClick : menu->OnItemRightClick, *menu, *item);
      return 0;
    }
  }
  return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}

// Creates the hidden owner window lazily and creates it again if it was destroyed. On that second
// creation the class registration fails because the class already exists, and creation uses the
// registered class.
HWND Host() {
  static HWND host = nullptr;
  if (host && ::IsWindow(host)) return host;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = &HostProc;
  wc.hInstance = ::GetModuleHandleW(nullptr);
  wc.lpszClassName = L"MenuvoMenuHost";
  ::RegisterClassExW(&wc);
  host = ::CreateWindowExW(WS_EX_TOOLWINDOW, wc.lpszClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                           nullptr, wc.hInstance, nullptr);
  return host;
}

// The work area, or the whole monitor rectangle, of the monitor nearest to p.
RECT MonitorRect(POINT p, bool work) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  ::GetMonitorInfoW(::MonitorFromPoint(p, MONITOR_DEFAULTTONEAREST), &info);
  return work ? info.rcWork : info.rcMonitor;
}

// Places a popup window of the open menu as it is about to move or show.
void PlaceMenuWindow(HWND hwnd, WINDOWPOS& pos) {
  if (!current) return;
  auto& windows = current->windows;
  auto it = std::find(windows.begin(), windows.end(), hwnd);
  if (it == windows.end()) return;
  // A window's position in `windows` is its menu level, 0 for the first popup.
  size_t level = size_t(it - windows.begin());
  RECT now;
  ::GetWindowRect(hwnd, &now);
  RECT r;
  // Rebuilds the proposed rectangle from WINDOWPOS. Any part flagged as unchanged is taken from
  // the window's current rectangle.
  r.left = (pos.flags & SWP_NOMOVE) ? now.left : pos.x;
  r.top = (pos.flags & SWP_NOMOVE) ? now.top : pos.y;
  r.right = r.left + ((pos.flags & SWP_NOSIZE) ? now.right - now.left : pos.cx);
  r.bottom = r.top + ((pos.flags & SWP_NOSIZE) ? now.bottom - now.top : pos.cy);
  // A change with no area, such as a pure z-order change on an unsized window, is left alone.
  if (r.right <= r.left || r.bottom <= r.top) return;
  PopupMenu& menu = *current->menu;
  // Grows the per-level side list so this level has an entry.
  if (current->opensLeft.size() <= level) current->opensLeft.resize(level + 1, false);
  if (level == 0) {
    // The handler may move `r` and set the anchor height. `current` is checked again afterwards,
    // before any more use.
    Guarded(menu.OnBeforePosition, menu, hwnd, r);
    if (!current) return;
    // Read after the handler, because the handler may have changed the setting.
    current->opensLeft[0] = menu.FirstLevelOpensLeft();
    POINT corner{r.left, r.top};
    r = PlaceWithAnchorHeight(r, menu.AnchorHeight(), MonitorRect(corner, true), MonitorRect(corner, false));
  } else {
    RECT parent;
    ::GetWindowRect(windows[level - 1], &parent);
    POINT corner{parent.left, parent.top};
    // Both branches read the parent level's entry, so a submenu opens to the side its parent level
    // opened to unless there is no room.
    bool preferLeft = level == 1 ? current->opensLeft[0] : current->opensLeft[level - 1];
    int width = r.right - r.left;
    SubmenuSide side = PlaceSubmenu(parent, width, MonitorRect(corner, false), preferLeft);
    r.left = side.left;
    r.right = side.left + width;
    current->opensLeft[level] = side.opensLeft;
    RECT work = MonitorRect(corner, true);
    int height = r.bottom - r.top;
    // Only pushed up when its bottom passes the work area, and never above the area's top. With
    // the work area bottom at 1040, top 900 and height 300, the new top is 740.
    if (r.bottom > work.bottom) r.top = std::max<LONG>(work.top, work.bottom - height);
    r.bottom = r.top + height;
  }
  pos.x = r.left;
  pos.y = r.top;
  pos.cx = r.right - r.left;
  pos.cy = r.bottom - r.top;
  // Clearing the flags makes the system apply the position and size written above.
  pos.flags &= ~(SWP_NOMOVE | SWP_NOSIZE);
}

// Subclass of each menu popup window. WM_WINDOWPOSCHANGING lets the position be rewritten before
// it takes effect. WM_NCDESTROY removes the subclass and drops the window from the level list.
LRESULT CALLBACK MenuWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                DWORD_PTR) {
  if (msg == WM_WINDOWPOSCHANGING && lParam) PlaceMenuWindow(hwnd, *reinterpret_cast<WINDOWPOS*>(lParam));
  if (msg == WM_NCDESTROY) {
    ::RemoveWindowSubclass(hwnd, &MenuWindowProc, 1);
    if (current) {
      auto& w = current->windows;
      w.erase(std::remove(w.begin(), w.end(), hwnd), w.end());
    }
  }
  return ::DefSubclassProc(hwnd, msg, wParam, lParam);
}

// Runs for every window created on this thread while its menu is tracked. Menu popups are recorded
// in creation order and subclassed before they are first positioned.
LRESULT CALLBACK CbtHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND && current) {
    auto hwnd = reinterpret_cast<HWND>(wParam);
    if (IsMenuWindow(hwnd)) {
      current->windows.push_back(hwnd);
      ::SetWindowSubclass(hwnd, &MenuWindowProc, 1, 0);
    }
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// Sees messages inside the menu loop (MSGF_MENU). A right press over an item is swallowed, both
// down and up, when OnItemRightClick is set, and only the release posts the event. Left presses
// pass through to the menu unchanged.
LRESULT CALLBACK MessageHook(int code, WPARAM wParam, LPARAM lParam) {
  auto* msg = reinterpret_cast<MSG*>(lParam);
  if (code == MSGF_MENU && current && msg) {
    PopupMenu* menu = current->menu;
    switch (msg->message) {
      case WM_RBUTTONDOWN:
      case WM_RBUTTONUP:
        if (menu->OnItemRightClick) {
          if (MenuItem* item = ItemAt(msg->pt)) {
            if (msg->message == WM_RBUTTONUP)
              ::PostMessageW(Host(), kItemRightClick, reinterpret_cast<WPARAM>(menu),
                             reinterpret_cast<LPARAM>(item));
            return TRUE;  // the item's own action does not run
          }
        }
        break;
      case WM_LBUTTONDBLCLK:
      case WM_LBUTTONDOWN: {
        MenuItem* item = ItemAt(msg->pt);
        // The unsigned subtraction of tick counts stays correct across GetTickCount wraparound.
        DWORD now = ::GetTickCount();
        bool isDouble = item && (msg->message == WM_LBUTTONDBLCLK ||
                                 (item == current->lastDown &&
                                  now - current->lastDownTime <= ::GetDoubleClickTime() &&
                                  std::abs(msg->pt.x - current->lastDownPoint.x) <= ::GetSystemMetrics(SM_CXDOUBLECLK) &&
                                  std::abs(msg->pt.y - current->lastDownPoint.y) <= ::GetSystemMetrics(SM_CYDOUBLECLK)));
        if (isDouble && menu->OnItemDblClick) {
          // Resetting the last press makes a third quick press start a new pair instead of firing
          // a second double-click.
          current->lastDown = nullptr;
          ::PostMessageW(Host(), kItemDblClick, reinterpret_cast<WPARAM>(menu),
                         reinterpret_cast<LPARAM>(item));
        } else {
          // Presses outside any item store null here, so the next press cannot pair with them.
          current->lastDown = item;
          current->lastDownTime = now;
          current->lastDownPoint = msg->pt;
        }
        break;
      }
    }
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

// ---- popup menu ----

PopupMenu::PopupMenu(Component* owner) : Component(owner), root_(new MenuItem(this)) {
  // Registers the menu so that posted messages and queued popups can check that it is still alive.
  LiveMenus().insert(this);
}

PopupMenu::~PopupMenu() {
  LiveMenus().erase(this);
  // A queued popup of this menu is dropped, and an open loop of this menu is ended. Track checks
  // LiveMenus after its loop, so OnClose is not raised on a deleted menu.
  if (pending && pending->menu == this) pending.reset();
  if (current && current->menu == this) ::EndMenu();
}

PopupMenu* PopupMenu::OpenMenu() { return current ? current->menu : nullptr; }

bool PopupMenu::IsOpen() const { return current && current->menu == this; }

void PopupMenu::CloseMenu() {
  // Also cancels a popup of this menu that is still waiting in the queue.
  if (pending && pending->menu == this) pending.reset();
  if (IsOpen()) ::EndMenu();
}

// Say menu A is open and a handler calls B.Popup. B is queued and A's loop is ended. A's Track
// then returns to the outermost Popup, whose loop shows B. A menu deleted while it waited is
// skipped. A popup queued during B's loop is shown after B's loop ends, in the same way.
void PopupMenu::Popup(int x, int y) {
  if (current) {  // one popup at a time: close the open one, show this one afterwards
    pending = Pending{this, x, y};
    ::EndMenu();
    return;
  }
  Track(x, y);
  while (pending && !current) {
    Pending next = *pending;
    pending.reset();
    if (LiveMenus().count(next.menu)) next.menu->Track(next.x, next.y);
  }
}

void PopupMenu::Track(int x, int y) {
  // OnPopup runs before the native menu is built, so its handler can still change the items.
  Guarded(OnPopup, *this);
  HWND host = Host();
  if (!host) return;
  Tracking t;
  t.menu = this;
  // Seeds level 0. It is overwritten when the first level is placed, after OnBeforePosition.
  t.opensLeft.push_back(firstLevelLeft_);
  HMENU root = ::CreatePopupMenu();
  AppendItems(t, root, *root_, images_ != nullptr);
  DWORD thread = ::GetCurrentThreadId();
  // Both hooks are limited to the calling thread and are installed before `current` is set and the
  // loop starts.
  t.messageHook = ::SetWindowsHookExW(WH_MSGFILTER, &MessageHook, nullptr, thread);
  t.cbtHook = ::SetWindowsHookExW(WH_CBT, &CbtHook, nullptr, thread);
  current = &t;
  // TPM_RETURNCMD makes the call return the chosen id instead of posting WM_COMMAND to the host.
  // An id of 0 means the menu was dismissed.
  UINT command = UINT(::TrackPopupMenuEx(root, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD |
                                                   TPM_NOANIMATION,
                                         x, y, host, nullptr));
  // `current` is cleared and the hooks are removed before any close or click handler runs, so
  // those handlers can open another popup.
  current = nullptr;
  if (t.messageHook) ::UnhookWindowsHookEx(t.messageHook);
  if (t.cbtHook) ::UnhookWindowsHookEx(t.cbtHook);
  ::DestroyMenu(root);
  ::PostMessageW(host, WM_NULL, 0, 0);
  // OnClose runs before the chosen item's OnClick. Each is guarded against the menu or the item
  // having been deleted during the loop.
  bool alive = LiveMenus().count(this) != 0;
  if (alive) Guarded(OnClose, *this);
  if (command > 0 && command <= t.commands.size()) {
    MenuItem* item = t.commands[command - 1];
    if (MenuItem::Alive(item)) Guarded(item->OnClick, *item);
  }
}

}  // namespace menuvo::ui
