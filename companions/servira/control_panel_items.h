#pragma once
// The Control Panel items of Windows 8 that the service stand-in hands to the start menu:
// display name, canonical name (for "control.exe /name") and icon reference.
#include <span>

namespace menuvo::companions {

struct ControlPanelEntry {
  const wchar_t* name;
  const wchar_t* canonicalName;
  const wchar_t* iconFile;  // under %SystemRoot%\System32
  int iconId;               // negative: resource id, as icon references write it
};

std::span<const ControlPanelEntry> ControlPanelEntries();
// The entry with that display name (case-insensitive), or null.
const ControlPanelEntry* FindControlPanelEntry(const wchar_t* name);

}  // namespace menuvo::companions
