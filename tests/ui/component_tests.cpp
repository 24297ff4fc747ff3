/*
 * Tests the component and control base classes. Owners keep components in creation order and
 * delete them newest first, and kinds test true for their base kinds. Menu item lists free only
 * the items they created, fonts pass from parent to child, alignment lays out children, and client
 * points map to the screen through every parent.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ui/form.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/panel.h"
#include "ui/popup_menu.h"

namespace menuvo::ui {
namespace {

// Records the order in which components are destroyed.
struct Probe : Component {
  // Each Probe writes its id to the shared log when destroyed, so the log records the destruction
  // order.
  Probe(Component* owner, std::vector<int>* log, int id) : Component(owner), log_(log), id_(id) {}
  ~Probe() override { log_->push_back(id_); }
  std::vector<int>* log_;
  int id_;
};

TEST(Component, OwnerKeepsCreationOrderAndDeletesNewestFirst) {
  std::vector<int> log;
  {
    Component root(nullptr);
    auto* a = new Probe(&root, &log, 1);
    new Probe(&root, &log, 2);
    new Probe(&root, &log, 3);
    a->SetName(L"First");
    ASSERT_EQ(root.Components().size(), 3u);
    EXPECT_EQ(root.Components()[0], a);
    // The name was set as "First", so the lookup ignores case.
    EXPECT_EQ(root.FindComponent(L"first"), a);
    // Deleting a component directly removes it from its owner's list, so the owner does not delete
    // it again.
    delete root.Components()[1];  // deleting one removes it from its owner
    EXPECT_EQ(log, (std::vector<int>{2}));
    EXPECT_EQ(root.Components().size(), 2u);
  }
  // Leaving the scope destroys root, which deletes its remaining components newest first: 3, then
  // 1.
  EXPECT_EQ(log, (std::vector<int>{2, 3, 1}));
}

TEST(Component, DerivedKindsCountAsTheirBaseKinds) {
  Form form;
  auto* label = new Label(&form);
  auto* panel = new Panel(&form);
  auto* item = new MenuItem(&form);
  struct Case {
    Component* component;
    Kind kind;
    bool expected;
  } cases[] = {
      {label, Kind::Label, true},       {label, Kind::Control, true},
      {label, Kind::Component, true},   {label, Kind::WindowedControl, false},
      {label, Kind::Image, false},      {panel, Kind::WindowedControl, true},
      {panel, Kind::Panel, true},       {panel, Kind::Form, false},
      {&form, Kind::WindowedControl, true}, {item, Kind::MenuItem, true},
      {item, Kind::Control, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.component->IsKindOf(c.kind), c.expected) << int(c.kind);
  EXPECT_EQ(label->GetKind(), Kind::Label);
}

TEST(Component, MenuItemsOwnedByAnItemGoWithClear) {
  Form form;
  auto* designed = new MenuItem(&form);  // a form's own item, only listed under the parent
  PopupMenu popup(&form);
  popup.Items().Append(designed);
  MenuItem* added = popup.Items().Add(L"Added");
  added->Add(L"Child");
  ASSERT_EQ(popup.Items().Count(), 2);
  // Clear frees added and its child, which were made through Add. It only detaches designed, which
  // the form owns.
  popup.Items().Clear();
  EXPECT_EQ(popup.Items().Count(), 0);
  EXPECT_FALSE(MenuItem::Alive(added));
  EXPECT_TRUE(MenuItem::Alive(designed));
  EXPECT_EQ(designed->ParentItem(), nullptr);
}

TEST(Control, ParentFontFollowsUntilOwnFontIsSet) {
  Form form;
  auto* a = new Label(&form);
  auto* b = new Label(&form);
  a->SetParent(&form);
  b->SetParent(&form);
  b->SetFont(Font(L"Tahoma", 20));
  // The form's font is set after b got its own, so only a follows it, colour included.
  form.SetFont(Font(L"Segoe UI", 14, RGB(1, 2, 3)));
  EXPECT_EQ(a->GetFont().Name(), L"Segoe UI");
  EXPECT_EQ(a->GetFont().GetColor(), RGB(1, 2, 3));
  EXPECT_EQ(b->GetFont().Height(), 20);
}

TEST(Control, AlignPlacesChildrenInOrder) {
  Form form;
  form.SetBounds(0, 0, 200, 100);
  auto* top = new Panel(&form);
  top->SetHeight(25);
  top->SetAlign(Align::Top);
  top->SetParent(&form);
  auto* right = new Panel(&form);
  right->SetWidth(20);
  right->SetAlign(Align::Right);
  right->SetParent(&form);
  auto* rest = new Panel(&form);
  rest->SetAlign(Align::Client);
  rest->SetParent(&form);
  // Top takes the full width of 200 first. Right then takes 20 pixels from the remaining height,
  // and Client fills the rest.
  EXPECT_EQ(top->BoundsRect(), (RECT{0, 0, 200, 25}));
  EXPECT_EQ(right->BoundsRect(), (RECT{180, 25, 200, 100}));
  EXPECT_EQ(rest->BoundsRect(), (RECT{0, 25, 180, 100}));
}

TEST(Control, ScreenPointsStartAtTheClientAreaBelowACaption) {
  Form form;
  form.SetBorder(FormBorder::Single);
  form.SetBounds(100, 100, 300, 200);
  auto* panel = MakeNamed<Panel>(&form, L"panel");
  panel->SetBounds(10, 20, 100, 100);
  panel->SetParent(&form);
  auto* label = MakeNamed<Label>(&form, L"label");
  label->SetBounds(5, 6, 50, 15);
  label->SetParent(panel);
  ASSERT_TRUE(form.Handle());
  POINT client{0, 0};
  ::ClientToScreen(form.Handle(), &client);
  EXPECT_GT(client.y, 100);  // the caption lies above the client area
  // The point adds each parent's offset: 10 and 20 from the panel, 5 and 6 from the label, then
  // the point 1, 2 itself.
  POINT expected{client.x + 10 + 5 + 1, client.y + 20 + 6 + 2};
  POINT got = label->ClientToScreen(POINT{1, 2});
  EXPECT_EQ(got.x, expected.x);
  EXPECT_EQ(got.y, expected.y);
  POINT back = label->ScreenToClient(got);
  EXPECT_EQ(back.x, 1);
  EXPECT_EQ(back.y, 2);
}

}  // namespace
}  // namespace menuvo::ui
