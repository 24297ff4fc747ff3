#pragma once
// Implemented by every control whose one visible text is its caption (labels, buttons, tab
// sheets...), so the translator can set captions without knowing the concrete classes.
#include <string>

namespace menuvo::ui {

class Captioned {
 public:
  virtual const std::wstring& Caption() const = 0;
  virtual void SetCaption(std::wstring caption) = 0;

 protected:
  ~Captioned() = default;
};

}  // namespace menuvo::ui
