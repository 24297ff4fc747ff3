#pragma once
// The controls for the folder lists of the Documents, Pictures and Music menus: which menu,
// its folders with a tick each, and Add and Remove.
#include "companions/tunevo/folder_lists.h"
#include "companions/tunevo/setting_editors.h"
#include "ui/buttons.h"
#include "ui/check_list_box.h"
#include "ui/combo_box.h"
#include "ui/label.h"

namespace menuvo::tunevo {

class FolderListsPanel {
 public:
  FolderListsPanel(EditorContext& context, FolderLists& lists, ui::WindowedControl* page);
  // Shows the chosen list as the model holds it.
  void Show();
  void ResetTexts();
  // Places the controls with their top-left at (x, y); returns the width and height used.
  SIZE Layout(int x, int y, const Metrics& m);

 private:
  void AddFolder();
  int List() const;

  EditorContext& context_;
  FolderLists& lists_;
  ui::Label* label_;
  ui::ComboBox* which_;
  ui::CheckListBox* folders_;
  ui::Button *add_, *remove_;
};

}  // namespace menuvo::tunevo
