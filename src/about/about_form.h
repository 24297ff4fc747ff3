#pragma once
// The About window: a borderless 560 x 330 box with the background picture, the product's
// name and version, a legal notice and the slowly scrolling list of contributors. A click on
// the background or a text closes it, a drag moves it.
#include <windows.h>

#include <string>

#include "controls/control_cursors.h"
#include "controls/labels.h"
#include "controls/notes.h"
#include "controls/rd_timer.h"
#include "ui/form.h"
#include "ui/image.h"
#include "ui/panel.h"
#include "ui/timer.h"

namespace menuvo::about {

inline constexpr wchar_t kAboutClass[] = L"TfrmMenuvo_About";
inline constexpr wchar_t kAboutCaption[] = L"Menuvo About";

class AboutForm : public ui::Form {
 public:
  // versionText: the start menu program's file version ("Unknown" when it has none).
  explicit AboutForm(const std::wstring& versionText);

  // Shows the window and starts the countdown to the scrolling.
  void ShowAbout();
  // Restores the window if minimised and forces it to the front.
  void BringToFront();
  // A second copy of the program broadcasts this message: the window comes to the front.
  void SetActivationMessage(UINT message) { activationMessage_ = message; }

 protected:
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void CreateBackground();
  void CreateCloseButton();
  void CreateProductTexts();
  void CreateNotice();
  void CreateContributors();
  void CreateTimers();
  ui::Label* AddLabel(const wchar_t* name, RECT bounds, std::wstring caption, ui::Alignment alignment,
                      ui::Color colour, ui::WindowedControl* parent = nullptr);
  // Left button down on the background or a text: the window follows the mouse; a press
  // that did not move it was a click, which closes it.
  void DragOrClose(ui::Control&, ui::MouseButton button, ui::ShiftState, int, int);
  void ScrollTick();

  ui::Image* background_ = nullptr;
  controls::TImageNote* close_ = nullptr;
  ui::Panel* panel_ = nullptr;
  ui::Label* contributors_ = nullptr;
  ui::Timer* scrollTimer_ = nullptr;
  controls::TRdTimer* showTimer_ = nullptr;
  controls::ControlCursors cursors_;
  UINT activationMessage_ = 0;
};

}  // namespace menuvo::about
