/*
 * Reads one product's reminder settings from the ini file, giving each setting its built-in
 * default when the key is missing. The statistics host is only trimmed here, the list of other
 * products' sections is split on commas, and the two campaign links are read under keys that end
 * in the application code. A link that is empty or not an http or https address falls back to its
 * default.
 */
#include "reminder/reminder_settings.h"

#include "common/ini/ini_file.h"
#include "common/text/text.h"
#include "reminder/reminder_rules.h"

namespace menuvo::reminder {

namespace {

constexpr wchar_t kSection[] = L"Festivo";
constexpr wchar_t kStatisticsHost[] = L"StatisticsHost";
constexpr wchar_t kOtherSections[] = L"OtherSections";
constexpr wchar_t kChristmasLink[] = L"ChristmasLink_";  // + application code
constexpr wchar_t kNewYearLink[] = L"NewYearLink_";
constexpr wchar_t kDefaultHost[] = L"https://stats.zorvik.com";
constexpr wchar_t kDefaultOtherSections[] = L"Qelv5,Qelv6,Qelv8";
constexpr wchar_t kCampaignSite[] = L"https://www.zorvik.com/campaign/";

// Traces "Qelv5, ,Qelv6," to {"Qelv5", "Qelv6"}: blank items are dropped and an empty text gives
// no items. The loop runs while at <= size so the item after the last comma is read; at reaches
// size + 1 and stops.
std::vector<std::wstring> SplitList(const std::wstring& list) {
  std::vector<std::wstring> items;
  size_t at = 0;
  while (at <= list.size()) {
    size_t comma = list.find(L',', at);
    if (comma == std::wstring::npos) comma = list.size();
    std::wstring item = text::Trim(std::wstring_view(list).substr(at, comma - at));
    if (!item.empty()) items.push_back(std::move(item));
    at = comma + 1;
  }
  return items;
}

std::wstring WebLinkOr(std::wstring link, const std::wstring& fallback) {
  link = text::Trim(link);
  return IsWebLink(link) ? link : fallback;
}

}  // namespace

CampaignLinks DefaultLinks(const std::wstring& applicationCode) {
  // The links are the campaign site followed by the application code and then "/christmas" or
  // "/newyear".
  const std::wstring base = kCampaignSite + applicationCode;
  return {base + L"/christmas", base + L"/newyear"};
}

ReminderSettings ReadReminderSettings(const std::wstring& settingsFile, const std::wstring& applicationCode) {
  const ini::TIniFile file(settingsFile);
  ReminderSettings settings;
  settings.statisticsHost = text::Trim(file.ReadString(kSection, kStatisticsHost, kDefaultHost));
  settings.otherSections = SplitList(file.ReadString(kSection, kOtherSections, kDefaultOtherSections));
  const CampaignLinks defaults = DefaultLinks(applicationCode);
  // The key is "ChristmasLink_" plus the code, as "ChristmasLink_mw". The default is both the ini
  // default and the fallback, so a present but blank or non-web value also ends at the default.
  settings.links.christmas =
      WebLinkOr(file.ReadString(kSection, kChristmasLink + applicationCode, defaults.christmas), defaults.christmas);
  settings.links.newYear =
      WebLinkOr(file.ReadString(kSection, kNewYearLink + applicationCode, defaults.newYear), defaults.newYear);
  return settings;
}

}  // namespace menuvo::reminder
