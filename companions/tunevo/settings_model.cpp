#include "companions/tunevo/settings_model.h"

#include <algorithm>

#include "common/text/text.h"

namespace menuvo::tunevo {

namespace {

bool IsChoice(const SettingInfo& info, int value) {
  return std::any_of(info.choices.begin(), info.choices.end(),
                     [&](const Choice& c) { return c.value == value; });
}

int RightItemShown(const SettingInfo& info, int value) {
  if (value == 0 || value == 1) return value;
  if (value == 2) return info.hasMenu ? 2 : 1;  // the menu draws a row without a menu as a link
  return info.defaultNumber;
}

}  // namespace

bool IsValidHotKey(int value) {
  if (value == 0) return true;
  return (value & ~0xE0FF) == 0 && (value & 0xFF) != 0;
}

SettingValue DefaultValue(const SettingInfo& info) {
  if (info.kind == ValueKind::StyleText) return {0, info.defaultText};
  return {info.defaultNumber, info.defaultText};
}

SettingValue ReadLeniently(const SettingInfo& info, const std::optional<std::wstring>& stored) {
  const SettingValue def = DefaultValue(info);
  if (!stored) return def;
  switch (info.kind) {
    case ValueKind::Text:
    case ValueKind::Picture:
      return {0, *stored};
    case ValueKind::Skin:
    case ValueKind::Language:
      // The file name of a folder entry: never a path that leads elsewhere.
      if (stored->empty() || stored->find_first_of(L"\\/:") != std::wstring::npos) return def;
      return {0, *stored};
    case ValueKind::StyleText:
      return {*stored == L"win8" ? 0 : 1, *stored};  // case matters, as the menu reads it
    default:
      break;
  }
  const auto parsed = text::ParseInt(*stored);
  if (!parsed) return def;
  const int n = *parsed;
  switch (info.kind) {
    case ValueKind::Bool: return {n != 0 ? 1 : 0, L""};
    case ValueKind::Choice: return {IsChoice(info, n) ? n : info.other, L""};
    case ValueKind::Number: return {std::clamp(n, info.min, info.max), L""};
    case ValueKind::Colour: return (n >= 0 && n <= 0xFFFFFF) ? SettingValue{n, L""} : def;
    case ValueKind::HotKey: return IsValidHotKey(n) ? SettingValue{n, L""} : def;
    case ValueKind::RightItem: return {RightItemShown(info, n), L""};
    default: return def;
  }
}

std::wstring FormatValue(const SettingInfo& info, const SettingValue& value) {
  switch (info.kind) {
    case ValueKind::Text:
    case ValueKind::Picture:
    case ValueKind::Skin:
    case ValueKind::Language:
      return value.text;
    case ValueKind::StyleText:
      // Another panel-mode text of the file stays as it was.
      if (value.number == 0) return L"win8";
      return value.text.empty() || value.text == L"win8" ? kPanelStyleText : value.text;
    case ValueKind::Bool:
      return value.number ? L"1" : L"0";
    default:
      return std::to_wstring(value.number);
  }
}

SettingsModel::SettingsModel(const IniDocument& document) {
  for (const SettingInfo& info : SettingTable())
    loaded_.push_back(ReadLeniently(info, document.Get(info.section, info.key)));
  current_ = loaded_;
}

bool SettingsModel::AnyChanged() const { return current_ != loaded_; }

void SettingsModel::RestoreDefaults(Page page) {
  const auto table = SettingTable();
  for (size_t i = 0; i < table.size(); ++i) {
    if (table[i].page != page) continue;
    SettingValue def = DefaultValue(table[i]);
    // The panel text of the file is not a default to lose when the style stays the same.
    if (table[i].kind == ValueKind::StyleText && def.number == current_[i].number) continue;
    current_[i] = std::move(def);
  }
}

void SettingsModel::Reload(int index, const IniDocument& document) {
  const SettingInfo& info = SettingTable()[size_t(index)];
  loaded_[size_t(index)] = current_[size_t(index)] =
      ReadLeniently(info, document.Get(info.section, info.key));
}

bool SettingsModel::ApplyTo(IniDocument& document) {
  const auto table = SettingTable();
  bool all = true;
  for (size_t i = 0; i < table.size(); ++i) {
    if (current_[i] == loaded_[i]) continue;
    if (document.Set(table[i].section, table[i].key, FormatValue(table[i], current_[i])))
      loaded_[i] = current_[i];
    else
      all = false;
  }
  return all;
}

int HotKeyConflict(const SettingsModel& model, int index, int value) {
  if (value == 0) return -1;
  const auto table = SettingTable();
  for (size_t i = 0; i < table.size(); ++i)
    if (int(i) != index && table[i].kind == ValueKind::HotKey && model.Value(int(i)).number == value)
      return int(i);
  return -1;
}

}  // namespace menuvo::tunevo
