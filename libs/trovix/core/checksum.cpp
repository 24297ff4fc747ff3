#include "checksum.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "index_format.h"

namespace trovix {
namespace {

// Eight 64-bit lanes take one 64-byte stripe at a time. A lane adds its neighbour's word
// (so every change of a word changes a sum by exactly that difference) and the product of
// the two 32-bit halves of its own word mixed with a key (which spreads the change); neither
// addition feeds a multiply, so the lanes run at the speed of loading. The key moves with
// the stripe and the lanes are scrambled every kStripesPerRound stripes, so moved or swapped
// stripes change the result too.
constexpr size_t kLanes = 8;
constexpr size_t kStripe = kLanes * 8;
constexpr size_t kStripesPerRound = 8;

constexpr uint64_t kP1 = 0x9E3779B185EBCA87ull;
constexpr uint64_t kP2 = 0xC2B2AE3D27D4EB4Full;
constexpr uint64_t kP3 = 0x165667B19E3779F9ull;
constexpr uint64_t kScramble = 0x9E3779B1u;  // odd: the scramble is a bijection

constexpr uint64_t SplitMix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

struct Keys {
  uint64_t stripe[kStripesPerRound + kLanes];  // stripe s uses stripe[s .. s + kLanes)
  uint64_t scramble[kLanes];
};
constexpr Keys MakeKeys() {
  Keys k{};
  for (size_t i = 0; i < kStripesPerRound + kLanes; ++i) k.stripe[i] = SplitMix(i);
  for (size_t i = 0; i < kLanes; ++i) k.scramble[i] = SplitMix(100 + i);
  return k;
}
constexpr Keys kKeys = MakeKeys();

inline uint64_t Rotl(uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }
inline uint64_t Load64(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

inline void StripeScalar(uint64_t* acc, const uint8_t* p, const uint64_t* key) {
  uint64_t w[kLanes];
  for (size_t i = 0; i < kLanes; ++i) w[i] = Load64(p + 8 * i);
  for (size_t i = 0; i < kLanes; ++i) {
    const uint64_t k = w[i] ^ key[i];
    acc[i] += w[i ^ 1] + (k & 0xFFFFFFFFu) * (k >> 32);
  }
}

inline void ScrambleScalar(uint64_t* acc) {
  for (size_t i = 0; i < kLanes; ++i)
    acc[i] = (acc[i] ^ (acc[i] >> 47) ^ kKeys.scramble[i]) * kScramble;
}

// Full stripes of [p, p + stripes * kStripe), continuing from stripe number `done`.
void AccumulateScalar(uint64_t* acc, const uint8_t* p, size_t stripes, size_t done) {
  for (size_t s = 0; s < stripes; ++s) {
    const size_t inRound = (done + s) % kStripesPerRound;
    StripeScalar(acc, p + s * kStripe, kKeys.stripe + inRound);
    if (inRound == kStripesPerRound - 1) ScrambleScalar(acc);
  }
}

#if defined(__SSE2__)
inline void StripeSse2(__m128i* a, const uint8_t* p, const uint64_t* key) {
  for (size_t i = 0; i < kLanes / 2; ++i) {
    const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
    const __m128i k = _mm_xor_si128(w, _mm_loadu_si128(reinterpret_cast<const __m128i*>(key + 2 * i)));
    const __m128i product = _mm_mul_epu32(k, _mm_srli_epi64(k, 32));
    const __m128i swapped = _mm_shuffle_epi32(w, _MM_SHUFFLE(1, 0, 3, 2));
    a[i] = _mm_add_epi64(a[i], _mm_add_epi64(swapped, product));
  }
}

inline void ScrambleSse2(__m128i* a) {
  const __m128i scramble = _mm_set1_epi64x(int64_t(kScramble));
  for (size_t i = 0; i < kLanes / 2; ++i) {
    const __m128i x = _mm_xor_si128(
        _mm_xor_si128(a[i], _mm_srli_epi64(a[i], 47)),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(kKeys.scramble + 2 * i)));
    // x * kScramble modulo 2^64 from 32-bit products: low half, plus high half shifted.
    const __m128i low = _mm_mul_epu32(x, scramble);
    const __m128i high = _mm_slli_epi64(_mm_mul_epu32(_mm_srli_epi64(x, 32), scramble), 32);
    a[i] = _mm_add_epi64(low, high);
  }
}

void AccumulateSse2(uint64_t* acc, const uint8_t* p, size_t stripes, size_t done) {
  __m128i a[kLanes / 2];
  for (size_t i = 0; i < kLanes / 2; ++i)
    a[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(acc + 2 * i));
  size_t s = 0;
  auto one = [&] {
    const size_t inRound = (done + s) % kStripesPerRound;
    StripeSse2(a, p + s * kStripe, kKeys.stripe + inRound);
    if (inRound == kStripesPerRound - 1) ScrambleSse2(a);
    ++s;
  };
  while (s < stripes && (done + s) % kStripesPerRound) one();
  // Whole rounds: the key offsets are constants here.
  for (; s + kStripesPerRound <= stripes; s += kStripesPerRound) {
#pragma GCC unroll 8
    for (size_t r = 0; r < kStripesPerRound; ++r)
      StripeSse2(a, p + (s + r) * kStripe, kKeys.stripe + r);
    ScrambleSse2(a);
  }
  while (s < stripes) one();
  for (size_t i = 0; i < kLanes / 2; ++i)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(acc + 2 * i), a[i]);
}
#endif

uint64_t Avalanche(uint64_t h) {
  h ^= h >> 33;
  h *= kP2;
  h ^= h >> 29;
  h *= kP3;
  return h ^ (h >> 32);
}

using Accumulate = void (*)(uint64_t*, const uint8_t*, size_t, size_t);

uint64_t ChecksumWith(Accumulate accumulate, const void* data, size_t size, uint64_t seed) {
  const auto* p = static_cast<const uint8_t*>(data);
  uint64_t acc[kLanes];
  for (size_t i = 0; i < kLanes; ++i) acc[i] = seed + SplitMix(200 + i);
  const size_t stripes = size / kStripe;
  accumulate(acc, p, stripes, 0);
  // The last partial stripe, padded with zeros; the size below tells the padding apart.
  const size_t rest = size - stripes * kStripe;
  if (rest) {
    uint8_t last[kStripe] = {};
    std::memcpy(last, p + stripes * kStripe, rest);
    accumulate(acc, last, 1, stripes);
  }
  uint64_t h = uint64_t(size) * kP1 + seed;
  for (size_t i = 0; i < kLanes; ++i) h = Rotl(h ^ Avalanche(acc[i]), 27) * kP1 + kP3;
  return Avalanche(h);
}

}  // namespace

uint64_t Checksum(const void* data, size_t size, uint64_t seed) {
#if defined(__SSE2__)
  return ChecksumWith(AccumulateSse2, data, size, seed);
#else
  return ChecksumWith(AccumulateScalar, data, size, seed);
#endif
}

uint64_t ChecksumPortable(const void* data, size_t size, uint64_t seed) {
  return ChecksumWith(AccumulateScalar, data, size, seed);
}

}  // namespace trovix

namespace trovix::format {

uint64_t FileChecksum(const Header& header, const void* body, size_t coveredSize) {
  Header copy = header;
  copy.checksum = 0;
  return Checksum(body, coveredSize, Checksum(&copy, sizeof copy));
}

}  // namespace trovix::format
