/*
 * Tests ApplyTo, which walks the components owned by a named form and replaces their texts with
 * entries from a loaded language file, found by component name. Each kind has its own rule:
 * labels, buttons and menu items take a caption; multi-state labels take items by index; image
 * notes take a hint only when it is shown; combo and check-list items, tree nodes and list-view
 * columns are replaced by index while selection and ticks are kept. A key missing from the file
 * leaves the design text in place. A component whose translation fails ends the walk without
 * undoing what was already set, and the form's own caption changes only when ApplyOptions asks for
 * it.
 */
#include <gtest/gtest.h>

#include "common/win/files.h"
#include "controls/image_button.h"
#include "controls/image_panel.h"
#include "controls/listview/rd_list_view.h"
#include "controls/notes.h"
#include "controls/translate.h"
#include "test_support.h"
#include "controls/labels.h"
#include "ui/buttons.h"
#include "ui/check_list_box.h"
#include "ui/combo_box.h"
#include "ui/form.h"
#include "ui/page_control.h"
#include "ui/tool_bar.h"
#include "ui/popup_menu.h"
#include "ui/tree_view.h"

namespace menuvo::controls {
namespace {

// A component that claims to be a multi-state label without being one: translating it fails.
struct Impostor : ui::Component {
  using ui::Component::Component;
  // Being registered under the name note, which has item keys in the file, it steers the walk into
  // the multi-state label branch, where it lacks what that branch needs.
  bool IsKindOf(ui::Kind kind) const override { return kind == ui::Kind::LabelNote; }
};

// A kind of its own built on the push button: translated as a button.
struct DerivedButton : ui::Button {
  using ui::Button::Button;
  // Its caption must still be translated, which shows that recognising a button does not depend on
  // GetKind alone.
  ui::Kind GetKind() const override { return ui::Kind::Component; }
};

class Translate : public ::testing::Test {
 protected:
  // DisplayName is asserted so that a missing or unreadable test file stops the test early. The
  // form is named because the walk skips an unnamed one.
  void SetUp() override {
    language_.LoadLanguage(L"Testish");
    ASSERT_EQ(language_.DisplayName(), L"Testish");
    form_.SetName(L"frmTest");
    form_.SetCaption(L"Design caption");
  }
  // The test language files are looked up under the source folder taken from the MENUVO_SOURCE
  // environment variable.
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
  // This caption has no key, so the check below shows that only the items are replaced.
  note->SetCaption(L"not an item");
  auto* shown = ui::MakeNamed<TImageNote>(&form_, L"hintShown");
  shown->SetHint(L"shown");
  shown->SetShowHint(true);
  // This note's hint is never switched on, so it must stay untranslated even though the file has a
  // key for it.
  auto* hidden = ui::MakeNamed<TImageNote>(&form_, L"hintHidden");
  hidden->SetHint(L"hidden");
  auto* open = ui::MakeNamed<ui::MenuItem>(&form_, L"menu_Open");
  open->SetCaption(L"Open");
  auto* keep = ui::MakeNamed<ui::MenuItem>(&form_, L"menu_Keep");
  keep->SetCaption(L"Keep me");
  auto* button = ui::MakeNamed<TRdImageButton>(&form_, L"btn_Power");
  button->SetCaption(L"Shut down");
  // No text is set here; the fold button's caption comes entirely from the file.
  auto* fold = ui::MakeNamed<TRdFoldPanel>(&form_, L"fold");

  ApplyTo(language_, form_);

  EXPECT_EQ(run->Caption(), L"Ausf\u00fchren");  // key written in other letter case
  EXPECT_EQ(untouched->Caption(), L"Help");
  EXPECT_EQ(note->Items()[0].Text, L"One");
  // Only the second item has a key, so each item is looked up by its own index.
  EXPECT_EQ(note->Items()[1].Text, L"Zwei");
  EXPECT_EQ(note->Caption(), L"not an item");  // items, not the caption
  EXPECT_EQ(shown->Hint(), L"Gezeigt");
  EXPECT_EQ(hidden->Hint(), L"hidden");  // hint not shown: not translated
  EXPECT_EQ(open->Caption(), L"\u00d6ffnen");
  EXPECT_EQ(keep->Caption(), L"Keep me");
  EXPECT_EQ(button->Caption(), L"Herunterfahren");
  EXPECT_EQ(fold->ButtonCaption(), L"Faltblatt");
  EXPECT_EQ(form_.Caption(), L"Design caption");  // only the About variant sets it
  // The flag turns on the About variant, the only one that replaces the form's caption.
  ApplyTo(language_, form_, ApplyOptions{true});
  EXPECT_EQ(form_.Caption(), L"Test window");
}

// Both controls are parented and given real windows so that their items live in the controls
// themselves.
TEST_F(Translate, ComboKeepsSelectionAndTreeCountsAllNodesInDisplayOrder) {
  form_.SetBounds(0, 0, 300, 300);
  auto* combo = ui::MakeNamed<ui::ComboBox>(&form_, L"combo");
  combo->SetParent(&form_);
  for (const wchar_t* text : {L"red", L"green", L"blue"}) combo->Add(text);
  // The selection is set before translating to show that replacing item texts does not lose it.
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
  // Nodes are indexed depth first, in the order they are shown, so the grandchild comes before the
  // second root.
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"Wurzel", L"child", L"Enkel", L"Zweite Wurzel"}));
}

// Column 0 has no key and keeps its text; columns 1 and 2 are matched by their position.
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

// Creation order matters: the failing component sits between two translatable ones, so the first
// keeps its new caption and the last is never reached.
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

// The walk covers only components the named form owns directly, so an unnamed form changes
// nothing, and a submenu owned by a menu item is skipped even though its name has a key.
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

// A separate Kinds file covers every captioned kind on a live window, including a control the file
// has no key for.
TEST(TranslateKinds, EveryCaptionKindAndTheTickListItemsKeepingTheirTicks) {
  language::TLanguage language{L"Menuvo", win::GetEnv(L"MENUVO_SOURCE") + L"\\tests\\controls\\data"};
  language.LoadLanguage(L"Kinds");
  ASSERT_EQ(language.DisplayName(), L"Kinds");
  ui::Form form;
  form.SetName(L"frmKinds");
  form.SetBounds(0, 0, 400, 300);
  // Each control gets bounds and the form as parent, so it has a real window whose text can be
  // checked.
  auto place = [&](auto* control, int top) {
    control->SetBounds(10, top, 120, 22);
    control->SetParent(&form);
    return control;
  };
  auto* ok = place(ui::MakeNamed<ui::Button>(&form, L"btn_Ok"), 0);
  auto* cancel = place(ui::MakeNamed<ui::Button>(&form, L"btn_Cancel"), 25);  // no key in the file
  auto* group = place(ui::MakeNamed<ui::GroupBox>(&form, L"grp_Options"), 50);
  auto* wrap = place(ui::MakeNamed<ui::CheckBox>(&form, L"chk_Wrap"), 75);
  auto* left = place(ui::MakeNamed<ui::RadioButton>(&form, L"rad_Left"), 100);
  auto* bar = ui::MakeNamed<ui::ToolBar>(&form, L"bar");
  bar->SetParent(&form);
  auto* open = ui::MakeNamed<ui::ToolButton>(&form, L"tb_Open");
  // The tool button sits on the bar so the bar has to resize it when its text changes.
  open->SetParent(bar);
  auto* bold = place(ui::MakeNamed<ui::SpeedButton>(&form, L"sb_Bold"), 125);
  auto* pages = place(ui::MakeNamed<ui::PageControl>(&form, L"pages"), 150);
  auto* general = ui::MakeNamed<ui::TabSheet>(&form, L"ts_General");
  // The tab sheet is attached to the page control rather than placed on the form.
  general->SetPageControl(pages);
  auto* parts = place(ui::MakeNamed<ui::CheckListBox>(&form, L"clb_Parts"), 200);
  auto* derived = place(ui::MakeNamed<DerivedButton>(&form, L"btn_Derived"), 250);
  auto* skinned = ui::MakeNamed<TRdLabel>(&form, L"lbl_Skinned");
  for (ui::Captioned* c : std::initializer_list<ui::Captioned*>{ok, cancel, group, wrap, left, open, bold, general,
                                                                 derived, skinned})
    c->SetCaption(L"design");
  parts->Add(L"head", true);
  parts->Add(L"body", false);
  parts->Add(L"foot", true);
  parts->SetItemIndex(1);
  // Creating the handle here means translation must update live windows, not only stored captions.
  ASSERT_TRUE(form.Handle());

  ApplyTo(language, form);

  std::vector<std::wstring> captions;
  for (ui::Captioned* c : std::initializer_list<ui::Captioned*>{ok, cancel, group, wrap, left, open, bold, general,
                                                                 derived, skinned})
    captions.push_back(c->Caption());
  EXPECT_EQ(captions, (std::vector<std::wstring>{L"\u00dcbernehmen", L"design", L"Optionen", L"Umbrechen", L"Links",
                                                 L"\u00d6ffnen", L"Fett", L"Allgemein", L"Abgeleitet",
                                                 L"Hinterlegt"}));
  wchar_t shown[64] = {};
  ::GetWindowTextW(wrap->Handle(), shown, 64);  // the live window shows it
  EXPECT_STREQ(shown, L"Umbrechen");
  EXPECT_EQ(open->Width(), open->PreferredWidth());  // the bar made room for the new text

  std::vector<std::wstring> items;
  std::vector<bool> ticks;
  for (int i = 0; i < parts->Count(); ++i) {
    items.push_back(parts->Item(i).caption);
    ticks.push_back(parts->Item(i).checked);
  }
  EXPECT_EQ(items, (std::vector<std::wstring>{L"Kopf", L"body", L"Fu\u00df"}));
  // Replacing item texts must keep each item's tick and the selected index.
  EXPECT_EQ(ticks, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(parts->ItemIndex(), 1);
}

}  // namespace
}  // namespace menuvo::controls
