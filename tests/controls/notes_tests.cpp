/*
 * Covers the note controls. TImageNote shows a copy of the picture of the item chosen by
 * ImageIndex, and sizes itself to it when AutoSize is on. TPictureCollection names its items from
 * a prefix and the count. TLabelNote takes its caption from the text item chosen by TextIndex and
 * ignores indexes out of range.
 */
#include <gtest/gtest.h>

#include "controls/notes.h"
#include "gdi_creation_counter.h"
#include "test_support.h"

namespace menuvo::controls {
namespace {

TEST(ImageNote, IndexChoosesACopyOfTheItemPicture) {
  ui::Component owner(nullptr);
  auto* note = new TImageNote(&owner);
  note->SetAutoSize(true);
  note->Items().Add().Picture = testing::SolidPicture(5, 9, 0xFFFFFFFFu);
  note->Items().Add().Picture = testing::SolidPicture(6, 10, 0xFF202020u);
  // Items are named from the collection's prefix and their index at creation.
  EXPECT_EQ(note->Items()[1].Name, L"Picture_1");
  EXPECT_EQ(note->ImageIndex(), -1);

  // With AutoSize the note takes the chosen picture's width, 6.
  note->SetImageIndex(1);
  EXPECT_EQ(note->Width(), 6);
  EXPECT_TRUE(note->GetPicture().SameAs(note->Items()[1].Picture));
  note->Items()[1].Picture = testing::SolidPicture(6, 10, 0xFFFF0000u);  // shown copy unchanged
  EXPECT_FALSE(note->GetPicture().SameAs(note->Items()[1].Picture));

  // Indexes 2 and -2 are out of range and leave index 1 in place. 0 selects the first item, and -1
  // clears the picture. 5 is then ignored too, so the index stays -1 and the picture stays empty.
  struct Case {
    int index;
    int expectedIndex;
    bool empty;
  } cases[] = {{2, 1, false}, {-2, 1, false}, {0, 0, false}, {-1, -1, true}, {5, -1, true}};
  for (const Case& c : cases) {
    note->SetImageIndex(c.index);
    EXPECT_EQ(note->ImageIndex(), c.expectedIndex) << c.index;
    EXPECT_EQ(note->GetPicture().Empty(), c.empty) << c.index;
  }
}

// A hover switches the index back and forth: that makes no bitmap, and the shown picture
// still behaves as a copy when the item's own pixels change afterwards.
TEST(ImageNote, SwitchingPicturesMakesNoBitmapAndTheShownOneStaysACopy) {
  ui::Component owner(nullptr);
  auto* note = new TImageNote(&owner);
  note->Items().Add().Picture = testing::SolidPicture(16, 16, 0xFFFFFFFFu);
  note->Items().Add().Picture = testing::SolidPicture(16, 16, 0xFF202020u);
  // The counter hooks GDI object creation. Patched() > 0 shows the hooks are in place, so a count
  // of zero means something.
  ui::testing::GdiCreationCounter counter;
  ASSERT_GT(counter.Patched(), 0);
  for (int i = 0; i < 20; ++i) note->SetImageIndex(i % 2);
  EXPECT_EQ(counter.Created(), 0) << "GDI objects made by switching pictures";

  // The item's pixels change after it was selected; the shown picture keeps the old pixels.
  note->Items()[1].Picture.MutableBitmap().SetPixel(3, 3, 0xFFFF0000u);
  EXPECT_EQ(note->GetPicture().Bitmap().Pixel(3, 3), 0xFF202020u);
  EXPECT_EQ(note->Items()[1].Picture.Bitmap().Pixel(3, 3), 0xFFFF0000u);
}

TEST(ImageNote, NamesKeepTheirIndexAfterDeletion) {
  // After Delete(0) the new item is named from the count at the time of its creation, 1. So two
  // items share the name Picture_1, because deletion renames nothing.
  TPictureCollection items(L"Picture_");
  items.Add();
  items.Add();
  items.Delete(0);
  EXPECT_EQ(items.Add().Name, L"Picture_1");  // the count at creation, no renaming
  EXPECT_EQ(items[0].Name, L"Picture_1");
}

TEST(LabelNote, OnlyValidIndexesChangeTheCaption) {
  ui::Component owner(nullptr);
  auto* note = new TLabelNote(&owner);
  note->SetCaption(L"start");
  note->Items().Add();
  note->Items().Add().Text = L"second";
  // An added item's text defaults to the prefix plus its index.
  EXPECT_EQ(note->Items()[0].Text, L"Text_0");
  note->SetTextIndex(1);
  EXPECT_EQ(note->Caption(), L"second");
  // -1 and 2 are out of range: both caption and index keep their last valid values.
  note->SetTextIndex(-1);
  EXPECT_EQ(note->Caption(), L"second");
  EXPECT_EQ(note->TextIndex(), 1);
  note->SetTextIndex(2);
  EXPECT_EQ(note->TextIndex(), 1);
}

}  // namespace
}  // namespace menuvo::controls
