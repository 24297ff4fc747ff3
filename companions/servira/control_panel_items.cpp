/*
 * Holds a fixed table of Control Panel items and looks one up by display name. Each entry has a
 * display name, a canonical name, an icon file and a negative icon resource id.
 * ControlPanelEntries exposes the whole table in order. FindControlPanelEntry returns a pointer
 * into the same table, so both results stay valid for the program's life.
 */
#include "companions/servira/control_panel_items.h"

#include "common/text/text.h"

namespace menuvo::companions {
namespace {

// Table order is the order in which the service window loads icons and sends records, so its i-th
// icon belongs to the i-th entry. The display names are distinct, so a lookup by name finds at
// most one entry.
constexpr ControlPanelEntry kEntries[] = {
    {L"Action Center", L"Microsoft.ActionCenter", L"ActionCenter.dll", -1},
    {L"Administrative Tools", L"Microsoft.AdministrativeTools", L"imageres.dll", -114},
    {L"AutoPlay", L"Microsoft.AutoPlay", L"autoplay.dll", -1},
    {L"Date and Time", L"Microsoft.DateAndTime", L"timedate.cpl", -51},
    {L"Default Programs", L"Microsoft.DefaultPrograms", L"sud.dll", -1},
    {L"Device Manager", L"Microsoft.DeviceManager", L"devmgr.dll", -201},
    {L"Devices and Printers", L"Microsoft.DevicesAndPrinters", L"DeviceCenter.dll", -1},
    {L"Display", L"Microsoft.Display", L"display.dll", -1},
    {L"Ease of Access Center", L"Microsoft.EaseOfAccessCenter", L"accessibilitycpl.dll", -326},
    {L"File History", L"Microsoft.FileHistory", L"fhcpl.dll", -301},
    {L"Folder Options", L"Microsoft.FolderOptions", L"shell32.dll", -210},
    {L"Fonts", L"Microsoft.Fonts", L"shell32.dll", -39},
    {L"Internet Options", L"Microsoft.InternetOptions", L"inetcpl.cpl", -4487},
    {L"Keyboard", L"Microsoft.Keyboard", L"main.cpl", -200},
    {L"Mouse", L"Microsoft.Mouse", L"main.cpl", -100},
    {L"Network and Sharing Center", L"Microsoft.NetworkAndSharingCenter", L"netcenter.dll", -1},
    {L"Personalization", L"Microsoft.Personalization", L"themecpl.dll", -1},
    {L"Power Options", L"Microsoft.PowerOptions", L"powercpl.dll", -1},
    {L"Programs and Features", L"Microsoft.ProgramsAndFeatures", L"appwiz.cpl", -1500},
    {L"Region", L"Microsoft.RegionAndLanguage", L"intl.cpl", -200},
    {L"Sound", L"Microsoft.Sound", L"mmsys.cpl", -3004},
    {L"System", L"Microsoft.System", L"systemcpl.dll", -1},
    {L"Taskbar", L"Microsoft.Taskbar", L"shell32.dll", -40},
    {L"Troubleshooting", L"Microsoft.Troubleshooting", L"DiagCpl.dll", -1},
    {L"User Accounts", L"Microsoft.UserAccounts", L"usercpl.dll", -1},
    {L"Windows Firewall", L"Microsoft.WindowsFirewall", L"FirewallControlPanel.dll", -1},
    {L"Windows Update", L"Microsoft.WindowsUpdate", L"wucltux.dll", -1},
};

}  // namespace

// The span views the static array directly; nothing is copied.
std::span<const ControlPanelEntry> ControlPanelEntries() { return kEntries; }

// A linear, case-insensitive search on the display name only. "mouse" finds the Mouse entry, while
// "Microsoft.Mouse" finds nothing. A null name yields null.
const ControlPanelEntry* FindControlPanelEntry(const wchar_t* name) {
  if (!name) return nullptr;
  for (const auto& entry : kEntries) {
    if (text::EqualsNoCase(entry.name, name)) return &entry;
  }
  return nullptr;
}

}  // namespace menuvo::companions
