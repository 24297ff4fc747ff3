#pragma once
// Implemented by controls with captioned columns (the list view), so the translator can set
// column captions without depending on the control library that defines them.
#include <string>

namespace menuvo::ui {

class ColumnCaptions {
 public:
  virtual int ColumnCount() const = 0;
  virtual std::wstring ColumnCaption(int index) const = 0;
  virtual void SetColumnCaption(int index, const std::wstring& caption) = 0;

 protected:
  ~ColumnCaptions() = default;
};

}  // namespace menuvo::ui
