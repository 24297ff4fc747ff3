#include "byte_search.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace trovix {

const char* FindBytes(const char* begin, const char* end, std::string_view needle) {
  const size_t n = needle.size();
  if (n == 0 || size_t(end - begin) < n) return end;
  const char* last = end - n;  // last possible start
  const char* p = begin;
#if defined(__SSE2__)
  const __m128i first = _mm_set1_epi8(needle[0]);
  const __m128i tail = _mm_set1_epi8(needle[n - 1]);
  for (; p + 16 <= last + 1; p += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n - 1));
    unsigned mask = unsigned(
        _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, tail))));
    while (mask) {
      const int bit = __builtin_ctz(mask);
      if (n <= 2 || std::memcmp(p + bit + 1, needle.data() + 1, n - 2) == 0) return p + bit;
      mask &= mask - 1;
    }
  }
#endif
  for (; p <= last; ++p)
    if (p[0] == needle[0] && std::memcmp(p, needle.data(), n) == 0) return p;
  return end;
}

}  // namespace trovix
