#pragma once
// The blur exactly as defined, written plainly: every pixel, every channel, the whole
// (2r + 1)² window, partial windows at the edges. Slow on purpose: the product code and the
// benchmark are checked against it byte for byte.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace menuvo::menu::skin::testing {

inline void ReferenceGaussianBlur(uint8_t* pixels, int width, int height, int stride, double sigma) {
  const double magnitude = std::fabs(sigma);
  const int r = int(std::nearbyint(magnitude)) + 2;
  const double pi = 3.14159265358979323846;
  std::vector<int64_t> weight(size_t(2 * r + 1) * (2 * r + 1));
  int64_t total = 0;
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx) {
      const double g = 1000.0 * std::exp(-double(dx * dx + dy * dy) / (2.0 * sigma * sigma)) /
                       (2.0 * pi * sigma * sigma);
      const int64_t w = int64_t(std::nearbyint(g));
      weight[size_t(dy + r) * (2 * r + 1) + size_t(dx + r)] = w;
      total += w;
    }
  const std::vector<uint8_t> copy(pixels, pixels + size_t(stride) * (height - 1) + size_t(width) * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const bool inside = x >= r && y >= r && x < width - r && y < height - r;
      for (int c = 0; c < 3; ++c) {
        int64_t sum = 0, divisor = 0;
        for (int dy = -r; dy <= r; ++dy)
          for (int dx = -r; dx <= r; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
            const int64_t w = weight[size_t(dy + r) * (2 * r + 1) + size_t(dx + r)];
            sum += w * copy[size_t(ny) * stride + size_t(nx) * 4 + c];
            divisor += w;
          }
        if (inside) divisor = total;
        if (divisor > 1) sum /= divisor;
        pixels[size_t(y) * stride + size_t(x) * 4 + c] = uint8_t(std::clamp<int64_t>(sum, 0, 255));
      }
    }
}

// Deterministic test pictures: noise (xorshift), hard edges and smooth ramps.
inline std::vector<uint8_t> TestImage(int width, int height, int stride, uint32_t seed, int kind) {
  std::vector<uint8_t> image(size_t(stride) * height, 0xCD);
  uint32_t state = seed * 2654435761u + 1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < 4; ++c) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        uint8_t v;
        switch (kind) {
          case 0: v = uint8_t(state); break;                                   // noise
          case 1: v = ((x / 7 + y / 5 + c) % 2) ? 255 : 0; break;              // checks
          default: v = uint8_t((x * 255 / std::max(1, width - 1) + y * 3 + c * 40) & 0xFF); break;
        }
        image[size_t(y) * stride + size_t(x) * 4 + c] = v;
      }
  return image;
}

}  // namespace menuvo::menu::skin::testing
