/*
 * Wraps a Win32 image list handle that is either created here or borrowed. The shared flag decides
 * whether Free destroys it. Reset and the Assign methods always free the previous list first, so
 * one ImageList holds a single handle at a time. Add scales bitmaps to the list's cell size before
 * adding them.
 */
#include "ui/image_list.h"

#include <objbase.h>
#include <shellapi.h>
#include <initguid.h>
#include <commoncontrols.h>

#include "common/win/trace.h"
#include "ui/picture.h"

namespace menuvo::ui {

ImageList::ImageList(Component* owner, int width, int height) : Component(owner) {
  Reset(width, height);
}

ImageList::~ImageList() { Free(); }

void ImageList::Free() {
  // A shared list belongs to someone else, so only the handle is dropped.
  if (handle_ && !shared_) ImageList_Destroy(handle_);
  handle_ = nullptr;
  shared_ = false;
}

void ImageList::Reset(int width, int height) {
  Free();
  width_ = width;
  height_ = height;
  // The list is 32-bit so per-pixel alpha survives; it starts with room for 4 images and grows by
  // 4.
  handle_ = ImageList_Create(width, height, ILC_COLOR32, 4, 4);
}

void ImageList::AssignShared(HIMAGELIST list) {
  Free();
  handle_ = list;
  shared_ = true;
  // A borrowed list keeps its own cell size, and Add scales to that size.
  if (list) ImageList_GetIconSize(list, &width_, &height_);
}

bool ImageList::AssignSystem(SystemImageSize size) {
  // Any value past ExtraLarge maps to the jumbo list.
  int which = size == SystemImageSize::Small ? SHIL_SMALL
              : size == SystemImageSize::Large ? SHIL_LARGE
              : size == SystemImageSize::ExtraLarge ? SHIL_EXTRALARGE
                                                    : SHIL_JUMBO;
  IImageList* list = nullptr;
  if (FAILED(::SHGetImageList(which, IID_IImageList, reinterpret_cast<void**>(&list))) || !list) {
    Trace(L"SHGetImageList Failed:", which);
    return false;
  }
  // The system list lives for the process; the reference is not needed to keep it.
  AssignShared(reinterpret_cast<HIMAGELIST>(list));
  list->Release();
  return true;
}

int ImageList::Count() const { return handle_ ? ImageList_GetImageCount(handle_) : 0; }

int ImageList::Add(const Bitmap32& bitmap) {
  if (!handle_ || bitmap.Empty()) return -1;
  // The source is drawn into a bitmap of the cell size, which scales it when the sizes differ,
  // e.g. a 32x32 bitmap into a 16x16 list.
  Bitmap32 sized(width_, height_);
  if (sized.Empty()) return -1;
  // The source is wrapped as a picture with alpha, so DrawPicture blends it.
  Picture source(bitmap, true);
  DrawPicture(sized.Dc(), RECT{0, 0, width_, height_}, source);
  ::GdiFlush();
  // A copy for the list: a bitmap selected into a DC cannot be added.
  Bitmap32 detached(sized);
  HBITMAP handle = detached.Handle();
  return ImageList_Add(handle_, handle, nullptr);
}

int ImageList::AddIcon(HICON icon) {
  if (!handle_ || !icon) return -1;
  // Index -1 makes ReplaceIcon append the icon; it returns the new index or -1.
  return ImageList_ReplaceIcon(handle_, -1, icon);
}

void ImageList::Clear() {
  // A shared list is never emptied.
  if (handle_ && !shared_) ImageList_RemoveAll(handle_);
}

void ImageList::Draw(HDC dc, int index, int x, int y, UINT style) const {
  // An out-of-range index draws nothing.
  if (!handle_ || index < 0 || index >= Count()) return;
  ImageList_Draw(handle_, index, dc, x, y, style);
}

}  // namespace menuvo::ui
