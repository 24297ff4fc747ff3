#include "startmenu/menu/program_list_menus.h"

namespace menuvo::menu {

namespace {

ui::MenuItem* Item(ui::Component& form, ui::PopupMenu& menu, const wchar_t* name,
                   const wchar_t* caption, bool visible = true) {
  auto* item = ui::MakeNamed<ui::MenuItem>(&form, name);
  item->SetCaption(caption);
  item->SetVisible(visible);
  menu.Items().Append(item);
  return item;
}

}  // namespace

ProgramListMenus CreateProgramListMenus(ui::Component& form, ui::PopupMenu& pinned,
                                        ui::PopupMenu& frequent, ui::PopupMenu& allPrograms) {
  ProgramListMenus m;
  // The hidden separators are kept by name: language files and tools refer to them.
  m.pinnedRunAsAdmin = Item(form, pinned, L"Menu_Userpin_RunsAdmin", L"Run as administrator");
  Item(form, pinned, L"N7", L"-", false);
  m.pinnedTaskbar = Item(form, pinned, L"Menu_Userpin_Manage", L"Pin to Taskbar");
  m.pinnedUnpin = Item(form, pinned, L"Menu_Userpin_Delete", L"Unpin from Start Menu");
  Item(form, pinned, L"N13", L"-", false);
  m.pinnedProperties = Item(form, pinned, L"Menu_Userpin_property", L"Properties");

  m.frequentRunAsAdmin =
      Item(form, frequent, L"Menu_UsuallySoftware_RunAsAdmin", L"Run as administrator");
  Item(form, frequent, L"MenuItem4", L"-", false);
  m.frequentTaskbar = Item(form, frequent, L"Menu_UsuallySoftware_PinManage", L"Pin to Taskbar");
  m.frequentPin = Item(form, frequent, L"Menu_UsuallySoftware_AddStartMenu", L"Pin to Start Menu");
  Item(form, frequent, L"N3", L"-", false);
  m.frequentRemove = Item(form, frequent, L"Menu_UsuallySoftware_Delete", L"Remove from this list");
  Item(form, frequent, L"MenuItem7", L"-");
  m.frequentProperties = Item(form, frequent, L"Menu_UsuallySoftware_Property", L"Properties");

  m.allProgramsSettings = Item(form, allPrograms, L"AllPrograms_Setting", L"Settings");
  return m;
}

}  // namespace menuvo::menu
