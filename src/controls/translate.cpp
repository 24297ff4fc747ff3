/*
 * Applies a language's texts to one window. ApplyTo reads from the section named by the prefix, an
 * underscore and the window name. For each component it picks the first kRows row whose kinds the
 * component is of and runs that row's handler. Handlers cast the component to the type their kinds
 * imply and write back each text read, with the current one as default. A failed reference cast
 * throws, and the catch in ApplyTo then ends the loop.
 */
#include "controls/translate.h"

#include <string>

#include "common/win/trace.h"
#include "controls/image_button.h"
#include "controls/image_panel.h"
#include "controls/notes.h"
#include "ui/captioned.h"
#include "ui/check_list_box.h"
#include "ui/column_captions.h"
#include "ui/combo_box.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/popup_menu.h"
#include "ui/tree_view.h"

namespace menuvo::controls {

namespace {

using ui::Kind;

// Reads one key of the window's section with the current text as default.
struct Reader {
  const language::TLanguage& language;
  const std::wstring& section;
  std::wstring operator()(const std::wstring& key, const std::wstring& current) const {
    return language.ReadText(section, key, current);
  }
};

// Name "Sort" and index 2 give "Sort.Items[2].Caption".
std::wstring ItemKey(const std::wstring& name, int index) {
  return name + L".Items[" + std::to_wstring(index) + L"].Caption";
}

void LabelNoteItems(ui::Component& c, const Reader& read) {
  auto& note = dynamic_cast<TLabelNote&>(c);
  for (int i = 0; i < note.Items().Count(); ++i)
    note.Items()[i].Text = read(ItemKey(c.Name(), i), note.Items()[i].Text);
}

void ImageNoteHint(ui::Component& c, const Reader& read) {
  auto& note = dynamic_cast<TImageNote&>(c);
  // The hint is only read for notes that show it; other notes keep their hint text.
  if (note.ShowHint()) note.SetHint(read(c.Name() + L".Hint", note.Hint()));
}

// Labels, buttons of every kind and tab sheets: all expose their caption the same way.
void Caption(ui::Component& c, const Reader& read) {
  auto& captioned = dynamic_cast<ui::Captioned&>(c);
  captioned.SetCaption(read(c.Name() + L".Caption", captioned.Caption()));
}

void MenuItemCaption(ui::Component& c, const Reader& read) {
  auto& item = dynamic_cast<ui::MenuItem&>(c);
  item.SetCaption(read(c.Name() + L".Caption", item.Caption()));
}

void FoldPanelCaption(ui::Component& c, const Reader& read) {
  auto& panel = dynamic_cast<TRdFoldPanel&>(c);
  panel.SetButtonCaption(read(c.Name() + L".Caption", panel.ButtonCaption()));
}

void ImageButtonCaption(ui::Component& c, const Reader& read) {
  auto& button = dynamic_cast<TRdImageButton&>(c);
  button.SetCaption(read(c.Name() + L".Caption", button.Caption()));
}

void ListItems(ui::Component& c, const Reader& read) {
  // One row covers combo boxes and check list boxes, so the concrete type is tested here; anything
  // not a combo box must be a check list box.
  if (auto* combo = dynamic_cast<ui::ComboBox*>(&c)) {
    for (int i = 0; i < combo->Count(); ++i) combo->SetItem(i, read(ItemKey(c.Name(), i), combo->Item(i)));
    return;
  }
  auto& list = dynamic_cast<ui::CheckListBox&>(c);
  for (int i = 0; i < list.Count(); ++i) list.SetItemCaption(i, read(ItemKey(c.Name(), i), list.Item(i).caption));
}

void TreeNodes(ui::Component& c, const Reader& read) {
  auto& tree = dynamic_cast<ui::TreeView&>(c);
  int i = 0;
  // Keys count nodes in the order AllNodes returns them, so the index is a running number over
  // that whole sequence.
  for (ui::TreeNode* node : tree.AllNodes()) {
    node->SetText(read(ItemKey(c.Name(), i), node->Text()));
    ++i;
  }
}

void ListColumns(ui::Component& c, const Reader& read) {
  auto* list = dynamic_cast<ui::ColumnCaptions*>(&c);
  // Unlike the other handlers, a component without column captions is skipped instead of throwing.
  if (!list) return;
  for (int i = 0; i < list->ColumnCount(); ++i)
    list->SetColumnCaption(
        i, read(c.Name() + L".Columns[" + std::to_wstring(i) + L"].Caption", list->ColumnCaption(i)));
}

struct Row {
  std::initializer_list<Kind> kinds;
  void (*apply)(ui::Component&, const Reader&);
};

// In the order of the kinds table: the first row a component is of wins, so a multi-state
// label gets its items and not its caption.
const Row kRows[] = {
    {{Kind::LabelNote}, LabelNoteItems},
    {{Kind::ImageNote}, ImageNoteHint},
    {{Kind::Label, Kind::Button, Kind::GroupBox, Kind::CheckBox, Kind::RadioButton, Kind::ToolButton,
      Kind::SpeedButton, Kind::TabSheet},
     Caption},
    {{Kind::MenuItem}, MenuItemCaption},
    {{Kind::FoldPanel}, FoldPanelCaption},
    {{Kind::ImageButton}, ImageButtonCaption},
    {{Kind::CheckListBox, Kind::ComboBox}, ListItems},
    {{Kind::TreeView}, TreeNodes},
    {{Kind::ListView}, ListColumns},
};

// Rows are scanned in table order and, within a row, in kind order. Components of no listed kind
// get nullptr and are left alone.
const Row* RowFor(const ui::Component& c) {
  for (const Row& row : kRows)
    for (Kind kind : row.kinds)
      if (c.IsKindOf(kind)) return &row;
  return nullptr;
}

}  // namespace

void ApplyTo(const language::TLanguage& language, ui::Component& window, ApplyOptions options) {
  if (window.Name().empty()) return;
  // Prefix "Menuvo" and window "Main" give section "Menuvo_Main".
  const std::wstring section = language.Prefix() + L"_" + window.Name();
  Reader read{language, section};
  try {
    if (options.windowCaption)
      if (auto* form = dynamic_cast<ui::Form*>(&window))
        form->SetCaption(read(window.Name() + L".Caption", form->Caption()));
    // The loop runs over a copy of the component list, so a handler that changes the window's
    // components doesn't disturb it.
    for (ui::Component* c : std::vector<ui::Component*>(window.Components()))
      if (const Row* row = RowFor(*c)) row->apply(*c, read);
  } catch (...) {
    // What was set so far stays set; the rest keeps its current texts.
    win::Trace(L"ApplyTo Error:");
  }
}

}  // namespace menuvo::controls
