#pragma once
// Counts the GDI objects this executable's own code creates (brushes, pens, fonts, DCs,
// bitmaps, regions) while a counter is alive, by pointing this module's import entries of
// gdi32 at counting forwarders. It answers "did that paint or mouse move make GDI objects?"
// where GetGuiResources cannot (Wine answers 0 for every process). Objects made inside
// system DLLs (comctl32, user32) are not counted: they are not ours to cache.
#include <windows.h>

#include <atomic>
#include <cstring>

#include "common/win/import_patch.h"

namespace menuvo::ui::testing {

namespace gdi_count_detail {

inline std::atomic<long>& Created() {
  static std::atomic<long> created{0};
  return created;
}

// One forwarder per creating function: the original address is filled in when patched.
template <typename Fn, int Tag>
struct Forward;
template <typename R, typename... A, int Tag>
struct Forward<R(WINAPI*)(A...), Tag> {
  static inline R(WINAPI* original)(A...) = nullptr;
  static R WINAPI Call(A... args) {
    ++Created();
    return original(args...);
  }
};

using Patch = win::ImportPatch;

template <typename Fn, int Tag>
Patch Make(const char* name, Fn) {
  using F = Forward<Fn, Tag>;
  return {name, reinterpret_cast<void*>(&F::Call), reinterpret_cast<void**>(&F::original)};
}

// Swaps each named import of gdi32 in the main module; install: original -> forwarder,
// uninstall: forwarder -> original. Returns how many entries it changed.
inline int Swap(Patch* patches, int count, bool install) {
  return win::SwapImports(nullptr, "gdi32.dll", patches, count, install);
}

}  // namespace gdi_count_detail

class GdiCreationCounter {
 public:
  GdiCreationCounter() : patched_(Install()) { gdi_count_detail::Created() = 0; }
  ~GdiCreationCounter() { gdi_count_detail::Swap(patches_, kCount, false); }
  GdiCreationCounter(const GdiCreationCounter&) = delete;
  GdiCreationCounter& operator=(const GdiCreationCounter&) = delete;

  // How many import entries were redirected; 0 means nothing can be counted.
  int Patched() const { return patched_; }
  long Created() const { return gdi_count_detail::Created(); }
  void Reset() { gdi_count_detail::Created() = 0; }

 private:
  static constexpr int kCount = 13;
  int Install() {
    using namespace gdi_count_detail;
    Patch list[kCount] = {
        Make<decltype(&CreateSolidBrush), 0>("CreateSolidBrush", &CreateSolidBrush),
        Make<decltype(&CreateBrushIndirect), 1>("CreateBrushIndirect", &CreateBrushIndirect),
        Make<decltype(&CreatePen), 2>("CreatePen", &CreatePen),
        Make<decltype(&CreatePenIndirect), 3>("CreatePenIndirect", &CreatePenIndirect),
        Make<decltype(&CreateFontIndirectW), 4>("CreateFontIndirectW", &CreateFontIndirectW),
        Make<decltype(&CreateFontW), 5>("CreateFontW", &CreateFontW),
        Make<decltype(&CreateCompatibleDC), 6>("CreateCompatibleDC", &CreateCompatibleDC),
        Make<decltype(&CreateCompatibleBitmap), 7>("CreateCompatibleBitmap", &CreateCompatibleBitmap),
        Make<decltype(&CreateDIBSection), 8>("CreateDIBSection", &CreateDIBSection),
        Make<decltype(&CreateBitmap), 9>("CreateBitmap", &CreateBitmap),
        Make<decltype(&CreateRectRgn), 10>("CreateRectRgn", &CreateRectRgn),
        Make<decltype(&CreateRectRgnIndirect), 11>("CreateRectRgnIndirect", &CreateRectRgnIndirect),
        Make<decltype(&CreateRoundRectRgn), 12>("CreateRoundRectRgn", &CreateRoundRectRgn),
    };
    std::memcpy(patches_, list, sizeof list);
    return gdi_count_detail::Swap(patches_, kCount, true);
  }
  gdi_count_detail::Patch patches_[kCount]{};
  int patched_ = 0;
};

}  // namespace menuvo::ui::testing
