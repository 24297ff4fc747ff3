#include "checksum.h"

#include <cstring>

#include "index_format.h"

namespace trovix {
namespace {

constexpr uint64_t kP1 = 0x9E3779B185EBCA87ull;
constexpr uint64_t kP2 = 0xC2B2AE3D27D4EB4Full;
constexpr uint64_t kP3 = 0x165667B19E3779F9ull;

inline uint64_t Rotl(uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }
inline uint64_t Load64(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}
inline uint64_t Round(uint64_t acc, uint64_t input) {
  acc += input * kP2;
  return Rotl(acc, 31) * kP1;
}

}  // namespace

uint64_t Checksum(const void* data, size_t size, uint64_t seed) {
  const auto* p = static_cast<const uint8_t*>(data);
  const uint8_t* end = p + size;
  uint64_t lanes[4] = {seed + kP1 + kP2, seed + kP2, seed, seed - kP1};
  while (end - p >= 32) {
    for (int i = 0; i < 4; ++i) lanes[i] = Round(lanes[i], Load64(p + 8 * i));
    p += 32;
  }
  uint64_t h = Rotl(lanes[0], 1) + Rotl(lanes[1], 7) + Rotl(lanes[2], 12) + Rotl(lanes[3], 18);
  h += uint64_t(size);
  while (end - p >= 8) {
    h ^= Round(0, Load64(p));
    h = Rotl(h, 27) * kP1 + kP3;
    p += 8;
  }
  while (p < end) {
    h ^= uint64_t(*p++) * kP3;
    h = Rotl(h, 11) * kP1;
  }
  h ^= h >> 33;
  h *= kP2;
  h ^= h >> 29;
  h *= kP3;
  return h ^ (h >> 32);
}

}  // namespace trovix

namespace trovix::format {

uint64_t FileChecksum(const Header& header, const void* body, size_t coveredSize) {
  Header copy = header;
  copy.checksum = 0;
  return Checksum(body, coveredSize, Checksum(&copy, sizeof copy));
}

}  // namespace trovix::format
