#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "checksum.h"

namespace trovix {
namespace {

std::string RandomBytes(size_t size, uint32_t seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = char(random());
  return bytes;
}

// Sizes around the stripe (64 bytes) and the scramble round (512 bytes).
const size_t kSizes[] = {0, 1, 7, 8, 63, 64, 65, 511, 512, 513, 1000, 4096 + 3};

TEST(Checksum, VectorAndPortableAgree) {
  for (size_t size : kSizes) {
    const std::string bytes = RandomBytes(size + 1, uint32_t(size));
    for (size_t offset : {0, 1}) {  // unaligned input too
      const char* p = bytes.data() + offset;
      EXPECT_EQ(Checksum(p, size), ChecksumPortable(p, size)) << size;
      EXPECT_EQ(Checksum(p, size, 77), ChecksumPortable(p, size, 77)) << size;
    }
  }
}

TEST(Checksum, EveryFlippedBitChangesIt) {
  for (size_t size : {1, 64, 65, 600}) {
    std::string bytes = RandomBytes(size, 7);
    const uint64_t original = Checksum(bytes.data(), size);
    for (size_t bit = 0; bit < size * 8; ++bit) {
      bytes[bit / 8] = char(bytes[bit / 8] ^ (1 << (bit % 8)));
      EXPECT_NE(Checksum(bytes.data(), size), original) << size << " bit " << bit;
      bytes[bit / 8] = char(bytes[bit / 8] ^ (1 << (bit % 8)));
    }
  }
}

TEST(Checksum, MovedDataPaddingAndSeedChangeIt) {
  const std::string bytes = RandomBytes(4096, 11);
  const uint64_t original = Checksum(bytes.data(), bytes.size());
  std::set<uint64_t> seen = {original};
  // Two stripes swapped, inside one scramble round and across rounds.
  for (auto [a, b] : {std::pair{0, 1}, std::pair{0, 9}, std::pair{3, 40}}) {
    std::string swapped = bytes;
    swapped.replace(size_t(a) * 64, 64, bytes, size_t(b) * 64, 64);
    swapped.replace(size_t(b) * 64, 64, bytes, size_t(a) * 64, 64);
    EXPECT_TRUE(seen.insert(Checksum(swapped.data(), swapped.size())).second) << a << "," << b;
  }
  // Two words swapped inside one stripe.
  std::string words = bytes;
  words.replace(0, 8, bytes, 8, 8);
  words.replace(8, 8, bytes, 0, 8);
  EXPECT_TRUE(seen.insert(Checksum(words.data(), words.size())).second);
  // Trailing zeros are not the same data.
  std::string zeros(100, '\0');
  EXPECT_NE(Checksum(zeros.data(), 99), Checksum(zeros.data(), 100));
  EXPECT_NE(Checksum(zeros.data(), 0), Checksum(zeros.data(), 1));
  EXPECT_TRUE(seen.insert(Checksum(bytes.data(), bytes.size(), 1)).second);
}

}  // namespace
}  // namespace trovix
