/*
 * Rewrites slots of a loaded module's import address table in place by walking its PE headers;
 * SwapImports finds the named DLL's imports by name, and WriteEntry does each protected write.
 */
#include "common/win/import_patch.h"

#include <cstring>

namespace menuvo::win {

namespace {

// Lifts the slot's page to read-write just for the store, then puts back whatever protection it
// had before.
void WriteEntry(ULONG_PTR* entry, ULONG_PTR value) {
  DWORD old = 0;
  VirtualProtect(entry, sizeof *entry, PAGE_READWRITE, &old);
  *entry = value;
  VirtualProtect(entry, sizeof *entry, old, &old);
}

}  // namespace

int SwapImports(HMODULE module, const char* dll, ImportPatch* patches, int count, bool install) {
  auto* base = reinterpret_cast<BYTE*>(module ? module : GetModuleHandleW(nullptr));
  auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
  auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (!dir.VirtualAddress) return 0;
  int changed = 0;
  for (auto* d = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress); d->Name;
       ++d) {
    if (_stricmp(reinterpret_cast<const char*>(base + d->Name), dll) != 0) continue;
    auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(
        base + (d->OriginalFirstThunk ? d->OriginalFirstThunk : d->FirstThunk));
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk);
    for (; names->u1.AddressOfData; ++names, ++slots) {
      // Ordinal imports carry no name, so no patch can match them.
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const char* name =
          reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData)->Name;
      for (int i = 0; i < count; ++i) {
        if (std::strcmp(name, patches[i].name) != 0) continue;
        if (install) {
          *patches[i].original = reinterpret_cast<void*>(slots->u1.Function);
          WriteEntry(&slots->u1.Function, reinterpret_cast<ULONG_PTR>(patches[i].replacement));
        } else if (*patches[i].original) {
          WriteEntry(&slots->u1.Function, reinterpret_cast<ULONG_PTR>(*patches[i].original));
        }
        ++changed;
      }
    }
  }
  return changed;
}

}  // namespace menuvo::win
