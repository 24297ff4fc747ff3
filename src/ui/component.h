#pragma once
// Components: named objects owned by another component (usually a form) and kept in their
// owner's list in creation order. The owner deletes what it owns, newest first. The
// translator walks a form's components by kind.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace menuvo::ui {

// Every kind of component the windows are built from, the control library's included, so a
// walker can ask "is this a label?" without knowing the concrete classes.
enum class Kind {
  Component,
  Control,
  WindowedControl,
  Form,
  Label,
  Image,
  PaintBox,
  Panel,
  Edit,
  TreeView,
  MenuItem,
  PopupMenu,
  Timer,
  ImageList,
  // kinds of the skinned control library
  LabelNote,
  ImageNote,
  ImageButton,
  ImagePanel,
  FoldPanel,
  ListView,
  ScrollBar,
  RdLabel,
  RdTimer,
  // further kinds of the platform's controls
  ComboBox,
  CheckListBox,
  Button,
  GroupBox,
  CheckBox,
  RadioButton,
  ToolButton,
  SpeedButton,
  TabSheet,
  ToolBar,
  PageControl,
};

class Component {
 public:
  // Joins owner's list (when given); the owner deletes it unless it is deleted first.
  explicit Component(Component* owner);
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  const std::wstring& Name() const { return name_; }
  void SetName(std::wstring name) { name_ = std::move(name); }
  Component* Owner() const { return owner_; }
  // Owned components in creation order.
  const std::vector<Component*>& Components() const { return owned_; }
  Component* FindComponent(std::wstring_view name) const;

  // The most derived kind, and whether this component is of the given kind or derives from it.
  virtual Kind GetKind() const { return Kind::Component; }
  virtual bool IsKindOf(Kind kind) const { return kind == Kind::Component; }

  intptr_t Tag() const { return tag_; }
  void SetTag(intptr_t tag) { tag_ = tag; }

  // While loading, setters store values without side effects; EndLoading calls Loaded()
  // on this component and on everything it owns.
  bool Loading() const { return loading_; }
  void BeginLoading();
  void EndLoading();

 protected:
  virtual void Loaded() {}

 private:
  void Forget(Component* child);

  std::wstring name_;
  Component* owner_ = nullptr;
  std::vector<Component*> owned_;
  intptr_t tag_ = 0;
  bool loading_ = false;
  bool destroying_ = false;
};

// Creates a component owned by owner with a name: MakeNamed<Label>(form, L"lbl_Run").
template <typename T, typename... Args>
T* MakeNamed(Component* owner, std::wstring name, Args&&... args) {
  T* made = new T(owner, std::forward<Args>(args)...);
  made->SetName(std::move(name));
  return made;
}

}  // namespace menuvo::ui
