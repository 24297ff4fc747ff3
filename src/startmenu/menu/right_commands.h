#pragma once
// What each right-column row runs when it is clicked as a link: a table from row to command,
// kept apart from the system calls so the table can be checked without starting anything.
#include <windows.h>

#include <string>

namespace menuvo::menu {

enum class RightAction { None, ShellExecute, StartProcess, Settings, SwitchToMetro, RunDialog };

struct RightCommand {
  RightAction action = RightAction::None;
  std::wstring verb;  // empty: the default verb
  std::wstring file;
  std::wstring parameters;
  int show = SW_SHOWNORMAL;
  bool closesMenu = false;
};

// The folders some commands name (without trailing backslashes).
struct RightCommandFolders {
  std::wstring profile;        // the user's profile folder
  std::wstring roamingData;    // roaming application data
  std::wstring commonMusic;    // the all-users music folder
};

RightCommand RightCommandFor(int row, const RightCommandFolders& folders);

// The picture (under "Resources\") the user-picture window shows while the row is hovered.
const wchar_t* RightRowPicture(int row);
inline constexpr wchar_t kUserFramePicture[] = L"userframe.png";
inline constexpr wchar_t kDefaultUserPicture[] = L"user.png";

// Double clicks run the command on these rows' captions and buttons, and on the arrows of
// rows 0 and 6 only.
bool RightRowRunsOnDoubleClick(int row, bool onArrow);
// Rows without a submenu run their command on a click whatever their setting.
bool RightRowHasSubmenu(int row);

// The system calls the commands make; the menu window gives the real ones.
class RightCommandHost {
 public:
  virtual ~RightCommandHost() = default;
  virtual bool OpenWithShell(const std::wstring& verb, const std::wstring& file,
                            const std::wstring& parameters, int show) = 0;
  // A program of the system folder with its parameters.
  virtual bool StartSystemProgram(const std::wstring& program, const std::wstring& parameters) = 0;
  virtual void OpenSettings() = 0;
  virtual void SwitchToMetro() = 0;
  virtual void ShowRunDialog() = 0;
  virtual void CloseMenu() = 0;
};

// Runs the row's command; failures (and anything thrown) are swallowed.
void RunRightCommand(int row, const RightCommandFolders& folders, RightCommandHost& host) noexcept;

}  // namespace menuvo::menu
