#pragma once
// Multi-state picture and label: a fixed list of alternative pictures (texts) and an index
// choosing the one shown. Window code switches the index; the control swaps its content.
#include <memory>
#include <string>
#include <vector>

#include "ui/image.h"
#include "ui/label.h"

namespace menuvo::controls {

struct TPictureItem {
  std::wstring Name;
  ui::Picture Picture;
  // Copies the other item's picture; the name stays.
  void Assign(const TPictureItem& other) { Picture = other.Picture; }
};

struct TLabelItem {
  std::wstring Text;
  void Assign(const TLabelItem& other) { Text = other.Text; }
};

// An ordered collection whose new items are named by their index at creation.
template <typename Item>
class TNoteCollection {
 public:
  explicit TNoteCollection(const wchar_t* prefix) : prefix_(prefix) {}
  Item& Add() {
    auto item = std::make_unique<Item>();
    NameNew(*item, prefix_ + std::to_wstring(items_.size()));
    items_.push_back(std::move(item));
    return *items_.back();
  }
  void Delete(int index) {
    if (index >= 0 && index < Count()) items_.erase(items_.begin() + index);
  }
  int Count() const { return int(items_.size()); }
  Item& operator[](int i) { return *items_[size_t(i)]; }
  const Item& operator[](int i) const { return *items_[size_t(i)]; }

 private:
  static void NameNew(TPictureItem& item, std::wstring name) { item.Name = std::move(name); }
  static void NameNew(TLabelItem& item, std::wstring name) { item.Text = std::move(name); }
  std::wstring prefix_;
  std::vector<std::unique_ptr<Item>> items_;
};

using TPictureCollection = TNoteCollection<TPictureItem>;
using TLabelCollection = TNoteCollection<TLabelItem>;

class TImageNote : public ui::Image {
 public:
  explicit TImageNote(ui::Component* owner) : ui::Image(owner) {}
  ui::Kind GetKind() const override { return ui::Kind::ImageNote; }
  bool IsKindOf(ui::Kind kind) const override { return kind == ui::Kind::ImageNote || Image::IsKindOf(kind); }

  TPictureCollection& Items() { return items_; }
  int ImageIndex() const { return imageIndex_; }
  // 0..count-1 shows a copy of that item's picture; -1 shows nothing; others are ignored.
  void SetImageIndex(int index);
  bool Locked() const { return locked_; }
  // Locking records the bounds (a design aid; no effect at run time).
  void SetLocked(bool value);

 private:
  TPictureCollection items_{L"Picture_"};
  int imageIndex_ = -1;
  bool locked_ = false;
  RECT lockedBounds_{};
};

class TLabelNote : public ui::Label {
 public:
  explicit TLabelNote(ui::Component* owner) : ui::Label(owner) {}
  ui::Kind GetKind() const override { return ui::Kind::LabelNote; }
  bool IsKindOf(ui::Kind kind) const override { return kind == ui::Kind::LabelNote || Label::IsKindOf(kind); }

  TLabelCollection& Items() { return items_; }
  int TextIndex() const { return textIndex_; }
  // 0..count-1 makes that item's text the caption; anything else, -1 included, is ignored.
  void SetTextIndex(int index);

 private:
  TLabelCollection items_{L"Text_"};
  int textIndex_ = -1;
};

}  // namespace menuvo::controls
