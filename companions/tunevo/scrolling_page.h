#pragma once
// A settings page: a panel the dialog keyboard handling walks into (Tab, mnemonics) that
// shows a vertical scroll bar when its content is taller than the room the screen leaves.
#include "ui/panel.h"

namespace menuvo::tunevo {

class ScrollingPage : public ui::Panel {
 public:
  using Panel::Panel;

  // Back to the top, so controls can be laid out at their content positions.
  void ScrollToTop() { ScrollTo(0); }
  // The content's height as laid out at the top, its bottom margin included; the scroll bar
  // shows when it is taller than the page. margin: the room kept around a control scrolled
  // into view.
  void SetContentHeight(int height, int margin);
  bool Scrolls() const { return contentHeight_ > Height(); }
  // Scrolls the control (a window on this page, or inside one) fully into view.
  void ShowControl(HWND control);

 protected:
  void FillCreateParams(ui::CreateParams& params) override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void HandleCreated() override;

 private:
  void ScrollTo(int position);
  void ScrollBy(int delta) { ScrollTo(position_ + delta); }
  void Scrolled(int request);
  void UpdateScrollBar();
  int ViewHeight();

  int contentHeight_ = 0;
  int margin_ = 0;
  int position_ = 0;
  int wheelRest_ = 0;  // wheel turns short of a notch
};

}  // namespace menuvo::tunevo
