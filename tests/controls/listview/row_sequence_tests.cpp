/*
 * Checks RowSequence, an ordered list of RowNode pointers, against a plain std::vector used as the
 * reference. Random inserts and erases run for many steps; the size is compared after every step,
 * and the order, At and PositionOf are compared now and then. A second test shows how a sequence
 * treats nodes linked into another sequence, and that an insert past the end goes on the end.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "controls/listview/row_sequence.h"

namespace menuvo::controls {
namespace {

// Random inserts and erases checked step by step against a plain vector.
TEST(RowSequence, AgreesWithAVectorUnderRandomEdits) {
  // Each node's payload is its own address, so every node carries a distinct non-null payload.
  std::vector<RowNode> nodes(600);
  for (size_t i = 0; i < nodes.size(); ++i) nodes[i].payload = &nodes[i];
  RowSequence seq;
  std::vector<RowNode*> reference;
  // A fixed seed makes the same 4000 steps run every time, so a failure can be repeated.
  std::mt19937 rng(7);
  for (int step = 0; step < 4000; ++step) {
    RowNode* node = &nodes[rng() % nodes.size()];
    // A node found in the reference is erased, otherwise inserted, so no node is ever in the
    // sequence twice.
    auto it = std::find(reference.begin(), reference.end(), node);
    if (it == reference.end()) {
      // The position ranges over 0..size inclusive, so appending at the end is covered as well as
      // inserting before each element.
      const int pos = reference.empty() ? 0 : static_cast<int>(rng() % (reference.size() + 1));
      seq.Insert(pos, node);
      reference.insert(reference.begin() + pos, node);
    } else {
      seq.Erase(node);
      reference.erase(it);
    }
    ASSERT_EQ(seq.Size(), static_cast<int>(reference.size()));
    // The full walk costs a pass over every element, so it runs only every 97th step; the size
    // check above still runs on every step.
    if (step % 97 == 0) {
      ASSERT_EQ(seq.InOrder(), reference);
      for (size_t i = 0; i < reference.size(); ++i) {
        ASSERT_EQ(seq.At(static_cast<int>(i)), reference[i]);
        ASSERT_EQ(seq.PositionOf(reference[i]), static_cast<int>(i));
      }
    }
  }
  // Indexes outside 0..Size()-1 give nullptr rather than a node.
  EXPECT_EQ(seq.At(-1), nullptr);
  EXPECT_EQ(seq.At(seq.Size()), nullptr);
}

TEST(RowSequence, NodesOfAnotherSequenceAreNotTouched) {
  RowNode a, b;
  RowSequence first, second;
  first.Insert(0, &a);
  second.Insert(0, &b);
  EXPECT_EQ(second.PositionOf(&a), -1);
  second.Erase(&a);  // not its node: ignored
  EXPECT_EQ(first.PositionOf(&a), 0);
  second.Insert(0, &a);  // already linked elsewhere: refused
  EXPECT_EQ(second.Size(), 1);
  // Clear unlinks a from first, so PositionOf reports -1 and second may now take the node.
  first.Clear();
  EXPECT_EQ(first.PositionOf(&a), -1);
  second.Insert(5, &a);  // clamped to the end
  EXPECT_EQ(second.PositionOf(&a), 1);
}

}  // namespace
}  // namespace menuvo::controls
