#pragma once
// Gaussian blur of a 32-bit top-down BGRA image with a fixed table of rounded integer
// weights, the way the menu blurs the screen behind it. The rounded weights define the
// result byte for byte; how it is computed is free (see gaussian_blur.cpp).
//
// Portable: no Windows headers, so it is also built and tested natively.
#include <cstdint>
#include <vector>

namespace menuvo::menu::skin {

// Kernel radius: radius when it is above 0, else round(|sigma|) + 2 with halves to even
// (5 for sigma 3).
int BlurRadius(double sigma, int radius = 0);

// The (2r + 1)² weights row by row (dy = -r .. r, dx = -r .. r inside a row):
// round(1000 * exp(-(dx² + dy²) / (2 sigma²)) / (2 pi sigma²)), halves to even.
// Empty when sigma does not give a usable kernel (see GaussianBlur).
std::vector<int64_t> BlurWeights(double sigma, int radius = 0);

// Blurs blue, green and red of every pixel in place; alpha is never written. A pixel at
// least r pixels from every edge gets sum(weight * neighbour) / sum(all weights); nearer an
// edge only the neighbours inside the image count, divided by the sum of their weights. The
// division is an integer division and is only done when the divisor is above 1; the
// result is clamped to 0..255. The blur reads from a copy of the input.
//
// stride is the distance between rows in bytes (at least 4 * width). Returns false and
// leaves the pixels alone for an empty or absurdly wide image, a bad stride, or a sigma
// that is zero or not a finite number (the weights would divide by zero). A sigma so small
// that every weight but the centre rounds to 0 is the identity: true, nothing written.
bool GaussianBlur(uint8_t* pixels, int width, int height, int stride, double sigma,
                  int radius = 0);

// Sigma of the menu's backdrop.
inline constexpr double kBackdropSigma = 3.0;

}  // namespace menuvo::menu::skin
