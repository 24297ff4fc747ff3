/*
 * Keeps the ownership tree: a component joins its owner's list when constructed and leaves it when
 * destroyed, and a destructor deletes its owned components newest first. BeginLoading marks the
 * whole subtree, and EndLoading runs Loaded bottom-up.
 */
#include "ui/component.h"

#include <algorithm>

namespace menuvo::ui {

Component::Component(Component* owner) : owner_(owner) {
  if (owner_) owner_->owned_.push_back(this);
}

Component::~Component() {
  destroying_ = true;
  while (!owned_.empty()) {
    Component* last = owned_.back();
    owned_.pop_back();
    // Clearing owner_ stops the child's destructor from calling Forget on this list while it is
    // being emptied.
    last->owner_ = nullptr;
    delete last;
  }
  if (owner_) owner_->Forget(this);
}

void Component::Forget(Component* child) {
  if (destroying_) return;
  owned_.erase(std::remove(owned_.begin(), owned_.end(), child), owned_.end());
}

Component* Component::FindComponent(std::wstring_view name) const {
  for (Component* c : owned_)
    if (c->name_.size() == name.size() &&
        std::equal(name.begin(), name.end(), c->name_.begin(),
                   [](wchar_t a, wchar_t b) { return towupper(a) == towupper(b); }))
      return c;
  return nullptr;
}

void Component::BeginLoading() {
  loading_ = true;
  for (Component* c : owned_) c->BeginLoading();
}

void Component::EndLoading() {
  for (Component* c : owned_) c->EndLoading();
  // Owned components finish first, so their Loaded runs before the owner's. A component that is
  // not loading skips Loaded.
  if (!loading_) return;
  loading_ = false;
  Loaded();
}

}  // namespace menuvo::ui
