#pragma once
// "Section.Key=Value" as given to "Tunevo.exe --set".
#include <optional>
#include <string>
#include <string_view>

namespace menuvo::companions {

struct SettingAssignment {
  std::wstring section;
  std::wstring key;
  std::wstring value;
};

// Refuses an empty section or key, and any piece that could break the INI layout (line
// breaks, brackets in the section, '=' in the key).
std::optional<SettingAssignment> ParseSettingAssignment(std::wstring_view text);

}  // namespace menuvo::companions
