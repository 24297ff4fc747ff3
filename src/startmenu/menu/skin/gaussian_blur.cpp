#include "startmenu/menu/skin/gaussian_blur.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <numbers>

#include "startmenu/menu/skin/gaussian_blur_plan.h"

// SSE2 is part of every x64 CPU: the baseline that runs everywhere.
#if !defined(__SSE2__)
#error "the blur's baseline code needs SSE2 (x64)"
#endif
#include <emmintrin.h>
#define BLUR_ROW_PASSES "startmenu/menu/skin/gaussian_blur_sse2_rows.inc"
#define BLUR_ISA baseline
#include "startmenu/menu/skin/gaussian_blur_fast.inc"

namespace menuvo::menu::skin {
namespace blur_detail {

void RunFastBaseline(const Plan& plan) { baseline::RunFast(plan); }

namespace {
std::atomic<bool> avx2Allowed{true};
}  // namespace

bool CpuHasAvx2() {
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
  // GCC's check covers the system saving the YMM registers too.
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return has && avx2Allowed.load(std::memory_order_relaxed);
#else
  return false;
#endif
}

void AllowAvx2(bool allowed) { avx2Allowed.store(allowed, std::memory_order_relaxed); }

}  // namespace blur_detail

namespace {

using blur_detail::Plan;

// Beyond this the radius means "larger than any image" anyway.
constexpr int kMaxRadius = 1 << 20;
// Keeps the lane counts (3 or 4 a pixel, padded) within int.
constexpr int kMaxWidth = 1 << 24;

// Everything one run needs besides the pixels: the weight quadrant M, the padded source
// copy and the per-row divisors.
struct Prepared {
  int radius = 0;
  std::vector<int64_t> quadrant;  // M[i * (r + 1) + j]
  std::vector<uint16_t> quadrant16;
  std::vector<uint8_t> rows;
  std::vector<std::vector<int64_t>> divisorStore;
  std::vector<std::vector<float>> reciprocalStore;
  std::vector<const int64_t*> divisorRows;
  std::vector<const float*> reciprocalRows;
};

int64_t RoundedWeight(double sigma, int dx, int dy) {
  const double variance = sigma * sigma;
  const double value = 1000.0 * std::exp(-double(dx * dx + dy * dy) / (2.0 * variance)) /
                       (2.0 * std::numbers::pi * variance);
  // nearbyint rounds halves to even in the default rounding mode.
  return int64_t(std::nearbyint(value));
}

// Weights of one side of the kernel, |dy| = i and |dx| = j.
std::vector<int64_t> Quadrant(double sigma, int radius) {
  std::vector<int64_t> m(size_t(radius + 1) * (radius + 1));
  for (int i = 0; i <= radius; ++i)
    for (int j = 0; j <= radius; ++j) m[size_t(i) * (radius + 1) + j] = RoundedWeight(sigma, j, i);
  return m;
}

bool OnlyCentre(const std::vector<int64_t>& m) {
  return m[0] > 0 && std::all_of(m.begin() + 1, m.end(), [](int64_t w) { return w == 0; });
}

// Sum of the weights whose neighbour lies inside [0, size) along one axis, for position p:
// the offsets d with 0 <= p + d < size.
struct Span {
  int from, to;  // inclusive offsets
};
Span InsideOffsets(int p, int size, int radius) {
  return {std::max(-radius, -p), std::min(radius, size - 1 - p)};
}

// Divisor of every pixel of row y.
std::vector<int64_t> DivisorRow(const Prepared& prep, int y, int width, int height) {
  const int r = prep.radius;
  const Span rows = InsideOffsets(y, height, r);
  std::vector<int64_t> columnSum(size_t(2 * r + 1), 0);  // by dx + r
  for (int dy = rows.from; dy <= rows.to; ++dy)
    for (int dx = -r; dx <= r; ++dx)
      columnSum[size_t(dx + r)] += prep.quadrant[size_t(std::abs(dy)) * (r + 1) + std::abs(dx)];
  std::vector<int64_t> divisor(static_cast<size_t>(width));
  for (int x = 0; x < width; ++x) {
    const Span columns = InsideOffsets(x, width, r);
    int64_t sum = 0;
    for (int dx = columns.from; dx <= columns.to; ++dx) sum += columnSum[size_t(dx + r)];
    divisor[size_t(x)] = sum;
  }
  return divisor;
}

// Rows share their divisors by how far they are from the top and bottom edges.
void PrepareDivisors(Prepared& prep, int width, int height, bool withReciprocals) {
  const int r = prep.radius;
  std::vector<int> classOf(static_cast<size_t>(height));
  std::vector<int> classIndex(size_t(r + 1) * (r + 1), -1);
  for (int y = 0; y < height; ++y) {
    const int key = std::min(y, r) * (r + 1) + std::min(height - 1 - y, r);
    if (classIndex[size_t(key)] < 0) {
      classIndex[size_t(key)] = int(prep.divisorStore.size());
      prep.divisorStore.push_back(DivisorRow(prep, y, width, height));
    }
    classOf[size_t(y)] = classIndex[size_t(key)];
  }
  if (withReciprocals) {
    for (const auto& divisors : prep.divisorStore) {
      std::vector<float> reciprocal(size_t(blur_detail::PackedLanes(width)), 1.0f);
      for (int x = 0; x < width; ++x) {
        const int64_t d = divisors[size_t(x)];
        for (int c = 0; c < 3; ++c) reciprocal[size_t(3 * x + c)] = d > 1 ? 1.0f / float(d) : 1.0f;
      }
      prep.reciprocalStore.push_back(std::move(reciprocal));
    }
  }
  for (int y = 0; y < height; ++y) {
    prep.divisorRows.push_back(prep.divisorStore[size_t(classOf[size_t(y)])].data());
    if (withReciprocals) prep.reciprocalRows.push_back(prep.reciprocalStore[size_t(classOf[size_t(y)])].data());
  }
}

// The fast path holds V_j and the pairs V_j(x - j) + V_j(x + j) in 16 bits and divides in
// single precision: (n + 0.5) * (1 / d) truncates to n / d exactly while d <= 4096 (the
// distance of (n + 0.5) / d from an integer, 0.5 / d, stays above the rounding error,
// 2^-15 for quotients below 256).
bool FitsFastPath(const Prepared& prep) {
  const int r = prep.radius;
  if (r < 1 || r > 8) return false;
  int64_t total = 0;
  for (int j = 0; j <= r; ++j) {
    int64_t column = 0;
    for (int i = 0; i <= r; ++i) {
      const int64_t w = prep.quadrant[size_t(i) * (r + 1) + j];
      if (w < 0 || w > 0xFFFF) return false;
      column += i == 0 ? w : 2 * w;
    }
    const int64_t largest = 255 * column * (j == 0 ? 1 : 2);
    if (largest > 0xFFFF) return false;
    total += j == 0 ? column : 2 * column;
  }
  return total <= 4096;
}

// The exact path for any kernel: the same sums in 64 bits, one value at a time.
void RunExact(const Plan& plan) {
  const int r = plan.radius;
  const int lanes = 4 * plan.width;
  const size_t vStride = size_t(lanes) + 8 * r;
  std::vector<int64_t> v(vStride * (r + 1), 0);
  for (int y = 0; y < plan.height; ++y) {
    const uint8_t* centre = plan.rows + size_t(y + r) * lanes;
    for (int j = 0; j <= r; ++j) {
      int64_t* vj = v.data() + j * vStride + 4 * r;
      for (int lane = 0; lane < lanes; ++lane) {
        int64_t acc = plan.weights64[j] * centre[lane];
        for (int i = 1; i <= r; ++i)
          acc += plan.weights64[size_t(i) * (r + 1) + j] *
                 (centre[lane - std::ptrdiff_t(i) * lanes] + centre[lane + std::ptrdiff_t(i) * lanes]);
        vj[lane] = acc;
      }
    }
    uint8_t* out = plan.out + size_t(y) * plan.outStride;
    const int64_t* divisor = plan.divisorRows[y];
    for (int lane = 0; lane < lanes; ++lane) {
      if (lane % 4 == 3) continue;  // alpha is not written
      int64_t n = v[size_t(4 * r + lane)];
      for (int j = 1; j <= r; ++j) {
        const int64_t* vj = v.data() + j * vStride + 4 * r;
        n += vj[lane - 4 * j] + vj[lane + 4 * j];
      }
      if (divisor[lane / 4] > 1) n /= divisor[lane / 4];
      out[lane] = uint8_t(std::clamp<int64_t>(n, 0, 255));
    }
  }
}

}  // namespace

int BlurRadius(double sigma, int radius) {
  if (radius > 0) return std::min(radius, kMaxRadius);
  const double magnitude = std::fabs(sigma);
  if (!(magnitude < kMaxRadius)) return kMaxRadius;
  return int(std::nearbyint(magnitude)) + 2;
}

std::vector<int64_t> BlurWeights(double sigma, int radius) {
  if (!std::isfinite(sigma) || sigma == 0) return {};
  const int r = BlurRadius(sigma, radius);
  if (r > 1000) return {};  // a table the caller could not hold anyway
  std::vector<int64_t> weights;
  weights.reserve(size_t(2 * r + 1) * (2 * r + 1));
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx) weights.push_back(RoundedWeight(sigma, dx, dy));
  return weights;
}

bool GaussianBlur(uint8_t* pixels, int width, int height, int stride, double sigma, int radius) {
  if (!pixels || width <= 0 || height <= 0 || stride / 4 < width) return false;
  if (width > kMaxWidth) return false;
  if (!std::isfinite(sigma) || sigma == 0) return false;
  // Offsets of a whole image or more reach no neighbour, and such a radius leaves no pixel
  // "inside": the result is the same with the radius cut to the image.
  Prepared prep;
  prep.radius = std::min(BlurRadius(sigma, radius), std::max(width, height));
  // A centre weight that swamps a tiny sigma's others is the identity: nothing to write.
  prep.quadrant = Quadrant(sigma, prep.radius);
  if (OnlyCentre(prep.quadrant)) return true;

  const int r = prep.radius;
  const bool fast = FitsFastPath(prep);
  if (!fast) {
    const size_t rowBytes = size_t(width) * 4;
    prep.rows.assign(rowBytes * (size_t(height) + 2 * r), 0);
    for (int y = 0; y < height; ++y)
      std::memcpy(prep.rows.data() + size_t(y + r) * rowBytes, pixels + size_t(y) * stride, rowBytes);
  }
  PrepareDivisors(prep, width, height, fast);
  Plan plan;
  plan.width = width;
  plan.height = height;
  plan.radius = r;
  plan.rows = prep.rows.data();
  plan.weights64 = prep.quadrant.data();
  plan.divisorRows = prep.divisorRows.data();
  plan.out = pixels;
  plan.outStride = stride;
  if (fast) {
    prep.quadrant16.assign(prep.quadrant.begin(), prep.quadrant.end());
    plan.weights16 = prep.quadrant16.data();
    plan.reciprocalRows = prep.reciprocalRows.data();
    if (blur_detail::CpuHasAvx2())
      blur_detail::RunFastAvx2(plan);
    else
      blur_detail::RunFastBaseline(plan);
  } else {
    RunExact(plan);
  }
  return true;
}

}  // namespace menuvo::menu::skin
