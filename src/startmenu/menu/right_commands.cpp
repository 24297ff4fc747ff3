#include "startmenu/menu/right_commands.h"

#include <iterator>

namespace menuvo::menu {

namespace {

RightCommand Execute(std::wstring verb, std::wstring file, std::wstring parameters, int show,
                     bool closes) {
  return {RightAction::ShellExecute, std::move(verb), std::move(file), std::move(parameters), show,
          closes};
}

RightCommand System(std::wstring program, std::wstring parameters) {
  return {RightAction::StartProcess, L"", std::move(program), std::move(parameters), SW_SHOWNORMAL,
          true};
}

// A command the menu carries out itself.
RightCommand Own(RightAction action) {
  RightCommand command;
  command.action = action;
  return command;
}

std::wstring Library(const RightCommandFolders& f, const wchar_t* name) {
  return f.roamingData + L"\\Microsoft\\Windows\\Libraries\\" + name + L".library-ms";
}

std::wstring RecordedTvLibrary(const RightCommandFolders& f) {
  // The all-users music folder less "\Music" is the public profile the library lives under.
  const std::wstring& music = f.commonMusic;
  const std::wstring base = music.size() > 6 ? music.substr(0, music.size() - 6) : std::wstring();
  return base + L"\\Libraries\\RecordedTV.library-ms";
}

}  // namespace

RightCommand RightCommandFor(int row, const RightCommandFolders& f) {
  constexpr int kDefaultShow = SW_SHOWDEFAULT;
  switch (row) {
    case 0: return Execute(L"open", f.profile, L"", SW_SHOWNORMAL, true);
    case 1: return Execute(L"open", Library(f, L"Documents"), L"", SW_SHOWNORMAL, true);
    case 2: return Execute(L"open", Library(f, L"Pictures"), L"", SW_SHOWNORMAL, true);
    case 3: return Execute(L"open", Library(f, L"Music"), L"", SW_SHOWNORMAL, true);
    case 4: return Execute(L"open", L"explorer.exe", L"Shell:HomeGroupFolder", SW_SHOW, false);
    case 5: return Execute(L"open", L"explorer.exe", L"shell:VideosLibrary", SW_SHOW, false);
    case 6: return Execute(L"", L"shell:downloads", L"", kDefaultShow, false);
    case 7: return Execute(L"open", L"explorer.exe", RecordedTvLibrary(f), SW_SHOW, false);
    case 8:
      return Execute(L"open", L"Explorer.exe", L"::{ED228FDF-9EA8-4870-83B1-96B02CFE0D52}",
                     SW_SHOWNORMAL, true);
    case 9: return Execute(L"", L"shell:recent", L"", kDefaultShow, false);
    case 10: return Execute(L"", L"shell:Favorites", L"", kDefaultShow, false);
    case 11:
      return Execute(L"open", L"Explorer.exe", L"::{20D04FE0-3AEA-1069-A2D8-08002B30309D}",
                     SW_SHOWNORMAL, true);
    case 12:
      return Execute(L"open", L"explorer.exe", L"shell:NetworkPlacesFolder", SW_SHOWNORMAL, false);
    case 13:
      return Execute(L"open", L"Explorer.exe", L"shell:::{38A98528-6CBF-4CA9-8DC0-B1E1D10F7B1B}",
                     SW_SHOWNORMAL, true);
    case 15: return Own(RightAction::Settings);
    case 16: return Own(RightAction::SwitchToMetro);
    case 17: return System(L"rundll32.exe", L"Shell32.DLL,Control_RunDLL");
    case 18: return System(L"control.exe", L"/name Microsoft.AddHardware");
    case 19: return System(L"control.exe", L"/name Microsoft.DefaultPrograms");
    case 20: return Execute(L"", L"control", L"admintools", kDefaultShow, false);
    case 21:
      return Execute(L"", L"explorer.exe", L"shell:::{2559a1f1-21d7-11d4-bdaf-00c04f60b9f0}",
                     SW_SHOWNORMAL, true);
    case 22: return Own(RightAction::RunDialog);
    default: return {};  // 14 (Metro apps) has a submenu only
  }
}

const wchar_t* RightRowPicture(int row) {
  static constexpr const wchar_t* kPictures[] = {
      L"PersonalFolder.png", L"documents.png", L"pictures.png", L"music.png", L"Homegroup.png",
      L"Videos.png", L"Downloads.png", L"RecordedTV.png", L"games.png", L"RecentItems.png",
      L"Favorites.png", L"Computer.png", L"Network.png", L"ConnectTo.png", L"MetroApps.png",
      L"Settings.png", kUserFramePicture, L"ControlPanel.png", L"DevicesandPrinters.png",
      L"defaultprograms.png", L"AdministrativeTools.png", L"HelpandSupport.png", L"run.png"};
  return row >= 0 && row < int(std::size(kPictures)) ? kPictures[row] : kUserFramePicture;
}

bool RightRowRunsOnDoubleClick(int row, bool onArrow) {
  if (onArrow) return row == 0 || row == 6;
  return (row >= 0 && row <= 3) || (row >= 5 && row <= 11) || row == 17 || row == 20;
}

bool RightRowHasSubmenu(int row) {
  switch (row) {
    case 4: case 12: case 13: case 15: case 16: case 18: case 19: case 21: case 22: return false;
    default: return row >= 0 && row < 23;
  }
}

void RunRightCommand(int row, const RightCommandFolders& folders, RightCommandHost& host) noexcept {
  try {
    const RightCommand command = RightCommandFor(row, folders);
    switch (command.action) {
      case RightAction::None: return;
      case RightAction::ShellExecute:
        host.OpenWithShell(command.verb, command.file, command.parameters, command.show);
        break;
      case RightAction::StartProcess: host.StartSystemProgram(command.file, command.parameters); break;
      case RightAction::Settings: host.OpenSettings(); break;
      case RightAction::SwitchToMetro: host.SwitchToMetro(); break;
      case RightAction::RunDialog: host.ShowRunDialog(); break;
    }
    if (command.closesMenu) host.CloseMenu();
  } catch (...) {
    // A command that cannot start leaves the menu as it is; the user sees no error.
  }
}

}  // namespace menuvo::menu
