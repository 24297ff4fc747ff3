#include "companions/tunevo/setting_assignment.h"

namespace menuvo::companions {

std::optional<SettingAssignment> ParseSettingAssignment(std::wstring_view text) {
  const size_t equals = text.find(L'=');
  if (equals == std::wstring_view::npos) return std::nullopt;
  const std::wstring_view name = text.substr(0, equals);
  const size_t dot = name.find(L'.');
  if (dot == std::wstring_view::npos) return std::nullopt;
  SettingAssignment a{std::wstring(name.substr(0, dot)), std::wstring(name.substr(dot + 1)),
                      std::wstring(text.substr(equals + 1))};
  if (a.section.empty() || a.key.empty()) return std::nullopt;
  if (a.section.find_first_of(L"[]\r\n") != std::wstring::npos) return std::nullopt;
  if (a.key.find_first_of(L"[]\r\n") != std::wstring::npos || a.key.front() == L';') {
    return std::nullopt;
  }
  if (a.value.find_first_of(L"\r\n") != std::wstring::npos) return std::nullopt;
  return a;
}

}  // namespace menuvo::companions
