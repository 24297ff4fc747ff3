#pragma once
// The single-line edit box (the system EDIT class): optionally borderless, with its own
// background and text colours, a change event and the key events of windowed controls.
#include <functional>
#include <string>

#include "common/win/handles.h"
#include "ui/windowed_control.h"

namespace menuvo::ui {

class Edit : public WindowedControl {
 public:
  explicit Edit(Component* owner);

  Kind GetKind() const override { return Kind::Edit; }
  bool IsKindOf(Kind kind) const override { return kind == Kind::Edit || WindowedControl::IsKindOf(kind); }

  std::wstring Text() const;
  void SetText(const std::wstring& text);
  bool Borderless() const { return borderless_; }
  void SetBorderless(bool value) { borderless_ = value; }  // before the window is made
  void SelectAll();
  void SetSelection(int start, int end);

  std::function<void(Edit&)> OnChange;

 protected:
  void FillCreateParams(CreateParams& params) override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void ColorChanged() override;

 private:
  bool borderless_ = true;
  std::wstring text_;  // kept while there is no window
  win::UniqueBrush brush_;
};

}  // namespace menuvo::ui
