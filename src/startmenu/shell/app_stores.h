#pragma once
// The stores every window shares, made at start-up before any window exists. The pinned list
// is read from its file here, before anything can pin: a file dropped on the Start button or
// a shortcut appearing in the Programs folder before the menu's first data load would
// otherwise be saved over the user's whole list.
#include <string>

#include "startmenu/catalogue/pinned_store.h"
#include "startmenu/shell/app_context.h"

namespace menuvo::startmenu {

// The pinned store (loaded), the usage store (recording off when the frequent list is
// switched off) and the Start Menu catalogue. usageFile empty: the per-user data folder's.
void MakeStores(AppContext& app, catalogue::PinnedPaths pinnedPaths, std::wstring usageFile = {});
void MakeStores(AppContext& app);

}  // namespace menuvo::startmenu
