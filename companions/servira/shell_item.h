#pragma once
// The shell's own views of one file, as a folder window offers them: its context menu and
// its properties sheet.
#include <windows.h>

#include <functional>
#include <string>

namespace menuvo::companions {

// Shows the file's properties sheet; false when the shell has none for it.
bool ShowItemProperties(HWND owner, const std::wstring& path);

// Shows the file's context menu at the point and carries out the chosen command, which may
// hold this thread for as long as it shows a window; chosen hears the command's verb (empty
// when the menu closed without one) before it is carried out. False when there is no menu.
bool ShowItemMenu(HWND owner, const std::wstring& path, POINT at,
                  const std::function<void(const std::wstring& verb)>& chosen);

}  // namespace menuvo::companions
