#include "controls/listview/row_sequence.h"

#include <algorithm>

namespace menuvo::controls {

void RowSequence::Pull(RowNode* n) {
  n->size = 1 + SizeOf(n->left) + SizeOf(n->right);
  if (n->left) n->left->parent = n;
  if (n->right) n->right->parent = n;
}

// Both merge and split recurse only along one root-to-leaf path: O(log n) expected depth.
RowNode* RowSequence::Merge(RowNode* a, RowNode* b) {
  if (!a) return b;
  if (!b) return a;
  if (a->priority > b->priority) {
    a->right = Merge(a->right, b);
    Pull(a);
    return a;
  }
  b->left = Merge(a, b->left);
  Pull(b);
  return b;
}

void RowSequence::Split(RowNode* t, int count, RowNode*& left, RowNode*& right) {
  if (!t) {
    left = right = nullptr;
    return;
  }
  if (SizeOf(t->left) >= count) {
    Split(t->left, count, left, t->left);
    right = t;
  } else {
    Split(t->right, count - SizeOf(t->left) - 1, t->right, right);
    left = t;
  }
  Pull(t);
}

std::uint32_t RowSequence::NextPriority() {
  // xorshift32: deterministic, cheap and well spread for a treap's heap order.
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  return seed_;
}

void RowSequence::Insert(int pos, RowNode* node) {
  if (!node || node->size != 0) return;
  pos = std::clamp(pos, 0, Size());
  node->left = node->right = node->parent = nullptr;  // payload is the caller's
  node->priority = NextPriority();
  node->size = 1;
  RowNode* left = nullptr;
  RowNode* right = nullptr;
  Split(root_, pos, left, right);
  root_ = Merge(Merge(left, node), right);
  root_->parent = nullptr;
}

void RowSequence::Erase(RowNode* node) {
  const int pos = PositionOf(node);
  if (pos < 0) return;
  RowNode* left = nullptr;
  RowNode* rest = nullptr;
  RowNode* middle = nullptr;
  RowNode* right = nullptr;
  Split(root_, pos, left, rest);
  Split(rest, 1, middle, right);
  root_ = Merge(left, right);
  if (root_) root_->parent = nullptr;
  *node = RowNode{nullptr, nullptr, nullptr, 0, 0, node->payload};
}

RowNode* RowSequence::At(int pos) const {
  if (pos < 0 || pos >= Size()) return nullptr;
  RowNode* n = root_;
  while (n) {
    const int leftSize = SizeOf(n->left);
    if (pos < leftSize) {
      n = n->left;
    } else if (pos == leftSize) {
      return n;
    } else {
      pos -= leftSize + 1;
      n = n->right;
    }
  }
  return nullptr;
}

int RowSequence::PositionOf(const RowNode* node) const {
  if (!node || node->size == 0 || !root_) return -1;
  int pos = SizeOf(node->left);
  const RowNode* n = node;
  while (n->parent) {
    if (n->parent->right == n) pos += SizeOf(n->parent->left) + 1;
    n = n->parent;
  }
  return n == root_ ? pos : -1;
}

std::vector<RowNode*> RowSequence::InOrder() const {
  std::vector<RowNode*> out;
  out.reserve(Size());
  std::vector<RowNode*> stack;
  RowNode* n = root_;
  while (n || !stack.empty()) {
    while (n) {
      stack.push_back(n);
      n = n->left;
    }
    n = stack.back();
    stack.pop_back();
    out.push_back(n);
    n = n->right;
  }
  return out;
}

void RowSequence::Clear() {
  for (RowNode* n : InOrder()) *n = RowNode{nullptr, nullptr, nullptr, 0, 0, n->payload};
  root_ = nullptr;
}

}  // namespace menuvo::controls
