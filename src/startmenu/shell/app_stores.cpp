/*
 * Creates the shared stores on the application context in a fixed order, with the pinned list
 * loaded as soon as its store exists.
 */
#include "startmenu/shell/app_stores.h"

#include "common/ini/settings.h"

namespace menuvo::startmenu {

void MakeStores(AppContext& app, catalogue::PinnedPaths pinnedPaths, std::wstring usageFile) {
  app.pinned = std::make_unique<catalogue::TUserPinedManage>(app.settings, std::move(pinnedPaths));
  app.pinned->Reload();
  app.usage = std::make_unique<catalogue::TUseProgramManage>(app.settings, std::move(usageFile));
  // Reads the frequent-list style from the settings, so the usage store's recording follows the
  // current settings from the start.
  app.usage->TrackingOff = ini::IsFrequentlyStyleZero();
  app.startMenu = std::make_unique<catalogue::TStartMenuManage>();
}

// Default pinned paths and an empty usage file name, which means the default location.
void MakeStores(AppContext& app) { MakeStores(app, catalogue::PinnedPaths::Default()); }

}  // namespace menuvo::startmenu
