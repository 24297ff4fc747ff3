// menuvo_blur WIDTH HEIGHT SIGMA INPUT OUTPUT
// Blurs a raw top-down BGRA picture (width * height * 4 bytes, no header) exactly as the
// menu blurs its backdrop and writes the raw result, so any other implementation can be
// compared with it byte for byte.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "startmenu/menu/skin/gaussian_blur.h"

namespace {

// Each side is capped so that the byte count, 16384 * 16384 * 4 = 1 GiB at most, stays bounded and
// the row stride width * 4 fits in an int.
constexpr long kMaxSide = 16384;

int Fail(const std::string& message) {
  std::fprintf(stderr, "menuvo_blur: %s\n", message.c_str());
  return 1;
}

// Rejects empty text, trailing characters ("12px" stops at 'p'), out-of-range values flagged
// through errno, zero, negatives and anything above kMaxSide.
bool ParseSide(const char* text, int& value) {
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (errno || end == text || *end || v <= 0 || v > kMaxSide) return false;
  value = int(v);
  return true;
}

// Only the magnitude is bounded, so "-3" passes while "0", "inf", "nan" and "3x" fail.
bool ParseSigma(const char* text, double& value) {
  errno = 0;
  char* end = nullptr;
  value = std::strtod(text, &end);
  return !errno && end != text && !*end && std::isfinite(value) && value != 0 &&
         std::fabs(value) <= 1000;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: menuvo_blur WIDTH HEIGHT SIGMA INPUT OUTPUT\n"
                         "  INPUT and OUTPUT are raw top-down BGRA bytes (WIDTH*HEIGHT*4).\n");
    return 2;
  }
  int width = 0, height = 0;
  double sigma = 0;
  if (!ParseSide(argv[1], width)) return Fail("WIDTH must be a whole number from 1 to 16384");
  if (!ParseSide(argv[2], height)) return Fail("HEIGHT must be a whole number from 1 to 16384");
  if (!ParseSigma(argv[3], sigma)) return Fail("SIGMA must be a number other than 0, at most 1000 in size");
  // Multiplied in size_t, since 16384 * 16384 * 4 would overflow an int.
  const size_t expected = size_t(width) * size_t(height) * 4;

  std::ifstream in(argv[4], std::ios::binary);
  if (!in) return Fail(std::string("cannot open ") + argv[4]);
  std::vector<uint8_t> pixels(expected);
  in.read(reinterpret_cast<char*>(pixels.data()), std::streamsize(expected));
  if (size_t(in.gcount()) != expected)
    return Fail(std::string(argv[4]) + " holds " + std::to_string(in.gcount()) + " bytes; " +
                std::to_string(width) + " x " + std::to_string(height) + " BGRA needs " +
                std::to_string(expected));
  // After an exact read, any further byte means the file is longer than the stated size, which is
  // refused rather than ignored.
  if (in.peek() != std::char_traits<char>::eof())
    return Fail(std::string(argv[4]) + " is longer than " + std::to_string(expected) + " bytes");

  // Blurs in place with rows packed tightly (stride width * 4), the same call and layout the
  // benchmark checks against the reference.
  if (!menuvo::menu::skin::GaussianBlur(pixels.data(), width, height, width * 4, sigma))
    return Fail("the picture could not be blurred");

  std::ofstream out(argv[5], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(pixels.data()), std::streamsize(expected));
  // Closing flushes the stream, so the state check below also catches a failed final write.
  out.close();
  if (!out) return Fail(std::string("cannot write ") + argv[5]);
  return 0;
}
