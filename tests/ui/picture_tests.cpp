/*
 * Tests loading and saving pictures, and alpha blending. PNG data is built by hand, as chunks with
 * big-endian lengths and CRC-32 trailers, so a well-formed file can claim a huge size; test files
 * go into a fresh temp folder. The tests check that a saved and reloaded bitmap keeps
 * premultiplied alpha, that each kind of bad input yields an empty picture of width 0, that copied
 * pictures do not share pixels, and that a canvas blends a picture by its alpha.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "common/win/files.h"
#include "test_support.h"
#include "ui/canvas.h"
#include "ui/picture.h"

namespace menuvo::ui {
namespace {

using testing::Alpha;
using testing::Blue;
using testing::Green;
using testing::Red;

uint32_t Crc32(const std::string& data) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : data) {
    crc ^= c;
    // Bitwise reflected CRC-32, as PNG chunks use. 0u - (crc & 1) is all ones when the low bit is
    // set and zero otherwise, so the polynomial is mixed in only for odd values.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

std::string BigEndian(uint32_t v) {
  return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

std::string Chunk(const std::string& type, const std::string& body) {
  // The length counts the body only, while the CRC covers both type and body.
  return BigEndian(uint32_t(body.size())) + type + body + BigEndian(Crc32(type + body));
}

// A syntactically valid PNG header that claims a huge image.
std::string HugePngHeader(uint32_t width, uint32_t height) {
  std::string ihdr = BigEndian(width) + BigEndian(height) + std::string{8, 6, 0, 0, 0};
  // A tiny deflate stream (one empty stored block) as image data.
  std::string idat{'\x78', '\x01', '\x01', '\x00', '\x00', '\xff', '\xff', '\x00', '\x00', '\x00', '\x01'};
  return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", ihdr) + Chunk("IDAT", idat) +
         Chunk("IEND", "");
}

std::wstring WriteFile(const std::wstring& name, const std::string& bytes) {
  std::wstring path = testing::TempFolder(L"menuvo_picture_tests") + name;
  EXPECT_TRUE(win::WriteFileAtomic(path, bytes));
  return path;
}

TEST(Picture, PngRoundTripKeepsAlphaPremultiplied) {
  Bitmap32 bitmap(4, 3);
  bitmap.Fill(Premultiply(0x80FF0000u));  // half-transparent red
  bitmap.SetPixel(3, 2, Premultiply(0xFF00FF00u));
  std::wstring path = testing::TempFolder(L"menuvo_picture_tests") + L"roundtrip.png";
  ASSERT_TRUE(SavePng(bitmap, path));

  Picture loaded = Picture::FromFile(path);
  ASSERT_FALSE(loaded.Empty());
  EXPECT_EQ(loaded.Width(), 4);
  EXPECT_EQ(loaded.Height(), 3);
  EXPECT_TRUE(loaded.HasAlpha());
  uint32_t p = loaded.Bitmap().Pixel(0, 0);
  EXPECT_EQ(Alpha(p), 0x80);
  // Alpha 0x80 scales full red 0xFF down to about 0x80 once premultiplied, within rounding.
  EXPECT_NEAR(Red(p), 0x80, 1);  // premultiplied
  EXPECT_EQ(Green(p), 0);
  // Opaque pixels are the same premultiplied or not, so this one must come back exact.
  EXPECT_EQ(loaded.Bitmap().Pixel(3, 2), 0xFF00FF00u);
}

TEST(Picture, BadInputGivesEmptyPicture) {
  Bitmap32 bitmap(8, 8);
  bitmap.Fill(0xFF123456u);
  std::wstring good = testing::TempFolder(L"menuvo_picture_tests") + L"good.png";
  ASSERT_TRUE(SavePng(bitmap, good));
  std::string goodBytes = *win::ReadFileBytes(good);

  struct Case {
    const wchar_t* what;
    std::wstring path;
  } cases[] = {
      {L"missing", testing::TempFolder(L"menuvo_picture_tests") + L"nothing_here.png"},
      {L"zero-sized", WriteFile(L"empty.png", "")},
      {L"truncated", WriteFile(L"truncated.png", goodBytes.substr(0, goodBytes.size() / 2))},
      {L"header only", WriteFile(L"header.png", goodBytes.substr(0, 8))},
      {L"not a picture", WriteFile(L"text.png", "this is not a picture at all")},
      {L"20000 x 20000", WriteFile(L"huge.png", HugePngHeader(20000, 20000))},
      {L"a folder", testing::TempFolder(L"menuvo_picture_tests")},
  };
  for (const Case& c : cases) {
    Picture picture = Picture::FromFile(c.path);
    EXPECT_TRUE(picture.Empty()) << c.what;
    EXPECT_EQ(picture.Width(), 0) << c.what;
  }
  EXPECT_FALSE(Picture::FromFile(good).Empty());
}

TEST(Picture, CopiesOwnTheirPixels) {
  Picture a = testing::SolidPicture(2, 2, 0xFFFF0000u);
  Picture b = a;
  b.MutableBitmap().Fill(0xFF0000FFu);
  EXPECT_EQ(a.Bitmap().Pixel(0, 0), 0xFFFF0000u);
  EXPECT_FALSE(a.SameAs(b));
}

TEST(Canvas, PictureIsBlendedByItsAlpha) {
  Bitmap32 target(10, 10);
  target.Fill(0xFF0000FFu);  // opaque blue
  Picture halfRed = testing::SolidPicture(5, 5, 0x80FF0000u);
  {
    Canvas canvas(target.Dc());
    canvas.StretchDraw(RECT{0, 0, 10, 10}, halfRed);
  }
  uint32_t p = target.Pixel(5, 5);
  EXPECT_NEAR(Red(p), 128, 2);
  // Half-transparent red over opaque blue: red 255 at alpha 0x80 gives about 128, blue keeps 255 ×
  // (1 − 128/255), about 127, and the result stays opaque.
  EXPECT_NEAR(Blue(p), 127, 2);
  EXPECT_EQ(Alpha(p), 255);
}

}  // namespace
}  // namespace menuvo::ui
