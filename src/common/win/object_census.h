#pragma once
// Live counts of the objects this program makes, for soak runs under Wine, where
// GetGuiResources answers 0 and another process's memory figures read 0. GDI objects, menus,
// icons, image lists and GDI+ images are counted as the executable's own imports create and
// destroy them (objects made inside system DLLs are not seen); windows are counted as they
// exist. Installed only when a test run asks for it.
#include <windows.h>

#include <string>

namespace menuvo::win {

struct ObjectCensus {
  long gdi = 0;          // brushes, fonts, DCs, bitmaps, regions, and DCs taken with GetDC
  long windows = 0;      // windows of this process, children and message-only ones included
  long menus = 0;
  long icons = 0;
  long imageLists = 0;
  long gdiplusImages = 0;
  SIZE_T privateBytes = 0;
};

// Redirects the executable's imports to the counting forwarders; false when none was found.
bool InstallObjectCensus();
ObjectCensus TakeObjectCensus();
// "gdi=12 windows=40 menus=3 icons=0 imagelists=7 gdiplus=2 private=123456"
std::wstring FormatObjectCensus(const ObjectCensus& census);

}  // namespace menuvo::win
