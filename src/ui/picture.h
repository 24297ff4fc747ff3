#pragma once
// Pictures: PNG (with alpha), JPEG, GIF or BMP decoded through GDI+ into a premultiplied
// 32-bit bitmap. A Picture is a value: a copy behaves as a copy of the pixels, so a property
// that is set from a picture never sees later changes of the caller's object. Copies share
// the pixels until one of them is changed (MutableBitmap), so switching pictures (hover
// states, multi-state pictures) copies no bitmap. Anything that cannot be decoded, including
// missing, truncated and absurdly large files, gives an empty picture.
#include <windows.h>

#include <memory>
#include <string>
#include <string_view>

#include "ui/bitmap32.h"

namespace menuvo::ui {

class Picture {
 public:
  Picture() = default;
  // opaque: the caller knows every pixel is opaque (see Opaque()).
  explicit Picture(Bitmap32 bitmap, bool hasAlpha = true, bool opaque = false);

  static Picture FromFile(const std::wstring& path);
  static Picture FromMemory(std::string_view bytes);
  // A resource of the module (type RCDATA unless given), e.g. a PNG linked into the exe.
  static Picture FromResource(HMODULE module, const wchar_t* name,
                              const wchar_t* type = MAKEINTRESOURCEW(10));

  bool Empty() const { return Bitmap().Empty(); }
  int Width() const { return Bitmap().Width(); }
  int Height() const { return Bitmap().Height(); }
  // False for pictures whose source had no alpha channel (JPEG, 24-bit PNG): plain copies.
  bool HasAlpha() const { return hasAlpha_; }
  // True when every pixel, as decoded, is opaque (alpha channel or not): drawn by copying.
  bool Opaque() const { return opaque_; }
  const Bitmap32& Bitmap() const;
  // The pixels of this picture alone: shared ones are copied first.
  Bitmap32& MutableBitmap();
  void Clear() { *this = Picture(); }
  // Same size and pixels.
  bool SameAs(const Picture& other) const;

 private:
  std::shared_ptr<Bitmap32> bitmap_;  // null: empty
  bool hasAlpha_ = true;
  bool opaque_ = false;
};

// Draws src (a part of the picture, in picture pixels) stretched into dst, blending by
// the picture's alpha (times constantAlpha/255) when it has one, copying it plainly when not.
void DrawPicturePart(HDC dc, const RECT& dst, const Picture& picture, const RECT& src,
                     BYTE constantAlpha = 255);
// The whole picture stretched into dst.
void DrawPicture(HDC dc, const RECT& dst, const Picture& picture, BYTE constantAlpha = 255);
// The whole picture at its own size at (x, y).
void DrawPictureAt(HDC dc, int x, int y, const Picture& picture, BYTE constantAlpha = 255);

// Saves a bitmap as a PNG file (screenshots, test output). False on failure.
bool SavePng(const Bitmap32& bitmap, const std::wstring& path);

// Starts GDI+ for the process on first use; true when it is available.
bool EnsureGdiplus();

}  // namespace menuvo::ui
