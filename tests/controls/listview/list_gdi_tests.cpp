// Painting the list and moving the mouse over it keep using what the list made once: no GDI
// object is created per row, per paint or per mouse move.
#include <gtest/gtest.h>

#include "gdi_creation_counter.h"
#include "list_window_support.h"

namespace menuvo::controls::testing {
namespace {

class ListGdi : public ListWindow {
 protected:
  void SetUp() override {
    MakeList(300, 240);
    TkListColumn name;
    name.ColumnType = TListColumnType::ltLabel;
    name.Width = 180;
    TkListColumn rating;
    rating.ColumnType = TListColumnType::ltStar;  // stars drawn in colours (no star pictures)
    rating.Width = 100;
    list_->Columns() = {name, rating};
    list_->AllSkinItem.ItemGridColor = RGB(200, 200, 200);
    list_->AllSkinItem.LabelHoverUnderline = true;
    list_->Refresh();
    list_->Items().BeginUpdate();
    for (int i = 0; i < 40; ++i) {
      TkListItem* item = list_->Items().Add();
      item->SetCaption(L"Program " + std::to_wstring(i));
      item->SubItems().Add(L"3.5");
    }
    list_->Items().EndUpdate();
    list_->Items()[2]->SetChecked(true);
    list_->SetItemIndex(4);
  }
  void PaintScreen() {
    ui::Bitmap32 surface(300, 240);
    list_->PaintTo(surface.Dc(), RECT{0, 0, 300, 240});
  }
};

TEST_F(ListGdi, PaintingUnderTheMouseMakesNoGdiObjects) {
  Move(RowPoint(1, 40));  // hover: the colour look, an underlined label
  PaintScreen();          // what the list keeps is made here
  ui::Bitmap32 surface(300, 240);
  surface.Dc();
  ui::testing::GdiCreationCounter counter;
  ASSERT_GT(counter.Patched(), 0);
  for (int i = 0; i < 5; ++i) {
    Move(RowPoint(1 + i, 40));
    list_->PaintTo(surface.Dc(), RECT{0, 0, 300, 240});
  }
  EXPECT_EQ(counter.Created(), 0) << "GDI objects made by five hovered paints";
}

TEST_F(ListGdi, MouseMovesMakeNoGdiObjects) {
  Move(RowPoint(0, 40));
  ui::testing::GdiCreationCounter counter;
  ASSERT_GT(counter.Patched(), 0);
  for (int i = 0; i < 30; ++i) Move(RowPoint(i % 8, 20 + i * 7));
  EXPECT_EQ(counter.Created(), 0) << "GDI objects made by thirty mouse moves";
}

}  // namespace
}  // namespace menuvo::controls::testing
