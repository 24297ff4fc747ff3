/*
 * Counts live GUI objects by standing between the executable's import slots and the system
 * functions that create and free them. InstallObjectCensus swaps each import for a forwarder that
 * calls the recorded original and, when the call succeeded, moves one shared atomic counter per
 * pool. TakeObjectCensus reads those counters and adds a fresh count of windows and a walk of
 * committed private memory. Counters start at zero at install, so objects made earlier and freed
 * afterwards pull a pool below its true level.
 */
#include "common/win/object_census.h"

// clang-format off
#include <objidl.h>
#include <gdiplus.h>
#include <commctrl.h>
// clang-format on

#include <atomic>
#include <type_traits>

#include "common/win/import_patch.h"

namespace menuvo::win {

namespace {

// kPools is the number of pools and sizes the counter array.
enum Pool { kGdi, kMenus, kIcons, kImageLists, kGdiplus, kPools };

std::atomic<long>& Count(Pool pool) {
  static std::atomic<long> counts[kPools];
  return counts[pool];
}

// A call counts only when it succeeded: GDI+ returns a status that must be Ok, handle-returning
// functions a non-null pointer, and BOOL or int functions a non-zero value.
template <typename R>
bool Succeeded(R result) {
  if constexpr (std::is_same_v<R, Gdiplus::GpStatus>) {
    return result == Gdiplus::Ok;
  } else if constexpr (std::is_pointer_v<R>) {
    return result != nullptr;
  } else {
    return result != 0;
  }
}

// One forwarder per counted function: it calls the original and, when that succeeded, moves
// its pool by delta.
template <typename Fn, Pool P, int Delta, int Tag>
struct Counted;
// Tag keeps instantiations apart: two functions with the same signature, pool and delta would
// otherwise share one static original and overwrite each other's recorded address.
template <typename R, typename... A, Pool P, int Delta, int Tag>
struct Counted<R(WINAPI*)(A...), P, Delta, Tag> {
  static inline R(WINAPI* original)(A...) = nullptr;
  static R WINAPI Call(A... args) {
    const R result = original(args...);
    if (Succeeded(result)) Count(P) += Delta;
    return result;
  }
};

// Only the type of the function argument is used, to pick the forwarder; the address the forwarder
// calls is taken from the import slot at install.
template <Pool P, int Delta, int Tag, typename Fn>
ImportPatch Patch(const char* name, Fn) {
  using F = Counted<Fn, P, Delta, Tag>;
  return {name, reinterpret_cast<void*>(&F::Call), reinterpret_cast<void**>(&F::original)};
}

// A region handed to a window belongs to the system from then on.
int(WINAPI* originalSetWindowRgn)(HWND, HRGN, BOOL) = nullptr;
int WINAPI CountedSetWindowRgn(HWND window, HRGN region, BOOL redraw) {
  const int result = originalSetWindowRgn(window, region, redraw);
  // The region is taken off the count once the window accepts it; a null region detaches the
  // window's region and changes nothing here.
  if (result && region) --Count(kGdi);
  return result;
}

struct WindowTally {
  DWORD process;
  long count;
};

BOOL CALLBACK TallyChild(HWND window, LPARAM param) {
  auto* tally = reinterpret_cast<WindowTally*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == tally->process) ++tally->count;
  return TRUE;
}

// Counts the window when this process owns it, then its descendants through TallyChild, which
// checks ownership for each window as well.
BOOL CALLBACK TallyTopLevel(HWND window, LPARAM param) {
  auto* tally = reinterpret_cast<WindowTally*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != tally->process) return TRUE;
  ++tally->count;
  EnumChildWindows(window, TallyChild, param);
  return TRUE;
}

long LiveWindows() {
  WindowTally tally{GetCurrentProcessId(), 0};
  EnumWindows(TallyTopLevel, reinterpret_cast<LPARAM>(&tally));
  // EnumWindows skips message-only windows, so they are walked separately as children of
  // HWND_MESSAGE.
  for (HWND h = FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); h;
       h = FindWindowExW(HWND_MESSAGE, h, nullptr, nullptr))
    TallyTopLevel(h, reinterpret_cast<LPARAM>(&tally));
  return tally.count;
}

// The process's committed private memory, region by region (Wine's PrivateUsage reads 0).
SIZE_T CommittedPrivateBytes() {
  SIZE_T total = 0;
  MEMORY_BASIC_INFORMATION info{};
  // Starts at address zero and steps from region to region until VirtualQuery no longer fills the
  // structure, past the top of the address space.
  for (auto* at = static_cast<BYTE*>(nullptr);
       VirtualQuery(at, &info, sizeof info) == sizeof info; at = static_cast<BYTE*>(info.BaseAddress) + info.RegionSize) {
    if (info.State == MEM_COMMIT && info.Type == MEM_PRIVATE) total += info.RegionSize;
    // A zero-sized region would leave the address unchanged and loop forever.
    if (info.RegionSize == 0) break;
  }
  return total;
}

}  // namespace

bool InstallObjectCensus() {
  ImportPatch gdi[] = {
      Patch<kGdi, 1, 0>("CreateCompatibleDC", &CreateCompatibleDC),
      Patch<kGdi, 1, 1>("CreateDIBSection", &CreateDIBSection),
      Patch<kGdi, 1, 2>("CreateFontIndirectW", &CreateFontIndirectW),
      Patch<kGdi, 1, 3>("CreateRectRgn", &CreateRectRgn),
      Patch<kGdi, 1, 4>("CreateRectRgnIndirect", &CreateRectRgnIndirect),
      Patch<kGdi, 1, 5>("CreateRoundRectRgn", &CreateRoundRectRgn),
      Patch<kGdi, 1, 6>("CreateSolidBrush", &CreateSolidBrush),
      Patch<kGdi, 1, 7>("CreateCompatibleBitmap", &CreateCompatibleBitmap),
      Patch<kGdi, 1, 8>("CreatePen", &CreatePen),
      Patch<kGdi, -1, 9>("DeleteDC", &DeleteDC),
      Patch<kGdi, -1, 10>("DeleteObject", &DeleteObject),
  };
  ImportPatch user[] = {
      Patch<kGdi, 1, 20>("GetDC", &GetDC),
      Patch<kGdi, -1, 21>("ReleaseDC", &ReleaseDC),
      {"SetWindowRgn", reinterpret_cast<void*>(&CountedSetWindowRgn),
       reinterpret_cast<void**>(&originalSetWindowRgn)},
      Patch<kMenus, 1, 22>("CreatePopupMenu", &CreatePopupMenu),
      Patch<kMenus, 1, 23>("CreateMenu", &CreateMenu),
      Patch<kMenus, -1, 24>("DestroyMenu", &DestroyMenu),
      Patch<kIcons, 1, 25>("CopyIcon", &CopyIcon),
      Patch<kIcons, 1, 26>("CreateIconIndirect", &CreateIconIndirect),
      Patch<kIcons, -1, 27>("DestroyIcon", &DestroyIcon),
  };
  ImportPatch comctl[] = {
      Patch<kImageLists, 1, 30>("ImageList_Create", &ImageList_Create),
      Patch<kImageLists, -1, 31>("ImageList_Destroy", &ImageList_Destroy),
  };
  ImportPatch gdiplus[] = {
      Patch<kGdiplus, 1, 40>("GdipCreateBitmapFromScan0", &Gdiplus::DllExports::GdipCreateBitmapFromScan0),
      Patch<kGdiplus, 1, 41>("GdipCreateBitmapFromStream", &Gdiplus::DllExports::GdipCreateBitmapFromStream),
      Patch<kGdiplus, 1, 42>("GdipCreateBitmapFromFile", &Gdiplus::DllExports::GdipCreateBitmapFromFile),
      Patch<kGdiplus, -1, 43>("GdipDisposeImage", &Gdiplus::DllExports::GdipDisposeImage),
  };
  // Each DLL's table is swapped separately; true means at least one slot anywhere was redirected.
  int changed = SwapImports(nullptr, "gdi32.dll", gdi, int(std::size(gdi)), true);
  changed += SwapImports(nullptr, "user32.dll", user, int(std::size(user)), true);
  changed += SwapImports(nullptr, "comctl32.dll", comctl, int(std::size(comctl)), true);
  changed += SwapImports(nullptr, "gdiplus.dll", gdiplus, int(std::size(gdiplus)), true);
  return changed > 0;
}

ObjectCensus TakeObjectCensus() {
  ObjectCensus census;
  census.gdi = Count(kGdi);
  census.menus = Count(kMenus);
  census.icons = Count(kIcons);
  census.imageLists = Count(kImageLists);
  census.gdiplusImages = Count(kGdiplus);
  // Windows are counted anew on each call rather than tracked as they are created.
  census.windows = LiveWindows();
  census.privateBytes = CommittedPrivateBytes();
  return census;
}

std::wstring FormatObjectCensus(const ObjectCensus& c) {
  return L"gdi=" + std::to_wstring(c.gdi) + L" windows=" + std::to_wstring(c.windows) +
         L" menus=" + std::to_wstring(c.menus) + L" icons=" + std::to_wstring(c.icons) +
         L" imagelists=" + std::to_wstring(c.imageLists) + L" gdiplus=" +
         std::to_wstring(c.gdiplusImages) + L" private=" + std::to_wstring(c.privateBytes);
}

}  // namespace menuvo::win
