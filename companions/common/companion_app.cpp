#include "companions/common/companion_app.h"

#include <shellapi.h>
#include <shlobj.h>

#include "common/win/files.h"
#include "common/win/handles.h"

namespace menuvo::companions {

std::vector<std::wstring> CommandArgs() {
  int count = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::wstring> args;
  for (int i = 1; argv && i < count; ++i) args.emplace_back(argv[i]);
  if (argv) LocalFree(argv);
  return args;
}

bool HasArg(const std::vector<std::wstring>& args, const wchar_t* name) {
  for (const auto& a : args)
    if (a == name) return true;
  return false;
}

std::optional<std::wstring> ArgValue(const std::vector<std::wstring>& args, const wchar_t* name) {
  for (size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == name) return args[i + 1];
  return std::nullopt;
}

std::wstring JoinArgs(const std::vector<std::wstring>& args) {
  std::wstring joined;
  for (const auto& a : args) {
    if (!joined.empty()) joined += L' ';
    joined += a;
  }
  return joined;
}

HWND CreateCompanionWindow(const wchar_t* className, const wchar_t* caption, WNDPROC proc,
                           DWORD style, DWORD exStyle, const RECT& bounds, HWND parent) {
  // A class of this module, registered even where a system class has the same name (the
  // band must be ours, not the common control that comctl32 may have registered).
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = className;
  if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return nullptr;
  return CreateWindowExW(exStyle, className, caption, style, bounds.left, bounds.top,
                         bounds.right - bounds.left, bounds.bottom - bounds.top, parent, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

bool StartBesideMe(const std::wstring& fileName, const std::wstring& arguments) {
  const std::wstring folder = win::ExeFolder();
  const std::wstring path = folder + fileName;
  std::wstring command = L"\"" + path + L"\"";
  if (!arguments.empty()) command += L" " + arguments;
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(path.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.c_str(), &si, &pi)) {
    return false;
  }
  win::UniqueHandle process(pi.hProcess), thread(pi.hThread);
  return true;
}

std::wstring KnownFolderPath(const KNOWNFOLDERID& id) {
  wchar_t* path = nullptr;
  std::wstring result;
  if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &path))) result = path;
  CoTaskMemFree(path);
  return result;
}

HWND FindProtocolWindow(const wchar_t* className, const wchar_t* caption) {
  return FindWindowW(className, caption);
}

int RunMessageLoop() {
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return int(msg.wParam);
}

void PaintSolid(HWND window, COLORREF colour) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  win::UniqueBrush brush(CreateSolidBrush(colour));
  FillRect(dc, &ps.rcPaint, brush.Get());
  EndPaint(window, &ps);
}

}  // namespace menuvo::companions
