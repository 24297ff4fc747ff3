// The blur against the plain reference on every byte: sizes around the kernel, odd sizes,
// strides with padding, several sigmas (fast and exact paths), and the cases that leave
// the pixels alone.
#include "startmenu/menu/skin/gaussian_blur.h"

#include <gtest/gtest.h>

#include <cstring>

#include "blur_reference.h"
#include "startmenu/menu/skin/gaussian_blur_plan.h"

namespace menuvo::menu::skin {
namespace {

using testing::ReferenceGaussianBlur;
using testing::TestImage;

TEST(BlurWeights, RadiusAndRoundedTableForSigmaThree) {
  EXPECT_EQ(BlurRadius(3.0), 5);
  EXPECT_EQ(BlurRadius(-3.0), 5);
  EXPECT_EQ(BlurRadius(2.5), 4);  // halves go to even
  EXPECT_EQ(BlurRadius(3.5), 6);
  EXPECT_EQ(BlurRadius(3.0, 2), 2);
  const auto w = BlurWeights(3.0);
  ASSERT_EQ(w.size(), 121u);
  EXPECT_EQ(w[60], 18);   // centre: 1000 / (18 pi) = 17.68
  EXPECT_EQ(w[61], 17);   // dx 1: 16.72
  EXPECT_EQ(w[0], 1);     // corner: 17.68 * exp(-50 / 18) = 1.10
  EXPECT_EQ(w[5], 4);     // dy -5, dx 0: 17.68 * exp(-25 / 18) = 4.40
  int64_t sum = 0;
  for (auto v : w) sum += v;
  EXPECT_EQ(sum, 878);  // the 11 x 11 window holds 88 % of the mass at sigma 3
}

struct Case {
  int width, height, padding;
  double sigma;
};

// Every case runs on the AVX2 code (where the CPU has it) and on the baseline code.
class BlurMatchesReference : public ::testing::TestWithParam<std::tuple<Case, bool>> {
 protected:
  void TearDown() override { blur_detail::AllowAvx2(true); }
};

TEST_P(BlurMatchesReference, EveryByte) {
  const Case c = std::get<0>(GetParam());
  blur_detail::AllowAvx2(std::get<1>(GetParam()));
  const int stride = c.width * 4 + c.padding;
  for (int kind = 0; kind < 3; ++kind) {
    auto expected = TestImage(c.width, c.height, stride, uint32_t(c.width * 31 + c.height + kind), kind);
    auto actual = expected;
    ReferenceGaussianBlur(expected.data(), c.width, c.height, stride, c.sigma);
    ASSERT_TRUE(GaussianBlur(actual.data(), c.width, c.height, stride, c.sigma));
    for (size_t i = 0; i < expected.size(); ++i) {
      const int x = int(i % stride) / 4, y = int(i / stride);
      ASSERT_EQ(int(actual[i]), int(expected[i]))
          << "kind " << kind << " at x " << x << " y " << y << " byte " << (i % stride) % 4;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, BlurMatchesReference,
    ::testing::Combine(::testing::Values(Case{1, 1, 0, 3.0}, Case{1, 7, 0, 3.0}, Case{9, 1, 4, 3.0},
                      Case{3, 4, 0, 3.0}, Case{10, 10, 0, 3.0}, Case{11, 11, 0, 3.0},
                      Case{12, 13, 8, 3.0}, Case{37, 29, 12, 3.0}, Case{64, 48, 0, 3.0},
                      Case{41, 53, 0, -3.0}, Case{30, 20, 0, 2.0}, Case{30, 20, 4, 4.0},
                      Case{25, 31, 0, 6.0}, Case{23, 19, 0, 1.0}, Case{21, 17, 0, 0.5},
                      Case{19, 23, 0, 0.3}, Case{31, 27, 0, 9.0}, Case{7, 6, 0, 40.0}),
                       ::testing::Bool()));

TEST(GaussianBlur, AlphaAndRowPaddingAreNeverWritten) {
  const int width = 20, height = 15, stride = width * 4 + 12;
  auto image = TestImage(width, height, stride, 7, 0);
  const auto before = image;
  ASSERT_TRUE(GaussianBlur(image.data(), width, height, stride, 3.0));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) EXPECT_EQ(image[y * stride + x * 4 + 3], before[y * stride + x * 4 + 3]);
    for (int p = width * 4; p < stride; ++p) EXPECT_EQ(image[y * stride + p], before[y * stride + p]);
  }
}

TEST(GaussianBlur, FlatColourStaysFlatUpToTheEdges) {
  // Interior and edge divisors are both right only if a flat picture comes back unchanged.
  const int width = 17, height = 13;
  std::vector<uint8_t> image(size_t(width) * height * 4);
  for (size_t i = 0; i < image.size(); i += 4) {
    image[i] = 10; image[i + 1] = 128; image[i + 2] = 250; image[i + 3] = 77;
  }
  const auto before = image;
  ASSERT_TRUE(GaussianBlur(image.data(), width, height, width * 4, 3.0));
  EXPECT_EQ(image, before);
}

TEST(GaussianBlur, RefusesWhatItCannotBlur) {
  std::vector<uint8_t> image(64, 9);
  const auto before = image;
  EXPECT_FALSE(GaussianBlur(nullptr, 4, 4, 16, 3.0));
  EXPECT_FALSE(GaussianBlur(image.data(), 0, 4, 16, 3.0));
  EXPECT_FALSE(GaussianBlur(image.data(), 4, -1, 16, 3.0));
  EXPECT_FALSE(GaussianBlur(image.data(), 4, 4, 12, 3.0));  // stride shorter than a row
  EXPECT_FALSE(GaussianBlur(image.data(), (1 << 24) + 1, 1, 1 << 30, 3.0));  // absurd width
  EXPECT_FALSE(GaussianBlur(image.data(), 4, 4, 16, 0.0));
  EXPECT_FALSE(GaussianBlur(image.data(), 4, 4, 16, std::nan("")));
  EXPECT_FALSE(GaussianBlur(image.data(), 4, 4, 16, INFINITY));
  EXPECT_EQ(image, before);
  EXPECT_TRUE(BlurWeights(0.0).empty());
}

TEST(GaussianBlur, TinySigmaIsTheIdentity) {
  auto image = TestImage(9, 9, 36, 3, 0);
  auto expected = image;
  ReferenceGaussianBlur(expected.data(), 9, 9, 36, 0.01);
  ASSERT_TRUE(GaussianBlur(image.data(), 9, 9, 36, 0.01));
  EXPECT_EQ(image, expected);
}

}  // namespace
}  // namespace menuvo::menu::skin
