// The Metro apps submenu of the right column.
#include "startmenu/menu/menu_window.h"

namespace menuvo::menu {

bool MenuWindow::BuildMetroAppsMenu(ui::PopupMenu&) { return false; }

}  // namespace menuvo::menu
