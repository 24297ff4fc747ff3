#pragma once
// TLogoHintWindow: the small layered window above the right column that shows the user's
// picture in its frame, or the picture of the row under the mouse. Only the user picture is
// clickable (it opens the account settings).
#include <windows.h>

#include <functional>
#include <string>

#include "common/win/handles.h"
#include "ui/bitmap32.h"
#include "ui/picture.h"

namespace menuvo::menu {

// Where the account picture sits inside the frame.
inline constexpr RECT kUserPictureOpening{11, 11, 11 + 49, 11 + 50};

// The frame with the user's picture scaled into its opening (an empty frame gives an empty
// bitmap; an empty avatar leaves the opening as the frame draws it).
ui::Bitmap32 ComposeUserPicture(const ui::Picture& frame, const ui::Picture& avatar);
// The avatar file to use: the setting's path when it loads, else the default picture.
ui::Picture LoadAvatar(const std::wstring& settingPath, const std::wstring& defaultPath);

class UserPictureWindow {
 public:
  explicit UserPictureWindow(HWND owner);
  HWND Handle() const { return window_.Get(); }
  void ShowRowPicture(const std::wstring& path, POINT at);
  void ShowUserPicture(POINT at, const std::wstring& framePath, const std::wstring& avatarSetting,
                       const std::wstring& defaultAvatar);
  void Hide();
  bool Clickable() const { return clickable_; }
  // What the picture shows now (tests and screenshots read it).
  const ui::Bitmap32& Shown() const { return shown_; }
  std::function<void()> OnUserPictureClick;

 private:
  static LRESULT CALLBACK WndProc(HWND window, UINT msg, WPARAM wp, LPARAM lp);
  void Present(ui::Bitmap32 bitmap, POINT at);

  win::UniqueWindow window_;
  ui::Bitmap32 shown_;
  bool clickable_ = false;
};

}  // namespace menuvo::menu
