#pragma once
// TMetroAppsManage: the Metro apps offered in the right column's submenu. A loading thread
// enumerates them (up to 11 passes until one finds any) and hands each app to the UI thread,
// which makes its 16 x 16 icon in the tile colour and appends it; the list is then sorted.
#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "startmenu/catalogue/metro_catalogue.h"
#include "ui/bitmap32.h"
#include "ui/image_list.h"
#include "ui/popup_menu.h"

namespace menuvo::menu {

struct TMetroAppsData {
  std::wstring Name;  // "&" doubled for menus
  std::wstring AppId;
  int ImageIndex = -1;
  std::wstring LogoPath;
  COLORREF Color = 0;
};

// The tile-coloured square with the logo drawn over it, scaled to size x size.
ui::Bitmap32 MakeMetroIcon(COLORREF color, const std::wstring& logoPath, int size);

// Starts the app through Lunetto.dll (by full path); false when the library, its function or
// the start failed. The browser entry then falls back to iexplore.exe.
using LunettoFunction = int(__stdcall*)(const wchar_t* appId, int length);
bool LaunchMetroApp(const std::wstring& appId, const std::wstring& libraryPath);

class TMetroAppsManage {
 public:
  explicit TMetroAppsManage(ui::ImageList& images, catalogue::MetroSources sources = {});
  ~TMetroAppsManage();
  TMetroAppsManage(const TMetroAppsManage&) = delete;
  TMetroAppsManage& operator=(const TMetroAppsManage&) = delete;

  void StartLoading();
  bool Loading() const { return loading_; }
  bool Loaded() const { return loaded_; }
  // True once the loading thread has ended (tests wait for it).
  bool Finished() const { return state_->finished; }
  const std::vector<TMetroAppsData>& Apps() const { return state_->apps; }
  // Fills the popup with the apps; false while another build runs.
  bool BuildMetroMenu(ui::PopupMenu& popup, std::function<void(const std::wstring& appId)> launch);

 private:
  struct State {
    std::vector<TMetroAppsData> apps;  // UI thread only
    std::atomic<bool> finished{false};
    std::atomic<bool> stop{false};
  };
  void Run();

  ui::ImageList& images_;
  catalogue::MetroSources sources_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
  std::thread thread_;
  bool loading_ = false;
  std::atomic<bool> loaded_{false};
  bool building_ = false;
  bool menuBuilt_ = false;
};

}  // namespace menuvo::menu
