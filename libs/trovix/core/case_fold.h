#pragma once
// Simple case folding of the Basic Multilingual Plane, as the index matches names: a query
// matches a name when it occurs in it after both are folded code point by code point. The
// table is generated from range rules in code, so the native and the Windows builds fold
// identically and no system call is involved. Code points above the BMP are left as they are.
#include <cstdint>

namespace trovix {

// Folded form of one BMP code unit (itself when it has no folding).
char16_t FoldCodeUnit(char16_t c);

}  // namespace trovix
