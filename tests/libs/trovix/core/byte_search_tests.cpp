// The names scan's substring search against the plain one, over haystacks of a small
// alphabet (so first, second and last bytes line up often without a match) with every needle
// length the wide steps treat apart, at every offset near the ends and the 16- and 64-byte
// steps.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "byte_search.h"

namespace trovix {
namespace {

TEST(FindBytes, FindsWhatThePlainSearchFindsAtEveryOffset) {
  std::mt19937 random(7);
  const std::string alphabet("abc\0", 4);
  for (size_t size : {1u, 15u, 16u, 17u, 63u, 64u, 65u, 130u, 300u}) {
    for (int round = 0; round < 40; ++round) {
      std::string hay(size, 'a');
      for (char& ch : hay) ch = alphabet[random() % alphabet.size()];
      for (size_t n = 1; n <= 6 && n <= size; ++n) {
        for (size_t from = 0; from + n <= size; from += 1 + from / 8) {
          const std::string needle = hay.substr(from, n);
          for (size_t start : {size_t(0), from / 2, from}) {
            const std::string_view view(hay.data() + start, size - start);
            const size_t want = view.find(needle);
            const char* got = FindBytes(view.data(), view.data() + view.size(), needle);
            ASSERT_EQ(want == std::string_view::npos ? view.size() : want, size_t(got - view.data()))
                << "size " << size << " needle length " << n << " from " << from << " start " << start;
          }
        }
      }
    }
  }
}

TEST(FindBytes, AbsentNeedlesAndShortHaystacksGiveTheEnd) {
  const std::string hay = std::string(100, 'x') + "report" + std::string(100, 'x');
  struct Case {
    std::string needle;
    size_t want;
  };
  const Case cases[] = {{"report", 100}, {"reports", hay.size()}, {"rep0rt", hay.size()},
                        {"xr", 99},      {"tx", 105},            {"", hay.size()}};
  for (const Case& c : cases)
    EXPECT_EQ(size_t(FindBytes(hay.data(), hay.data() + hay.size(), c.needle) - hay.data()), c.want)
        << c.needle;
  const std::string shortHay = "ab";
  EXPECT_EQ(FindBytes(shortHay.data(), shortHay.data() + 2, "abc"), shortHay.data() + 2);
}

}  // namespace
}  // namespace trovix
