#pragma once
// Misuse of the list's programming interface raises ListViewError with a text that begins
// "LV\"; the windowed control catches it before it could cross a window procedure.
#include <stdexcept>
#include <string>

namespace menuvo::controls {

inline constexpr wchar_t kErrEndUpdateOverflow[] = L"LV\\EndUpdate\\: EndUpdate Overflow call! ";
inline constexpr wchar_t kErrShowGroupNotSame[] = L"LV\\ShowGroup\\: not same";
inline constexpr wchar_t kErrEditSubItems[] = L"LV\\Edit\\: You Must set SubItems.Count = ColumnCount-1";
inline constexpr wchar_t kErrComboSubItems[] = L"LV\\CBox\\: You Must set SubItems.Count = ColumnCount-1";
// Debug traces (not errors).
inline constexpr wchar_t kTracePrepareMismatch[] = L"LV\\EndUpdate\\: PrepareCount <> RealCount : ";
inline constexpr wchar_t kTraceShowGroupMove[] = L"LV\\ShowGroup\\!MoveIndex: ";

class ListViewError : public std::runtime_error {
 public:
  explicit ListViewError(std::wstring text)
      : std::runtime_error(Narrow(text)), text_(std::move(text)) {}
  const std::wstring& Text() const { return text_; }

 private:
  // The texts are ASCII; what() carries them for generic handlers.
  static std::string Narrow(const std::wstring& w) {
    std::string s;
    s.reserve(w.size());
    for (wchar_t c : w) s.push_back(c < 128 ? static_cast<char>(c) : '?');
    return s;
  }
  std::wstring text_;
};

}  // namespace menuvo::controls
