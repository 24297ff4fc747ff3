/*
 * Asks the shell for an item's system icon index and display name, and shows an item's Explorer
 * context menu. ShowShellContextMenu gets the IContextMenu from the folder, fills a popup with
 * command ids from kFirstCommand to kLastCommand, traces its captions and tracks it. When the menu
 * also offers IContextMenu2, a hidden callback window owns the popup and forwards the owner-draw
 * and popup-init messages to it. The chosen id, less kFirstCommand, is the offset handed to
 * InvokeCommand.
 */
#include "common/shell/shell_info.h"

#include <shellapi.h>

#include "common/win/com.h"
#include "common/win/handles.h"
#include "common/win/trace.h"

namespace menuvo::shell {
namespace {

// Ids start at 1 because TrackPopupMenu with TPM_RETURNCMD returns 0 when nothing is chosen.
constexpr UINT kFirstCommand = 1;
constexpr UINT kLastCommand = 32767;
constexpr wchar_t kCallbackClass[] = L"ICMCALLBACKWND";

// Owner-drawn entries of the menu (Send To, Open With) are drawn by the menu object itself.
LRESULT CALLBACK MenuCallbackProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // MakeCallbackWindow stores the interface pointer in the window's user data; messages arriving
  // before it is set go straight to DefWindowProcW.
  auto* menu2 = reinterpret_cast<IContextMenu2*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (menu2) {
    switch (message) {
      case WM_DRAWITEM:
      case WM_MEASUREITEM:
        menu2->HandleMenuMsg(message, wParam, lParam);
        // Drawing and measuring messages report that they were handled by returning 1.
        return 1;
      case WM_INITMENUPOPUP:
        menu2->HandleMenuMsg(message, wParam, lParam);
        return 0;
      default: break;
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

win::UniqueWindow MakeCallbackWindow(IContextMenu2* menu2) {
  // The class is registered once per process on first use; if that registration fails, every later
  // call returns no window.
  static const ATOM registered = [] {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = MenuCallbackProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kCallbackClass;
    return RegisterClassW(&windowClass);
  }();
  if (!registered) return {};
  win::UniqueWindow window(CreateWindowExW(0, kCallbackClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                                           nullptr, GetModuleHandleW(nullptr), nullptr));
  // The window does not take a reference to the interface, so the interface must outlive the
  // window.
  if (window) SetWindowLongPtrW(window.Get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(menu2));
  return window;
}

// The menu's captions, "|" between them and "-" for a separator: what the debugger output
// shows of a shell menu (the shell's own entries differ from system to system).
std::wstring CaptionsOf(HMENU menu) {
  std::wstring captions;
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    wchar_t caption[128] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STRING;
    info.dwTypeData = caption;
    // One less than the buffer leaves room for the terminator; longer captions are cut.
    info.cch = 127;
    if (!GetMenuItemInfoW(menu, UINT(i), TRUE, &info)) continue;
    if (!captions.empty()) captions += L'|';
    captions += (info.fType & MFT_SEPARATOR) ? L"-" : caption;
  }
  return captions;
}

}  // namespace

int GetSysIconIndex(const std::wstring& path, bool large, bool open) {
  SHFILEINFOW info{};
  UINT flags = SHGFI_SYSICONINDEX | (large ? SHGFI_LARGEICON : SHGFI_SMALLICON);
  if (open) flags |= SHGFI_OPENICON;
  if (!SHGetFileInfoW(path.c_str(), 0, &info, sizeof(info), flags)) return 0;
  return info.iIcon;
}

std::wstring GetDisplayName(const std::wstring& path) {
  SHFILEINFOW info{};
  if (!SHGetFileInfoW(path.c_str(), 0, &info, sizeof(info), SHGFI_DISPLAYNAME)) return {};
  return info.szDisplayName;
}

bool ShowShellContextMenu(HWND owner, IShellFolder* folder, PCUITEMID_CHILD item, POINT point) {
  if (!folder || !item) return false;
  win::ComPtr<IContextMenu> menu;
  PCUITEMID_CHILD items[] = {item};
  if (FAILED(folder->GetUIObjectOf(owner, 1, items, IID_IContextMenu, nullptr, menu.PutVoid())))
    return false;
  win::UniqueMenu popup(CreatePopupMenu());
  if (!popup ||
      FAILED(menu->QueryContextMenu(popup.Get(), 0, kFirstCommand, kLastCommand,
                                    CMF_EXPLORE | CMF_CANRENAME)))
    return false;
  Trace(L"Shell menu: ", CaptionsOf(popup.Get()));
  const auto menu2 = menu.As<IContextMenu2>(IID_IContextMenu2);
  win::UniqueWindow callback;
  // callback is declared after menu2, so it is destroyed before the interface it points at.
  if (menu2) callback = MakeCallbackWindow(menu2.Get());
  // The point arrives in the owner's client coordinates, while TrackPopupMenu needs screen
  // coordinates.
  ClientToScreen(owner, &point);
  const UINT command = UINT(TrackPopupMenu(popup.Get(), TPM_RIGHTBUTTON | TPM_RETURNCMD, point.x,
                                           point.y, 0, callback ? callback.Get() : owner, nullptr));
  if (command < kFirstCommand) return false;
  wchar_t chosen[128] = {};
  GetMenuStringW(popup.Get(), command, chosen, 127, MF_BYCOMMAND);
  Trace(L"Shell menu chose: ", chosen);
  CMINVOKECOMMANDINFO invoke{};
  invoke.cbSize = sizeof(invoke);
  invoke.hwnd = owner;
  // The verb passed as an integer is the offset from the first id given to QueryContextMenu: with
  // kFirstCommand 1, id 5 becomes offset 4.
  invoke.lpVerb = MAKEINTRESOURCEA(command - kFirstCommand);
  invoke.nShow = SW_SHOWNORMAL;
  return SUCCEEDED(menu->InvokeCommand(&invoke));
}

}  // namespace menuvo::shell
