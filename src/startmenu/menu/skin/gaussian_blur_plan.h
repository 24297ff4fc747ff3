#pragma once
// Internal to the blur: the prepared input of one run, shared by the baseline and the AVX2
// translation units.
//
// Method. The weights depend on dx² + dy² only, so with M[i][j] the weight of |dy| = i and
// |dx| = j the sum for one channel is
//   N(x, y) = sum over j of V_j(x - j) + V_j(x + j) (V_0 once), where
//   V_j(x)  = sum over i of M[i][j] * (I(x, y - i) + I(x, y + i)) (row y once).
// That is (r + 1)² products and 3r additions per value instead of (2r + 1)² products, and
// it is exact: nothing is rounded before the final division. Pixels outside the image read
// as 0 (the source is copied into a zero-padded buffer), so one pass serves the edges too;
// the divisor there is the sum of the weights of the neighbours inside the image, taken
// from a per-row table.
//
// The fast path keeps the 2r + 1 source rows of the current output row in a ring of
// zero-padded copies (a row enters before the output row r above it is written), so the
// blur works in place without copying the picture. The copies hold blue, green and red
// only (3 lanes a pixel): alpha is never blurred, so it costs no arithmetic.
#include <cstdint>

namespace menuvo::menu::skin::blur_detail {

struct Plan {
  int width = 0;
  int height = 0;
  int radius = 0;
  // The exact path's source copy: (height + 2 * radius) rows of 4 * width bytes, zero
  // around the image; image row y starts at rows + (y + radius) * 4 * width. The fast path
  // reads the image itself (out), keeping the rows it still needs in a small ring.
  const uint8_t* rows = nullptr;
  // M[i * (radius + 1) + j].
  const uint16_t* weights16 = nullptr;
  const int64_t* weights64 = nullptr;
  // Per image row: the reciprocal of each pixel's divisor (1 where there is no division)
  // for the fast path, per packed lane (3 a pixel, PackedLanes(width) in all) ...
  const float* const* reciprocalRows = nullptr;
  // ... and the divisor itself, per pixel, for the exact scalar path.
  const int64_t* const* divisorRows = nullptr;
  uint8_t* out = nullptr;
  int outStride = 0;
};

// Lanes processed per step of the fast path.
inline constexpr int kLanes = 16;
// Lanes of one packed row of the fast path: 3 * width rounded up to kLanes.
constexpr int PackedLanes(int width) { return (3 * width + kLanes - 1) / kLanes * kLanes; }

// True when the fast path may run this plan (the caller checked the 16-bit and float
// bounds of the weights).
using FastRunner = void (*)(const Plan& plan);

void RunFastBaseline(const Plan& plan);
void RunFastAvx2(const Plan& plan);
// True when the CPU and the system run AVX2 code, unless tests turned it off.
bool CpuHasAvx2();
// Tests run the baseline path on AVX2 machines too.
void AllowAvx2(bool allowed);

}  // namespace menuvo::menu::skin::blur_detail
