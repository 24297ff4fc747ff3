/*
 * Holds the fixed table of Control Panel items the search indexes, plus two mappings around it.
 * ControlPanelCommand turns an entry into the command line registered for it. BuildItemList and
 * FindItem turn a CLSID from the shell's task list back into an entry number. The table is built
 * once, on first call, as a function-local static, and each entry's number equals its index, 0 to
 * 47.
 */
#include "control_panel_items.h"

#include "common/text/text.h"

namespace menuvo::indexer {
namespace {

// Entry numbers whose command differs from the control.exe default.
constexpr int kRegisteredOnlyInItemList = 7;  // Desktop Gadgets: no entry of its own
constexpr int kFileHistory = 45;
constexpr int kSixteenBitSupport = 47;

}  // namespace

const std::vector<ControlPanelItem>& ControlPanelItems() {
  // A function-local static is initialized once even with concurrent first calls and lives until
  // the program ends, so the returned reference and the string pointers in the entries stay valid.
  // Entries may share a CLSID or canonical name; entries 12 and 34 share both yet keep their own
  // numbers and language keys.
  static const std::vector<ControlPanelItem> items = {
      {0, L"Microsoft.PowerOptions", L"Search_Power_Options", L"Power Options", L"{025A5937-A6BE-4686-A844-36FE4BEC8B6D}"},
      {1, L"Microsoft.NotificationAreaIcons", L"Search_Notification_Area_Icons", L"Notification Area Icons", L"{05D7B0F4-2121-4EFF-BF6B-ED3F69B894D9}"},
      {2, L"Microsoft.TaskbarAndStartMenu", L"Search_Taskbar", L"Taskbar", L"{0DF44EAA-FF21-4412-828E-260A8728E7F1}"},
      {3, L"Microsoft.CredentialManager", L"Search_Credential_Manager", L"Credential Manager", L"{60632754-C523-4B62-B45C-4172DA012619}"},
      {4, L"Microsoft.DefaultPrograms", L"Search_Default_Programs", L"Default Programs", L"{17CD9488-1228-4B2F-88CE-4298E93E0966}"},
      {5, L"Microsoft.RemoteAppAndDesktopConnections", L"Search_RemoteApp_and_Desktop_Connections", L"RemoteApp and Desktop Connections", L"{241D7C96-F8BF-4F85-B01F-E2B043341A4B}"},
      {6, L"Microsoft.WindowsUpdate", L"Search_Windows_Update", L"Windows Update", L"{36EEF7DB-88AD-4E81-AD49-0E313F0C35F8}"},
      {7, L"Microsoft.DesktopGadgets", L"Search_Desktop_Gadgets", L"Desktop Gadgets", L"{37EFD44D-EF8D-41B1-940D-96973A50E9E0}"},
      {8, L"Microsoft.WindowsFirewall", L"Search_Windows_Firewall", L"Windows Firewall", L"{4026492F-2F69-46B8-B9BF-5654FC07E423}"},
      {9, L"Microsoft.PhoneAndModem", L"Search_Phone_and_Modem", L"Phone and Modem", L"{40419485-C444-4567-851A-2DD7BFA1684D}"},
      {10, L"Microsoft.SpeechRecognition", L"Search_Speech_Recognition", L"Speech Recognition", L"{58E3C745-D971-4081-9034-86E34B30836A}"},
      {11, L"Microsoft.UserAccounts", L"Search_User_Accounts", L"User Accounts", L"{60632754-C523-4B62-B45C-4172DA012619}"},
      {12, L" Microsoft.RegionAndLanguage", L"Search_Region", L"Region", L"{62D8ED13-C9D0-4CE8-A914-47DD628FB1B0}"},
      {13, L" Microsoft.HomeGroup", L"Search_HomeGroup", L"HomeGroup", L"{67CA7650-96E6-4FDD-BB43-A8E774F73A57}"},
      {14, L" Microsoft.Mouse", L"Search_Mouse", L"Mouse", L"{6C8EEC18-8D75-41B2-A177-8831D59D2D50}"},
      {15, L"Microsoft.FolderOptions", L"Search_Folder_Options", L"Folder Options", L"{6DFD7C5C-2451-11D3-A299-00C04F8EF6AF}"},
      {16, L" Microsoft.Keyboard", L"Search_Keyboard", L"Keyboard", L"{725BE8F7-668E-4C7B-8F90-46BDB0936430}"},
      {17, L" Microsoft.DeviceManager", L"Search_Device_Manager", L"Device Manager", L"{74246BFC-4C96-11D0-ABEF-0020AF6B0B7A}"},
      {18, L" Microsoft.PerformanceInformationAndTools", L"Search_Performance_Information_and_Tools", L"Performance Information and Tools", L"{78F3955E-3B90-4184-BD14-5397C15F1EFC}"},
      {19, L" Microsoft.ProgramsAndFeatures", L"Search_Programs_and_Features", L"Programs and Features", L"{7B81BE6A-CE2B-4676-A29E-EB907A5126C5}"},
      {20, L" Microsoft.TabletPCSettings", L"Search_Tablet_PC_Settings", L"Tablet PC Settings", L"{80F3F1D5-FECA-45F3-BC32-752C152E456E}"},
      {21, L" Microsoft.IndexingOptions", L"Search_Indexing_Options", L"Indexing Options", L"{87D66A43-7B11-4A28-9811-C86EE395ACF7}"},
      {22, L" Microsoft.NetworkAndSharingCenter", L"Search_Network_and_Sharing_Center", L"Network and Sharing Center", L"{8E908FC9-BECC-40F6-915B-F4CA0E70D03D}"},
      {23, L" Microsoft.ParentalControls", L"Search_Parental_Controls", L"Parental Controls", L"{96AE8D84-A250-4520-95A5-A47A7E3C548B}"},
      {24, L" Microsoft.AutoPlay", L"Search_AutoPlay", L"AutoPlay", L"{9C60DE1E-E5FC-40F4-A487-460851A8D915}"},
      {25, L" Microsoft.SyncCenter", L"Search_Sync_Center", L"Sync Center", L"{9C73F5E5-7AE7-4E32-A8E8-8D23B85255BF}"},
      {26, L" Microsoft.Recovery", L"Search_Recovery", L"Recovery", L"{9FE63AFD-59CF-4419-9775-ABCC3849F861}"},
      {27, L" Microsoft.InternetOptions", L"Search_Internet_Options", L"Internet Options", L"{87D66A43-7B11-4A28-9811-C86EE395ACF7}"},
      {28, L" Microsoft.DevicesAndPrinters", L"Search_Devices_and_Printers", L"Devices and Printers", L"{A8A91A66-3A7D-4424-8D24-04E180695C7A}"},
      {29, L" Microsoft.ColorManagement", L"Search_Color_Management", L"Color Management", L"{B2C761C6-29BC-4f19-9251-E6195265BAF1}"},
      {30, L" Microsoft.BackupAndRestore", L"Search_Restore_Windows7_Backups", L"Restore Windows 7 Backups", L"{B98A2BEA-7D42-4558-8BD1-832F41BAC6FD}"},
      {31, L" Microsoft.System", L"Search_System", L"System", L"{BB06C0E4-D293-4F75-8A90-CB05B6477EEE}"},
      {32, L" Microsoft.ActionCenter", L"Search_Action_Center", L"Action Center", L"{BB64F8A7-BEE7-4E1A-AB8D-7D8273F7FDB6}"},
      {33, L" Microsoft.Fonts", L"Search_Fonts", L"Fonts", L"{BD84B380-8CA2-1069-AB1D-08000948F534}"},
      {34, L" Microsoft.RegionAndLanguage", L"Search_Language", L"Language", L"{62D8ED13-C9D0-4CE8-A914-47DD628FB1B0}"},
      {35, L" Microsoft.Display", L"Search_Display", L"Display", L"{C555438B-3C23-4769-A71F-B6D3D9B6053A}"},
      {36, L" Microsoft.Troubleshooting", L"Search_Troubleshooting", L"Troubleshooting", L"{C58C4893-3BE0-4B45-ABB5-A63E4B8C8651}"},
      {37, L" Microsoft.AdministrativeTools", L"Search_Administrative_Tools", L"Administrative Tools", L"{D20EA4E1-3957-11d2-A40B-0C5020524153}"},
      {38, L" Microsoft.WindowsDefender", L"Search_Windows_Defender", L"Windows Defender", L"{D8559EB9-20C0-410E-BEDA-7ED416AECC2A}"},
      {39, L" Microsoft.EaseOfAccessCenter", L"Search_Ease_of_Access_Center", L"Ease of Access Center", L"{D555645E-D4F8-4C29-A827-D93C859C4F2A}"},
      {40, L" Microsoft.BitLockerDriveEncryption", L"Search_BitLocker_Drive_Encryption", L"BitLocker Drive Encryption", L"{D9EF8727-CAC2-4E60-809E-86F80A666C91}"},
      {41, L" Microsoft.DateAndTime", L"Search_Date_and_Time", L"Date and Time", L"{E2E7934B-DCE5-43C4-9576-7FE4F75E7480}"},
      {42, L" Microsoft.LocationAndOtherSensors", L"Search_Location_Settings", L"Location Settings", L"{E9950154-C418-419E-A90A-20C5287AE24B}"},
      {43, L" Microsoft.Personalization", L"Search_Personalization", L"Personalization", L"{ED834ED6-4B5A-4BFE-8F11-A626DCB6A921}"},
      {44, L" Microsoft.Sound", L"Search_Sound", L"Sound", L"{F2DDFC82-8F12-4CDD-B7DC-D4FE1425AA4D}"},
      {45, L"FileHistory.exe", L"Search_File_History", L"File History", L"{F2DDFC82-8F12-4CDD-B7DC-D4FE1425AA4D}"},
      {46, L" Microsoft.PenAndTouch", L"Search_Pen_and_Touch", L"Pen and Touch", L"{F82DF8F7-8B9F-442E-A48C-818EA735FF9B}"},
      {47, L" ntvdmcpl.cpl", L"Search_16-Bit_Application_Support", L"16-Bit Application Support", L""},
  };
  return items;
}

// The entry's number alone picks the form, and systemFolder is joined directly. Entry 0 gives
// systemFolder followed by "control.exe /name Microsoft.PowerOptions".
std::wstring ControlPanelCommand(const ControlPanelItem& item, const std::wstring& systemFolder) {
  switch (item.number) {
    // Desktop Gadgets gets no command, yet still reaches the item list through its CLSID.
    case kRegisteredOnlyInItemList: return {};
    // File History runs its own program from the system folder and ignores the canonical name.
    case kFileHistory: return systemFolder + L"FileHistory.exe";
    // 16-bit support has no system folder prefix and gets its canonical name, leading blank
    // included, after the applet name.
    case kSixteenBitSupport: return std::wstring(L"ntvdmcpl.cpl ") + item.canonicalName;
    // Every other entry opens control.exe by canonical name; names stored with a leading blank are
    // appended with that blank.
    default: return systemFolder + L"control.exe /name " + item.canonicalName;
  }
}

std::vector<ItemListEntry> BuildItemList() {
  std::vector<ItemListEntry> list;
  for (const ControlPanelItem& item : ControlPanelItems())
    if (item.clsid[0]) list.push_back({item.clsid, item.number});
  return list;
}

int FindItem(const std::vector<ItemListEntry>& list, const std::wstring& clsid) {
  // Linear, case-insensitive search. Where several entries share a CLSID the lowest number wins,
  // e.g. the CLSID of entries 3 and 11 returns 3.
  for (const ItemListEntry& e : list)
    if (text::EqualsNoCase(e.clsid, clsid)) return e.number;
  // -1 also comes back for an empty list.
  return -1;
}

}  // namespace menuvo::indexer
