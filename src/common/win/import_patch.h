#pragma once
// Points entries of a module's import table at other functions (and back): the way a test
// build counts what the program's own code creates without changing that code.
#include <windows.h>

namespace menuvo::win {

struct ImportPatch {
  const char* name;    // the imported function, by name
  void* replacement;   // what the entry points at while patched
  void** original;     // receives the entry's address when patched
};

// Swaps the named imports of dll (case-insensitive) in module (the executable when null):
// install points them at the replacements, uninstall back at the originals. Returns how many
// import entries it changed.
int SwapImports(HMODULE module, const char* dll, ImportPatch* patches, int count, bool install);

}  // namespace menuvo::win
