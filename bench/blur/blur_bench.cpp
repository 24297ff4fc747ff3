// The backdrop blur on a 410 x 533 picture: first checked byte for byte against the plain
// reference of the defined kernel on several pictures (a mismatch fails the run), then
// timed against OpenCV's single-threaded GaussianBlur (11 x 11, sigma 3) on the same input.
//
//   menu_blur_bench [--runs N] [--width W] [--height H]
//
// Prints the median and minimum time of each and their ratio. Exit 1 on a mismatch, 3
// when the median exceeds 1.25 times OpenCV's.
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "blur_reference.h"
#include "startmenu/menu/skin/gaussian_blur.h"
#include "startmenu/menu/skin/gaussian_blur_plan.h"

namespace {

using Clock = std::chrono::steady_clock;
using menuvo::menu::skin::GaussianBlur;
using menuvo::menu::skin::kBackdropSigma;
using menuvo::menu::skin::testing::ReferenceGaussianBlur;
using menuvo::menu::skin::testing::TestImage;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// A picture like a desktop behind the menu: flat areas, window edges, text-like noise.
std::vector<uint8_t> DesktopLike(int width, int height) {
  std::vector<uint8_t> image(size_t(width) * height * 4);
  uint32_t state = 12345;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      state = state * 1103515245u + 12345u;
      uint8_t* p = &image[(size_t(y) * width + x) * 4];
      const bool window = x > 60 && x < 330 && y > 90 && y < 400;
      const bool text = window && (y % 14) < 9 && ((state >> 16) & 3) == 0;
      const uint8_t base = window ? 240 : uint8_t(40 + y * 120 / height);
      p[0] = text ? 20 : uint8_t(window ? base : base + 60);
      p[1] = text ? 20 : uint8_t(window ? base : base + 20);
      p[2] = text ? 20 : base;
      p[3] = 255;
    }
  return image;
}

bool CheckAgainstReference(const std::vector<uint8_t>& input, int width, int height, const char* name) {
  std::vector<uint8_t> ours = input, reference = input;
  GaussianBlur(ours.data(), width, height, width * 4, kBackdropSigma);
  ReferenceGaussianBlur(reference.data(), width, height, width * 4, kBackdropSigma);
  for (size_t i = 0; i < ours.size(); ++i)
    if (ours[i] != reference[i]) {
      std::printf("MISMATCH on %s at x %zu y %zu byte %zu: %d, reference %d\n", name,
                  (i / 4) % width, i / 4 / width, i % 4, ours[i], reference[i]);
      return false;
    }
  std::printf("bit-exact on %-8s (%d x %d, every pixel, edges included)\n", name, width, height);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 300, width = 410, height = 533;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    const int value = std::atoi(argv[i + 1]);
    if (value <= 0) return 2;
    if (flag == "--runs") runs = value;
    else if (flag == "--width") width = value;
    else if (flag == "--height") height = value;
    else return 2;
  }
  const std::vector<std::pair<const char*, std::vector<uint8_t>>> pictures = {
      {"noise", TestImage(width, height, width * 4, 1, 0)},
      {"checks", TestImage(width, height, width * 4, 2, 1)},
      {"ramps", TestImage(width, height, width * 4, 3, 2)},
      {"desktop", DesktopLike(width, height)},
  };
  bool exact = true;
  for (const auto& [name, picture] : pictures) exact = CheckAgainstReference(picture, width, height, name) && exact;
  if (!exact) return 1;

  cv::setNumThreads(1);
  const std::vector<uint8_t>& input = pictures[3].second;
  cv::Mat source(height, width, CV_8UC4, const_cast<uint8_t*>(input.data()));
  cv::Mat target(height, width, CV_8UC4);
  std::vector<uint8_t> work(input.size());
  std::vector<double> ours, opencv;
  for (int run = 0; run < runs + 10; ++run) {  // the first ten warm the caches
    std::memcpy(work.data(), input.data(), input.size());
    auto start = Clock::now();
    GaussianBlur(work.data(), width, height, width * 4, kBackdropSigma);
    const double a = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    start = Clock::now();
    cv::GaussianBlur(source, target, cv::Size(11, 11), kBackdropSigma, kBackdropSigma);
    const double b = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    if (run >= 10) {
      ours.push_back(a);
      opencv.push_back(b);
    }
  }
  const double oursMedian = Median(ours), cvMedian = Median(opencv);
  std::printf("picture %d x %d BGRA, sigma %.0f, %d runs each, alternating, one thread\n",
              width, height, kBackdropSigma, runs);
  std::printf("menuvo GaussianBlur (exact 11 x 11 integer kernel): median %7.1f us, min %7.1f us\n",
              oursMedian, *std::min_element(ours.begin(), ours.end()));
  std::printf("OpenCV cv::GaussianBlur (11 x 11, separable):       median %7.1f us, min %7.1f us\n",
              cvMedian, *std::min_element(opencv.begin(), opencv.end()));
  // The code any x64 CPU runs (SSE2), for reference: the figure above is the AVX2 code
  // wherever the CPU has it.
  menuvo::menu::skin::blur_detail::AllowAvx2(false);
  std::vector<double> baseline;
  for (int run = 0; run < runs / 3 + 5; ++run) {
    std::memcpy(work.data(), input.data(), input.size());
    const auto start = Clock::now();
    GaussianBlur(work.data(), width, height, width * 4, kBackdropSigma);
    if (run >= 5) baseline.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  menuvo::menu::skin::blur_detail::AllowAvx2(true);
  std::printf("menuvo GaussianBlur, baseline code (SSE2, no AVX2): median %7.1f us\n", Median(baseline));
  const double ratio = oursMedian / cvMedian;
  std::printf("ratio (median): %.2f x OpenCV's time  [budget 1.25: %s]\n", ratio,
              ratio <= 1.25 ? "met" : "EXCEEDED");
  return ratio <= 1.25 ? 0 : 3;
}
