#pragma once
// The list's row order as an implicit treap (an order-statistic tree keyed by position).
// Every operation a list needs — insert at a row, remove a row, row at an index, index of a
// row — costs O(log n), so filling thousands of grouped rows never renumbers the list and a
// row always knows its exact position.
#include <cstdint>
#include <vector>

namespace menuvo::controls {

// Embedded in each row object; the sequence links these nodes, it never owns them.
struct RowNode {
  RowNode* left = nullptr;
  RowNode* right = nullptr;
  RowNode* parent = nullptr;
  std::uint32_t priority = 0;
  int size = 0;  // 0 while the node is in no sequence
  void* payload = nullptr;  // the row object the node is embedded in
};

class RowSequence {
 public:
  RowSequence() = default;
  RowSequence(const RowSequence&) = delete;
  RowSequence& operator=(const RowSequence&) = delete;

  int Size() const { return root_ ? root_->size : 0; }
  // Inserts a node that is in no sequence before position pos (clamped to 0..Size()).
  void Insert(int pos, RowNode* node);
  // Removes a node of this sequence; nodes of other sequences are left alone.
  void Erase(RowNode* node);
  // The node at pos, or nullptr when pos is outside 0..Size()-1.
  RowNode* At(int pos) const;
  // Position of the node, or -1 when it is not in this sequence.
  int PositionOf(const RowNode* node) const;
  bool Contains(const RowNode* node) const { return PositionOf(node) >= 0; }
  // Unlinks every node (they may be reused) and empties the sequence.
  void Clear();
  // All nodes in row order.
  std::vector<RowNode*> InOrder() const;

 private:
  static int SizeOf(const RowNode* n) { return n ? n->size : 0; }
  static void Pull(RowNode* n);
  static RowNode* Merge(RowNode* a, RowNode* b);
  static void Split(RowNode* t, int count, RowNode*& left, RowNode*& right);
  std::uint32_t NextPriority();

  RowNode* root_ = nullptr;
  std::uint32_t seed_ = 0x9E3779B9u;
};

}  // namespace menuvo::controls
