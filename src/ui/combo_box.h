#pragma once
// The drop-down list (the system COMBOBOX class): a list of texts and the selected index,
// kept in the object too so texts and selection survive the window being made or remade.
#include <functional>
#include <string>
#include <vector>

#include "ui/windowed_control.h"

namespace menuvo::ui {

class ComboBox : public WindowedControl {
 public:
  explicit ComboBox(Component* owner);

  Kind GetKind() const override { return Kind::ComboBox; }
  bool IsKindOf(Kind kind) const override { return kind == Kind::ComboBox || WindowedControl::IsKindOf(kind); }

  int Count() const { return int(items_.size()); }
  const std::wstring& Item(int index) const { return items_[size_t(index)]; }
  void Add(std::wstring text);
  void Clear();
  // Replaces the text of one entry; the selected index stays as it was.
  void SetItem(int index, std::wstring text);
  int ItemIndex() const;
  void SetItemIndex(int index);

  std::function<void(ComboBox&)> OnChange;

 protected:
  void FillCreateParams(CreateParams& params) override;
  void HandleCreated() override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  std::vector<std::wstring> items_;
  int itemIndex_ = -1;
};

}  // namespace menuvo::ui
