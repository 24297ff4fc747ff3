/*
 * Shows the shell's context menu or properties sheet for a file path. ContextMenuOf turns the path
 * into a shell item, binds to its parent folder and asks that folder for the item's IContextMenu.
 * ShowItemProperties invokes the "properties" verb on it. ShowItemMenu fills a popup from it,
 * tracks the popup, reports the chosen verb, then runs that command. Each caller releases the menu
 * object it got.
 */
#include "companions/servira/shell_item.h"

#include <shlobj.h>

namespace menuvo::companions {
namespace {

// The context menu object of the file, or null.
IContextMenu* ContextMenuOf(HWND owner, const std::wstring& path) {
  PIDLIST_ABSOLUTE item = nullptr;
  if (FAILED(SHParseDisplayName(path.c_str(), nullptr, &item, 0, nullptr))) return nullptr;
  IShellFolder* parent = nullptr;
  PCUITEMID_CHILD child = nullptr;
  IContextMenu* menu = nullptr;
  // child points inside item, so item is freed only after the parent folder has built the menu
  // object.
  if (SUCCEEDED(SHBindToParent(item, IID_IShellFolder, reinterpret_cast<void**>(&parent), &child))) {
    if (FAILED(parent->GetUIObjectOf(owner, 1, &child, IID_IContextMenu, nullptr,
                                     reinterpret_cast<void**>(&menu)))) {
      menu = nullptr;
    }
    parent->Release();
  }
  CoTaskMemFree(item);
  return menu;
}

// verb is either text or an offset made with MAKEINTRESOURCEA. The point is used because
// CMIC_MASK_PTINVOKE is set.
bool Invoke(IContextMenu* menu, HWND owner, const char* verb, POINT at) {
  CMINVOKECOMMANDINFOEX invoke{};
  invoke.cbSize = sizeof invoke;
  invoke.fMask = CMIC_MASK_PTINVOKE;
  invoke.hwnd = owner;
  invoke.lpVerb = verb;
  invoke.nShow = SW_SHOWNORMAL;
  invoke.ptInvoke = at;
  return SUCCEEDED(menu->InvokeCommand(reinterpret_cast<CMINVOKECOMMANDINFO*>(&invoke)));
}

// Ids start at 1 because TrackPopupMenuEx with TPM_RETURNCMD returns 0 when nothing is chosen.
constexpr UINT kFirstCommand = 1;

}  // namespace

bool ShowItemProperties(HWND owner, const std::wstring& path) {
  IContextMenu* menu = ContextMenuOf(owner, path);
  if (!menu) return false;
  const bool shown = Invoke(menu, owner, "properties", POINT{});
  menu->Release();
  return shown;
}

bool ShowItemMenu(HWND owner, const std::wstring& path, POINT at,
                  const std::function<void(const std::wstring& verb)>& chosen) {
  IContextMenu* menu = ContextMenuOf(owner, path);
  if (!menu) return false;
  HMENU popup = CreatePopupMenu();
  bool shown = false;
  // The shell fills the popup with ids from kFirstCommand up to 0x7FFF.
  if (popup && SUCCEEDED(menu->QueryContextMenu(popup, 0, kFirstCommand, 0x7FFF, CMF_NORMAL))) {
    // The menu closes on a click elsewhere only while its owner is in front.
    SetForegroundWindow(owner);
    const UINT command = UINT(TrackPopupMenuEx(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y,
                                              owner, nullptr));
    // A message to the owner right after tracking, the usual pairing with SetForegroundWindow
    // around a tracked popup.
    PostMessageW(owner, WM_NULL, 0, 0);
    shown = true;
    wchar_t verb[128] = {};
    // Commands map back to offsets from kFirstCommand: command 5 is offset 4. The verb stays empty
    // when nothing was chosen or the lookup writes nothing.
    if (command >= kFirstCommand) {
      menu->GetCommandString(command - kFirstCommand, GCS_VERBW, nullptr,
                             reinterpret_cast<char*>(verb), 128);
    }
    // Called even when the menu is dismissed, with an empty verb; shown is already true either
    // way.
    chosen(verb);
    // Invoked by offset rather than by verb text, so commands without a verb name still run.
    if (command >= kFirstCommand) Invoke(menu, owner, MAKEINTRESOURCEA(command - kFirstCommand), at);
  }
  if (popup) DestroyMenu(popup);
  menu->Release();
  return shown;
}

}  // namespace menuvo::companions
