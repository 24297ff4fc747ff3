#include "startmenu/menu/metro_apps.h"

#include <algorithm>

#include "common/shell/launch.h"
#include "common/text/text.h"
#include "common/win/com.h"
#include "common/win/trace.h"
#include "startmenu/catalogue/metro_rules.h"
#include "ui/picture.h"
#include "ui/ui_thread.h"

namespace menuvo::menu {

namespace {

constexpr int kMaxPasses = 11;
constexpr DWORD kPassPauseMs = 100;

bool FileExists(const std::wstring& path) {
  const DWORD a = GetFileAttributesW(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

ui::Bitmap32 MakeMetroIcon(COLORREF color, const std::wstring& logoPath, int size) {
  ui::Bitmap32 icon(size, size);
  if (icon.Empty()) return icon;
  icon.Fill(0xFF000000u | (uint32_t(GetRValue(color)) << 16) | (uint32_t(GetGValue(color)) << 8) |
            GetBValue(color));
  const ui::Picture logo = ui::Picture::FromFile(logoPath);  // not a picture: the plain square
  if (!logo.Empty()) {
    SetStretchBltMode(icon.Dc(), HALFTONE);
    ui::DrawPicture(icon.Dc(), RECT{0, 0, size, size}, logo);
    GdiFlush();
  }
  return icon;
}

bool LaunchMetroApp(const std::wstring& appId, const std::wstring& libraryPath) {
  bool started = false;
  if (HMODULE library = LoadLibraryExW(libraryPath.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH)) {
    if (auto start = reinterpret_cast<LunettoFunction>(
            reinterpret_cast<void*>(GetProcAddress(library, "Lunetto")))) {
      wchar_t buffer[260] = {};
      appId.copy(buffer, 259);
      started = start(buffer, 260) != 0;
    }
    FreeLibrary(library);
  }
  if (!started && text::EqualsNoCase(appId, catalogue::kInternetExplorerAppId)) shell::LaunchItem(L"iexplore.exe");
  return started;
}

TMetroAppsManage::TMetroAppsManage(ui::ImageList& images, catalogue::MetroSources sources)
    : images_(images), sources_(std::move(sources)) {}

TMetroAppsManage::~TMetroAppsManage() {
  state_->stop = true;
  if (thread_.joinable()) thread_.join();
}

void TMetroAppsManage::StartLoading() {
  if (loading_) return;
  loading_ = true;
  thread_ = std::thread([this] { Run(); });
}

void TMetroAppsManage::Run() {
  try {
    win::ComScope com;
    std::weak_ptr<State> weak = state_;
    ui::ImageList* images = &images_;
    std::atomic<bool>* loaded = &loaded_;
    for (int pass = 0; pass < kMaxPasses && !loaded_ && !state_->stop; ++pass) {
      catalogue::TGetMetroInfo info(sources_);
      for (const catalogue::TnodeInfo& app : info.Apps()) {
        if (state_->stop) break;
        TMetroAppsData data;
        data.LogoPath = catalogue::ChooseLogoPath(app.Logo, FileExists);
        if (data.LogoPath.empty() || app.Name.empty() || app.AppId.empty()) continue;
        data.Name = catalogue::MenuCaptionOf(app.Name);
        data.AppId = app.AppId;
        data.Color = app.Color;
        // The icon and the list belong to the UI thread; a manager gone since is left alone.
        ui::PostToUi([weak, images, loaded, data = std::move(data)]() mutable {
          auto state = weak.lock();
          if (!state) return;
          data.ImageIndex = images->Add(MakeMetroIcon(data.Color, data.LogoPath, images->Width()));
          state->apps.push_back(std::move(data));
          *loaded = true;
        });
        loaded_ = true;
      }
      if (loaded_) {
        ui::PostToUi([weak] {
          if (auto state = weak.lock())
            std::stable_sort(state->apps.begin(), state->apps.end(),
                             [](const TMetroAppsData& a, const TMetroAppsData& b) { return a.Name < b.Name; });
        });
        break;
      }
      Sleep(kPassPauseMs);
    }
    ui::PostToUi([weak] {
      if (auto state = weak.lock()) state->finished = true;
    });
  } catch (...) {
    Trace(L"TLoadMetroThread Error:");
    state_->finished = true;
  }
}

bool TMetroAppsManage::BuildMetroMenu(ui::PopupMenu& popup, std::function<void(const std::wstring&)> launch) {
  if (building_) return false;
  building_ = true;
  popup.Items().Clear();
  popup.SetImages(&images_);
  for (const TMetroAppsData& app : state_->apps) {
    ui::MenuItem* item = popup.Items().Add(app.Name);
    item->SetImageIndex(app.ImageIndex);
    item->OnClick = [launch, appId = app.AppId](ui::MenuItem&) {
      if (launch) launch(appId);
    };
  }
  building_ = false;
  if (!state_->apps.empty()) {
    loaded_ = true;
    menuBuilt_ = true;
  }
  return true;
}

}  // namespace menuvo::menu
