#pragma once
// The items of the program lists' popup menus (a pinned row, a frequent row) and of the
// All Programs row, made as named components of the form so the translator finds them.
#include "ui/popup_menu.h"

namespace menuvo::menu {

struct ProgramListMenus {
  // PopupMenu_UserPin.
  ui::MenuItem *pinnedRunAsAdmin = nullptr, *pinnedTaskbar = nullptr;
  ui::MenuItem *pinnedUnpin = nullptr, *pinnedProperties = nullptr;
  // PopupMenu_UsuallySoftware.
  ui::MenuItem *frequentRunAsAdmin = nullptr, *frequentTaskbar = nullptr;
  ui::MenuItem *frequentPin = nullptr, *frequentRemove = nullptr, *frequentProperties = nullptr;
  // PopupMenu_AllPrograms.
  ui::MenuItem* allProgramsSettings = nullptr;
};

ProgramListMenus CreateProgramListMenus(ui::Component& form, ui::PopupMenu& pinned,
                                        ui::PopupMenu& frequent, ui::PopupMenu& allPrograms);

}  // namespace menuvo::menu
