#pragma once
// The little a stand-in program needs around its job: its arguments, a window of a given
// class and caption, starting a program beside itself, and the message loop.
#include <windows.h>
#include <shtypes.h>

#include <optional>
#include <string>
#include <vector>

namespace menuvo::companions {

// Arguments after the program name.
std::vector<std::wstring> CommandArgs();
bool HasArg(const std::vector<std::wstring>& args, const wchar_t* name);
// The value after "--name", if present.
std::optional<std::wstring> ArgValue(const std::vector<std::wstring>& args, const wchar_t* name);
// The arguments joined by blanks, for the log.
std::wstring JoinArgs(const std::vector<std::wstring>& args);

// Registers the class (once) and creates the window. userData is stored for the procedure.
HWND CreateCompanionWindow(const wchar_t* className, const wchar_t* caption, WNDPROC proc,
                           DWORD style, DWORD exStyle, const RECT& bounds, HWND parent = nullptr);

// Starts a program from the folder of this executable, with arguments; false when it
// cannot be started. The program's own folder is its working folder.
bool StartBesideMe(const std::wstring& fileName, const std::wstring& arguments);

// The path of a known folder (or library file), or empty when the system has none.
std::wstring KnownFolderPath(const KNOWNFOLDERID& id);

// A top-level window of the class and caption, or nullptr.
HWND FindProtocolWindow(const wchar_t* className, const wchar_t* caption);

int RunMessageLoop();

// Answers WM_PAINT by filling what needs painting with one colour.
void PaintSolid(HWND window, COLORREF colour);

}  // namespace menuvo::companions
