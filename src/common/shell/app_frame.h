#pragma once
// Known-folder resolver: small numbers for the user's and all users' system folders, and the
// program's own folder. Made, used and dropped on the spot.
#include <string>

namespace menuvo::shell {

class TAppFrame {
 public:
  TAppFrame();

  // The folder for a per-user number (0 Windows, 1 system, 2 temporary, 8 Start Menu programs,
  // 12 roaming application data, 17 Start Menu, 18 all-users application data, 21 templates,
  // ...), without a trailing backslash; empty when the number is not known or the folder does
  // not exist.
  std::wstring UserFolder(int number) const;
  // The same for the all-users numbers (2 Start Menu programs, 3 and 5 Start Menu, ...).
  std::wstring CommonFolder(int number) const;

  const std::wstring& CommonAppData() const { return commonAppData_; }
  const std::wstring& UserAppData() const { return userAppData_; }
  // With a trailing backslash.
  const std::wstring& ProgramFolder() const { return programFolder_; }

 private:
  std::wstring commonAppData_;
  std::wstring userAppData_;
  std::wstring programFolder_;
};

}  // namespace menuvo::shell
