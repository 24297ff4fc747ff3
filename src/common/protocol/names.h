#pragma once
// Every name that crosses between the programs and their companions: endpoints and their
// texts, window identities, program files and their arguments. Windows of other programs
// are looked up by these before each use.
#include <cstdint>

namespace menuvo::protocol {

// Endpoints (Pellum).
inline constexpr wchar_t kKelvraWin[] = L"Kelvra_Win";
inline constexpr wchar_t kKelvraWinEnableName[] = L"KelvraWinEnable_Name";
inline constexpr wchar_t kSearchHookWin[] = L"Search_Hook_Win";
inline constexpr wchar_t kIndexHookWin[] = L"Index_Hook_Win";

// Texts sent to "Kelvra_Win". Those ending in a comma are followed by a session number.
inline constexpr wchar_t kTextRestartMenuvo[] = L"RestartMenuvo,";
inline constexpr wchar_t kTextKill[] = L"Kill";
inline constexpr wchar_t kTextKillSession[] = L"Kill,";
inline constexpr wchar_t kTextStartSession[] = L"Start,";
inline constexpr wchar_t kTextSearch[] = L"Search";
// Texts sent to "KelvraWinEnable_Name" (spelled so).
inline constexpr wchar_t kTextDisEnable[] = L"DisEnable";
inline constexpr wchar_t kTextEnable[] = L"Enable";
// The index handshake.
inline constexpr wchar_t kTextNtfsEnd[] = L"NTFSEND";
inline constexpr wchar_t kReplyYes[] = L"yes";
inline constexpr wchar_t kTextExit[] = L"Exit";

// Window identities.
inline constexpr wchar_t kStartButtonClass[] = L"TfrmStartMenu";
inline constexpr wchar_t kStartButtonCaption[] = L"Zorvik_StartMenu_Button";
inline constexpr wchar_t kMenuWindowClass[] = L"TQelStartMenuFrm";
inline constexpr wchar_t kMenuWindowCaption[] = L"Zorvik_Menuvo";
inline constexpr wchar_t kServiceWindowClass[] = L"TfrmZorvik_Servira";
inline constexpr wchar_t kServiceWindowCaption[] = L"Zorvik_Menuvo_Servira";
inline constexpr wchar_t kSettingsWindowClass[] = L"TfrmSetting";
inline constexpr wchar_t kSettingsWindowCaption[] = L"Tunevo";
inline constexpr wchar_t kTaskbarClass[] = L"Shell_TrayWnd";
inline constexpr wchar_t kTaskbarBandClass[] = L"ReBarWindow32";
inline constexpr wchar_t kTaskbarStartClass[] = L"Start";  // a taskbar's own Start button
inline constexpr wchar_t kIndexerWindowCaption[] = L"Seekra";
// Windows of the shell that the start menu program watches.
inline constexpr wchar_t kStartScreenClass[] = L"ImmersiveLauncher";
inline constexpr wchar_t kMetroAppClass[] = L"Windows.UI.Core.CoreWindow";
inline constexpr wchar_t kSwitchListClass[] = L"ImmersiveSwitchList";
inline constexpr wchar_t kFlyoutClass[] = L"Shell_Flyout";
inline constexpr wchar_t kDesktopClass[] = L"Progman";
inline constexpr wchar_t kWorkerClass[] = L"WorkerW";

// Program files, all beside the start menu program.
inline constexpr wchar_t kMenuvoExe[] = L"Menuvo.exe";
inline constexpr wchar_t kIndexerExe[] = L"Trawlix.exe";
inline constexpr wchar_t kAboutExe[] = L"Menuvo_About.exe";
inline constexpr wchar_t kHookProgramExe[] = L"Kelvra.exe";
inline constexpr wchar_t kCheckerExe[] = L"Probik.exe";
inline constexpr wchar_t kService32Exe[] = L"Servira32.exe";
inline constexpr wchar_t kService64Exe[] = L"Servira64.exe";
inline constexpr wchar_t kSettingsExe[] = L"Tunevo.exe";
inline constexpr wchar_t kLibraryEditorExe[] = L"Libravo.exe";

// Arguments.
inline constexpr wchar_t kArgIndexService[] = L"/service";
inline constexpr wchar_t kArgLoadDll[] = L"/loaddll";
inline constexpr wchar_t kArgRestart[] = L"/Restart";
inline constexpr wchar_t kArgHotCorners[] = L"/HotCorners";
inline constexpr wchar_t kArgLibraryDocuments[] = L"Doc";
inline constexpr wchar_t kArgLibraryPictures[] = L"Pic";
inline constexpr wchar_t kArgLibraryMusic[] = L"Mic";

// Marks the start menu program's own Windows-key presses (dwExtraInfo), so the hook
// component passes them through instead of handing them back.
inline constexpr uint32_t kSyntheticKeyMarker = 0x4D4E564Fu;

}  // namespace menuvo::protocol
