#include "byte_search.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace trovix {

namespace {

#if defined(__SSE2__)
// Candidates among the 16 starts at p: the needle's first, second (for needles of three bytes
// or more) and last bytes line up. The second byte weeds out most starts of common letters
// before a full comparison.
inline unsigned Candidates(const char* p, size_t n, __m128i first, __m128i second, __m128i last) {
  const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i z = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n - 1));
  __m128i hit = _mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(z, last));
  if (n >= 3) {
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
    hit = _mm_and_si128(hit, _mm_cmpeq_epi8(b, second));
  }
  return unsigned(_mm_movemask_epi8(hit));
}
#endif

}  // namespace

const char* FindBytes(const char* begin, const char* end, std::string_view needle) {
  const size_t n = needle.size();
  if (n == 0 || size_t(end - begin) < n) return end;
  const char* last = end - n;  // last possible start
  const char* p = begin;
#if defined(__SSE2__)
  const __m128i first = _mm_set1_epi8(needle[0]);
  const __m128i second = _mm_set1_epi8(needle[n > 1 ? 1 : 0]);
  const __m128i tail = _mm_set1_epi8(needle[n - 1]);
  // The bytes compared past the first three are those between the second and the last.
  auto matchAt = [&](const char* start) {
    return n <= 3 || std::memcmp(start + 2, needle.data() + 2, n - 3) == 0;
  };
  // 64 starts per step while nothing lines up (most of the names), 16 at a time otherwise.
  for (; p + 64 <= last + 1; p += 64) {
    const unsigned m0 = Candidates(p, n, first, second, tail);
    const unsigned m1 = Candidates(p + 16, n, first, second, tail);
    const unsigned m2 = Candidates(p + 32, n, first, second, tail);
    const unsigned m3 = Candidates(p + 48, n, first, second, tail);
    if ((m0 | m1 | m2 | m3) == 0) continue;
    const unsigned masks[4] = {m0, m1, m2, m3};
    for (int part = 0; part < 4; ++part)
      for (unsigned mask = masks[part]; mask; mask &= mask - 1) {
        const char* start = p + part * 16 + __builtin_ctz(mask);
        if (matchAt(start)) return start;
      }
  }
  for (; p + 16 <= last + 1; p += 16)
    for (unsigned mask = Candidates(p, n, first, second, tail); mask; mask &= mask - 1) {
      const char* start = p + __builtin_ctz(mask);
      if (matchAt(start)) return start;
    }
#endif
  for (; p <= last; ++p)
    if (p[0] == needle[0] && std::memcmp(p, needle.data(), n) == 0) return p;
  return end;
}

}  // namespace trovix
