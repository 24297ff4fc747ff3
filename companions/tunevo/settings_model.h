#pragma once
// The values the settings window shows, read leniently from Main.ini and written back
// without disturbing anything else: a wrong type, a number out of range or a missing key
// shows a sane value, and only what the user changed is written.
#include <optional>
#include <string>
#include <vector>

#include "companions/tunevo/ini_document.h"
#include "companions/tunevo/setting_table.h"

namespace menuvo::tunevo {

// One shown value: a number for every kind but the texts.
struct SettingValue {
  int number = 0;
  std::wstring text;
  bool operator==(const SettingValue&) const = default;
};

// What a stored text means on screen for this key.
SettingValue ReadLeniently(const SettingInfo& info, const std::optional<std::wstring>& stored);
// The table's default as shown.
SettingValue DefaultValue(const SettingInfo& info);
// The text written for a shown value.
std::wstring FormatValue(const SettingInfo& info, const SettingValue& value);
// Whether a stored hot-key value names a key (or is 0, no shortcut).
bool IsValidHotKey(int value);

class SettingsModel {
 public:
  // Every key of the table as the document holds it.
  explicit SettingsModel(const IniDocument& document);

  const SettingValue& Value(int index) const { return current_[size_t(index)]; }
  void SetValue(int index, SettingValue value) { current_[size_t(index)] = std::move(value); }
  // The value shown when the window opened (or last applied).
  const SettingValue& Loaded(int index) const { return loaded_[size_t(index)]; }
  bool Changed(int index) const { return current_[size_t(index)] != loaded_[size_t(index)]; }
  bool AnyChanged() const;
  // Sets every key of the page back to the table's default (not written until applied).
  void RestoreDefaults(Page page);
  // A stored value changed elsewhere (HotSidebar, by the start menu program): the shown and
  // loaded values both take it, so an untouched box stays untouched.
  void Reload(int index, const IniDocument& document);

  // Writes the changed values into the document (which should be the file as it is now, so
  // changes made by others meanwhile are kept); false when one was refused. Afterwards the
  // current values count as loaded.
  bool ApplyTo(IniDocument& document);

 private:
  std::vector<SettingValue> loaded_, current_;
};

// The index of another hot key of the table that already has this shortcut (not 0), or -1.
int HotKeyConflict(const SettingsModel& model, int index, int value);

}  // namespace menuvo::tunevo
