/*
 * Looks up the WOW64 redirection switches in kernel32 by name, once each, and calls them only when
 * present.
 */
#include "common/shell/redirection.h"

namespace menuvo::shell {
namespace {

using DisableFn = BOOL(WINAPI*)(PVOID*);
using RevertFn = BOOL(WINAPI*)(PVOID);

// kernel32 is loaded once and kept for the life of the program.
HMODULE Kernel32() {
  // The static keeps the module handle for every later lookup, so LoadLibraryW runs only on the
  // first call.
  static const HMODULE module = LoadLibraryW(L"kernel32.dll");
  return module;
}

template <typename Fn>
Fn Lookup(const char* name) {
  const HMODULE module = Kernel32();
  return module ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                : nullptr;
}

}  // namespace

bool DisableFsRedirection(PVOID* oldValue) {
  // Looked up on the first call only; a null pointer means the function is absent and the call
  // reports false.
  static const auto disable = Lookup<DisableFn>("Wow64DisableWow64FsRedirection");
  return disable && disable(oldValue);
}

void RevertFsRedirection(PVOID oldValue) {
  static const auto revert = Lookup<RevertFn>("Wow64RevertWow64FsRedirection");
  if (revert) revert(oldValue);
}

}  // namespace menuvo::shell
