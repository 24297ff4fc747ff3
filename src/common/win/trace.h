#pragma once
// Debug traces: a fixed text followed by details, to the debugger output. When the
// environment variable MENUVO_TRACE_FILE names a file, each trace is also appended to it
// (tests use this to see what the code reported); users get no log file.
#include <string>
#include <string_view>

namespace menuvo::win {

void TraceLine(std::wstring_view line);

inline std::wstring TracePiece(std::wstring_view text) { return std::wstring(text); }
inline std::wstring TracePiece(const wchar_t* text) { return text ? text : L""; }
inline std::wstring TracePiece(const std::wstring& text) { return text; }
template <typename Number>
std::wstring TracePiece(Number value) requires std::is_arithmetic_v<Number> {
  return std::to_wstring(value);
}

// Trace(L"TIdx Error:", code, L" ", path) writes "TIdx Error:5 C:\x".
template <typename... Details>
void Trace(std::wstring_view text, const Details&... details) {
  std::wstring line(text);
  ((line += TracePiece(details)), ...);
  TraceLine(line);
}

}  // namespace menuvo::win

namespace menuvo {
using win::Trace;
}
