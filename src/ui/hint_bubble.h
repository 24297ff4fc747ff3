#pragma once
// A hint shown on request at a screen point (the system's tooltip window in tracking
// mode), for controls that decide themselves when their hint applies, as the program lists
// do for captions that do not fit.
#include <windows.h>

#include <string>

namespace menuvo::ui {

class HintBubble {
 public:
  HintBubble() = default;
  ~HintBubble();
  HintBubble(const HintBubble&) = delete;
  HintBubble& operator=(const HintBubble&) = delete;

  // Shows text just below the screen point; an empty text hides the hint.
  void Show(HWND owner, const std::wstring& text, POINT screen);
  void Hide();
  bool Visible() const;
  const std::wstring& Text() const { return text_; }

 private:
  bool Ensure(HWND owner);
  HWND tip_ = nullptr;
  HWND owner_ = nullptr;
  std::wstring text_;
};

}  // namespace menuvo::ui
