#pragma once
// The reminder's settings, from "Festivo.ini" beside the program (section "Festivo"); every
// one has a built-in default, so the file is optional.
#include <string>
#include <vector>

namespace menuvo::reminder {

inline constexpr wchar_t kSettingsFileName[] = L"Festivo.ini";

struct CampaignLinks {
  std::wstring christmas, newYear;
};

struct ReminderSettings {
  // The statistics service's host: "stats.zorvik.com" or with a scheme and port.
  std::wstring statisticsHost;
  // The sections of the other products' reminders in the shared store.
  std::vector<std::wstring> otherSections;
  CampaignLinks links;
};

// The settings for one product (its application code chooses the campaign links). Links
// that are not web addresses fall back to their defaults.
ReminderSettings ReadReminderSettings(const std::wstring& settingsFile, const std::wstring& applicationCode);
CampaignLinks DefaultLinks(const std::wstring& applicationCode);

}  // namespace menuvo::reminder
