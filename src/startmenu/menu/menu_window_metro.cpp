// The Metro apps submenu of the right column: the catalogue loads on the first show, the
// submenu is rebuilt from it each time it opens, and a click starts the app.
#include "startmenu/menu/menu_window.h"

namespace menuvo::menu {

void MenuWindow::StartMetroLoading() {
  if (!metroApps_) {
    // Menu rows hold small icons.
    c_.metroIcons->Reset(GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON));
    metroApps_ = std::make_unique<TMetroAppsManage>(*c_.metroIcons);
  }
  metroApps_->StartLoading();
}

bool MenuWindow::BuildMetroAppsMenu(ui::PopupMenu& popup) {
  if (!metroApps_) return false;
  const std::wstring library = app_.exeFolder + L"Lunetto.dll";
  return metroApps_->BuildMetroMenu(popup, [this, library](const std::wstring& appId) {
    LaunchMetroApp(appId, library);
    CloseMenu();
  });
}

}  // namespace menuvo::menu
