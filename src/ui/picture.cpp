/*
 * Decodes encoded images into premultiplied 32-bit bitmaps through GDI+, draws pictures with GDI,
 * and saves bitmaps as PNG. A Picture shares its bitmap between copies and copies it only on
 * write. Its alpha and opaque flags, set when decoding, let drawing choose between blending and a
 * plain copy. GDI+ is started once, on the first load or save.
 */
#include "ui/picture.h"

// clang-format off
#include <objidl.h>
#include <gdiplus.h>
// clang-format on
#include <shlwapi.h>

#include <cstring>
#include <mutex>

#include "common/win/com.h"
#include "common/win/files.h"
#include "common/win/trace.h"

namespace menuvo::ui {

namespace gp = Gdiplus::DllExports;

bool EnsureGdiplus() {
  static std::once_flag once;
  static bool ok = false;
  // Started once and left running: pictures may be decoded until the process ends.
  std::call_once(once, [] {
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    // The token is never used for shutdown, so GDI+ stays running.
    ok = Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
    if (!ok) Trace(L"GdiplusStartup Failed");
  });
  return ok;
}

Picture::Picture(Bitmap32 bitmap, bool hasAlpha, bool opaque)
    : bitmap_(bitmap.Empty() ? nullptr : std::make_shared<Bitmap32>(std::move(bitmap))),
      hasAlpha_(hasAlpha), opaque_(opaque) {}

const Bitmap32& Picture::Bitmap() const {
  static const Bitmap32 empty;
  return bitmap_ ? *bitmap_ : empty;
}

Bitmap32& Picture::MutableBitmap() {
  // The opaque flag is cleared because a plain copy would lose any transparency the caller adds.
  opaque_ = false;  // the caller may make pixels transparent
  if (!bitmap_)
    bitmap_ = std::make_shared<Bitmap32>();
  else if (bitmap_.use_count() > 1)
    bitmap_ = std::make_shared<Bitmap32>(*bitmap_);
  return *bitmap_;
}

namespace {

// Owner of a GDI+ bitmap.
struct GpBitmapOwner {
  Gdiplus::GpBitmap* bitmap = nullptr;
  ~GpBitmapOwner() {
    if (bitmap) gp::GdipDisposeImage(bitmap);
  }
};

bool AllOpaque(const Bitmap32& bitmap) {
  const uint32_t* p = bitmap.Pixels();
  const size_t count = size_t(bitmap.Width()) * size_t(bitmap.Height());
  for (size_t i = 0; i < count; ++i)
    if ((p[i] >> 24) != 0xFF) return false;
  return true;
}

Picture Decode(IStream* stream) {
  GpBitmapOwner source;
  if (gp::GdipCreateBitmapFromStream(stream, &source.bitmap) != Gdiplus::Ok || !source.bitmap)
    return {};
  UINT width = 0, height = 0;
  if (gp::GdipGetImageWidth(source.bitmap, &width) != Gdiplus::Ok ||
      gp::GdipGetImageHeight(source.bitmap, &height) != Gdiplus::Ok)
    return {};
  // Sizes of zero, above the bitmap's side limit, or above its pixel total are refused before any
  // memory is allocated.
  if (width == 0 || height == 0 || width > UINT(Bitmap32::kMaxSide) ||
      height > UINT(Bitmap32::kMaxSide) || int64_t(width) * height > Bitmap32::kMaxPixels) {
    Trace(L"Picture refused, size: ", width, L"x", height);
    return {};
  }
  Gdiplus::PixelFormat format = 0;
  gp::GdipGetImagePixelFormat(source.bitmap, &format);
  Bitmap32 target{static_cast<int>(width), static_cast<int>(height)};
  if (target.Empty()) return {};
  Gdiplus::BitmapData data{};
  data.Width = width;
  data.Height = height;
  data.Stride = int(width) * 4;
  data.PixelFormat = PixelFormat32bppPARGB;
  data.Scan0 = target.Pixels();
  Gdiplus::GpRect rect(0, 0, int(width), int(height));
  // With a user buffer, locking converts the pixels straight into the target's memory as
  // premultiplied ARGB, with a stride of four bytes per pixel.
  if (gp::GdipBitmapLockBits(source.bitmap, &rect,
                             Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf,
                             PixelFormat32bppPARGB, &data) != Gdiplus::Ok)
    return {};
  // Unlocking completes the read; a failed unlock discards the picture.
  bool unlocked = gp::GdipBitmapUnlockBits(source.bitmap, &data) == Gdiplus::Ok;
  if (!unlocked) return {};
  // Formats with alpha, or indexed ones that may carry a transparent entry, count as having alpha.
  // The pixel scan below can still mark them opaque.
  const bool hasAlpha = (format & PixelFormatAlpha) != 0 || (format & PixelFormatPAlpha) != 0 ||
                        (format & PixelFormatIndexed) != 0;
  const bool opaque = AllOpaque(target);
  return Picture(std::move(target), hasAlpha, opaque);
}

}  // namespace

Picture Picture::FromMemory(std::string_view bytes) {
  // The size limit keeps the length within the UINT given to SHCreateMemStream.
  if (bytes.empty() || bytes.size() > 0x7FFFFFFF || !EnsureGdiplus()) return {};
  win::ComPtr<IStream> stream = win::ComPtr<IStream>::Adopt(
      ::SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()), UINT(bytes.size())));
  if (!stream) return {};
  try {
    // A decoding exception yields an empty picture, never a thrown error.
    return Decode(stream.Get());
  } catch (...) {
    return {};
  }
}

Picture Picture::FromFile(const std::wstring& path) {
  // Files are read only up to 64 MiB; a larger or unreadable file gives an empty picture.
  auto bytes = win::ReadFileBytes(path, 64ull * 1024 * 1024);
  if (!bytes) return {};
  return FromMemory(*bytes);
}

Picture Picture::FromResource(HMODULE module, const wchar_t* name, const wchar_t* type) {
  HRSRC found = ::FindResourceW(module, name, type);
  if (!found) return {};
  HGLOBAL loaded = ::LoadResource(module, found);
  DWORD size = ::SizeofResource(module, found);
  const void* data = loaded ? ::LockResource(loaded) : nullptr;
  // An empty or unlockable resource gives an empty picture.
  if (!data || size == 0) return {};
  return FromMemory(std::string_view(static_cast<const char*>(data), size));
}

bool Picture::SameAs(const Picture& other) const {
  if (Width() != other.Width() || Height() != other.Height()) return false;
  // Two empty pictures are the same.
  if (Empty()) return true;
  ::GdiFlush();
  return std::memcmp(Bitmap().Pixels(), other.Bitmap().Pixels(), size_t(Width()) * Height() * 4) == 0;
}

void DrawPicturePart(HDC dc, const RECT& dst, const Picture& picture, const RECT& src,
                     BYTE constantAlpha) {
  int dw = dst.right - dst.left, dh = dst.bottom - dst.top;
  int sw = src.right - src.left, sh = src.bottom - src.top;
  // Empty pictures and empty or inverted rectangles draw nothing.
  if (picture.Empty() || dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  HDC source = picture.Bitmap().Dc();
  if (!source) return;
  // A picture whose every pixel is opaque is copied, not blended: blending a stretched
  // picture (a panel's plain piece over the whole panel) is many times slower.
  if ((picture.HasAlpha() && !picture.Opaque()) || constantAlpha != 255) {
    // AC_SRC_ALPHA blends with the pixels' own premultiplied alpha, scaled by constantAlpha.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, constantAlpha, AC_SRC_ALPHA};
    ::AlphaBlend(dc, dst.left, dst.top, dw, dh, source, src.left, src.top, sw, sh, blend);
  } else {
    // The stretch mode is set only for this copy and restored, so the caller's DC is left as it
    // was.
    int oldMode = ::SetStretchBltMode(dc, COLORONCOLOR);
    ::StretchBlt(dc, dst.left, dst.top, dw, dh, source, src.left, src.top, sw, sh, SRCCOPY);
    ::SetStretchBltMode(dc, oldMode);
  }
}

void DrawPicture(HDC dc, const RECT& dst, const Picture& picture, BYTE constantAlpha) {
  DrawPicturePart(dc, dst, picture, RECT{0, 0, picture.Width(), picture.Height()}, constantAlpha);
}

void DrawPictureAt(HDC dc, int x, int y, const Picture& picture, BYTE constantAlpha) {
  // The picture is drawn at its own size with its top-left corner at (x, y).
  DrawPicture(dc, RECT{x, y, x + picture.Width(), y + picture.Height()}, picture, constantAlpha);
}

namespace {
bool PngEncoder(CLSID* clsid) {
  UINT count = 0, size = 0;
  if (gp::GdipGetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0) return false;
  // The buffer holds the codec array together with the strings it points into, so it stays alive
  // while they are read.
  std::string buffer(size, '\0');
  auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
  if (gp::GdipGetImageEncoders(count, size, codecs) != Gdiplus::Ok) return false;
  for (UINT i = 0; i < count; ++i)
    if (codecs[i].MimeType && wcscmp(codecs[i].MimeType, L"image/png") == 0) {
      *clsid = codecs[i].Clsid;
      return true;
    }
  return false;
}
}  // namespace

bool SavePng(const Bitmap32& bitmap, const std::wstring& path) {
  if (bitmap.Empty() || !EnsureGdiplus()) return false;
  ::GdiFlush();
  GpBitmapOwner image;
  // Saved as straight ARGB so viewers show the same colours the screen shows.
  if (gp::GdipCreateBitmapFromScan0(bitmap.Width(), bitmap.Height(), bitmap.Width() * 4,
                                    PixelFormat32bppPARGB,
                                    reinterpret_cast<BYTE*>(const_cast<uint32_t*>(bitmap.Pixels())),
                                    &image.bitmap) != Gdiplus::Ok)
    return false;
  CLSID clsid;
  // Without a PNG encoder nothing is written and false is returned.
  if (!PngEncoder(&clsid)) return false;
  return gp::GdipSaveImageToFile(image.bitmap, path.c_str(), &clsid, nullptr) == Gdiplus::Ok;
}

}  // namespace menuvo::ui
