#include <gtest/gtest.h>

#include "common/win/files.h"
#include "controls/image_button.h"
#include "controls/image_panel.h"
#include "controls/listview/rd_list_view.h"
#include "controls/notes.h"
#include "controls/translate.h"
#include "test_support.h"
#include "ui/combo_box.h"
#include "ui/form.h"
#include "ui/popup_menu.h"
#include "ui/tree_view.h"

namespace menuvo::controls {
namespace {

// A component that claims to be a multi-state label without being one: translating it fails.
struct Impostor : ui::Component {
  using ui::Component::Component;
  bool IsKindOf(ui::Kind kind) const override { return kind == ui::Kind::LabelNote; }
};

class Translate : public ::testing::Test {
 protected:
  void SetUp() override {
    language_.LoadLanguage(L"Testish");
    ASSERT_EQ(language_.DisplayName(), L"Testish");
    form_.SetName(L"frmTest");
    form_.SetCaption(L"Design caption");
  }
  language::TLanguage language_{L"Menuvo", win::GetEnv(L"MENUVO_SOURCE") + L"\\tests\\controls\\data"};
  ui::Form form_;
};

TEST_F(Translate, KeysOfEachKindAreFoundAndMissingOnesKeepTheText) {
  auto* run = ui::MakeNamed<ui::Label>(&form_, L"lbl_Run");
  run->SetCaption(L"Run");
  auto* untouched = ui::MakeNamed<ui::Label>(&form_, L"lbl_Help");
  untouched->SetCaption(L"Help");
  auto* note = ui::MakeNamed<TLabelNote>(&form_, L"note");
  note->Items().Add().Text = L"One";
  note->Items().Add().Text = L"Two";
  note->SetCaption(L"not an item");
  auto* shown = ui::MakeNamed<TImageNote>(&form_, L"hintShown");
  shown->SetHint(L"shown");
  shown->SetShowHint(true);
  auto* hidden = ui::MakeNamed<TImageNote>(&form_, L"hintHidden");
  hidden->SetHint(L"hidden");
  auto* open = ui::MakeNamed<ui::MenuItem>(&form_, L"menu_Open");
  open->SetCaption(L"Open");
  auto* keep = ui::MakeNamed<ui::MenuItem>(&form_, L"menu_Keep");
  keep->SetCaption(L"Keep me");
  auto* button = ui::MakeNamed<TRdImageButton>(&form_, L"btn_Power");
  button->SetCaption(L"Shut down");
  auto* fold = ui::MakeNamed<TRdFoldPanel>(&form_, L"fold");

  ApplyTo(language_, form_);

  EXPECT_EQ(run->Caption(), L"Ausf\u00fchren");  // key written in other letter case
  EXPECT_EQ(untouched->Caption(), L"Help");
  EXPECT_EQ(note->Items()[0].Text, L"One");
  EXPECT_EQ(note->Items()[1].Text, L"Zwei");
  EXPECT_EQ(note->Caption(), L"not an item");  // items, not the caption
  EXPECT_EQ(shown->Hint(), L"Gezeigt");
  EXPECT_EQ(hidden->Hint(), L"hidden");  // hint not shown: not translated
  EXPECT_EQ(open->Caption(), L"\u00d6ffnen");
  EXPECT_EQ(keep->Caption(), L"Keep me");
  EXPECT_EQ(button->Caption(), L"Herunterfahren");
  EXPECT_EQ(fold->ButtonCaption(), L"Faltblatt");
  EXPECT_EQ(form_.Caption(), L"Design caption");  // only the About variant sets it
  ApplyTo(language_, form_, ApplyOptions{true});
  EXPECT_EQ(form_.Caption(), L"Test window");
}

TEST_F(Translate, ComboKeepsSelectionAndTreeCountsAllNodesInDisplayOrder) {
  form_.SetBounds(0, 0, 300, 300);
  auto* combo = ui::MakeNamed<ui::ComboBox>(&form_, L"combo");
  combo->SetParent(&form_);
  for (const wchar_t* text : {L"red", L"green", L"blue"}) combo->Add(text);
  combo->SetItemIndex(2);
  auto* tree = ui::MakeNamed<ui::TreeView>(&form_, L"tree");
  tree->SetParent(&form_);
  ui::TreeNode* root = tree->AddChild(nullptr, L"root");
  ui::TreeNode* child = tree->AddChild(root, L"child");
  tree->AddChild(child, L"grandchild");
  tree->AddChild(nullptr, L"second root");
  ASSERT_TRUE(form_.Handle());

  ApplyTo(language_, form_);

  EXPECT_EQ(combo->Item(0), L"Rot");
  EXPECT_EQ(combo->Item(1), L"green");
  EXPECT_EQ(combo->Item(2), L"Blau");
  EXPECT_EQ(combo->ItemIndex(), 2);
  std::vector<std::wstring> texts;
  for (ui::TreeNode* node : tree->AllNodes()) texts.push_back(node->Text());
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"Wurzel", L"child", L"Enkel", L"Zweite Wurzel"}));
}

TEST_F(Translate, ListViewColumnsAreTranslatedByIndex) {
  auto* list = ui::MakeNamed<TRdListView>(&form_, L"list");
  list->SetParent(&form_);
  list->Columns().resize(3);
  list->Columns()[0].Caption = L"Name";
  list->Columns()[1].Caption = L"Size";
  list->Columns()[2].Caption = L"Type";

  ApplyTo(language_, form_);

  EXPECT_EQ(list->Columns()[0].Caption, L"Name");
  EXPECT_EQ(list->Columns()[1].Caption, L"Gr\u00F6\u00DFe");
  EXPECT_EQ(list->Columns()[2].Caption, L"Art");
}

TEST_F(Translate, AnErrorEndsTheWalkAndKeepsWhatWasSet) {
  auto* before = ui::MakeNamed<ui::Label>(&form_, L"lbl_Run");
  before->SetCaption(L"Run");
  ui::MakeNamed<Impostor>(&form_, L"note");
  auto* after = ui::MakeNamed<TRdImageButton>(&form_, L"btn_Power");
  after->SetCaption(L"Shut down");
  ApplyTo(language_, form_);
  EXPECT_EQ(before->Caption(), L"Ausf\u00fchren");
  EXPECT_EQ(after->Caption(), L"Shut down");
}

TEST_F(Translate, UnnamedWindowAndOwnedComponentsOfChildrenAreLeftAlone) {
  ui::Form unnamed;
  auto* label = ui::MakeNamed<ui::Label>(&unnamed, L"lbl_Run");
  label->SetCaption(L"Run");
  ApplyTo(language_, unnamed);
  EXPECT_EQ(label->Caption(), L"Run");

  auto* item = ui::MakeNamed<ui::MenuItem>(&form_, L"menu_Parent");
  ui::MenuItem* sub = item->Add(L"Open");  // owned by the item, not by the window
  sub->SetName(L"menu_Open");
  ApplyTo(language_, form_);
  EXPECT_EQ(sub->Caption(), L"Open");
}

}  // namespace
}  // namespace menuvo::controls
