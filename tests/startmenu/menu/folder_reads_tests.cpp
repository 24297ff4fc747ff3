// Folder reads that hand the window its messages between entries (a posted message is handled
// before a large read ends; a menu closed or rebuilt meanwhile gets nothing half-read), and
// the Fonts folder read through the shell folder, on this prefix's own Fonts folder.
#include <windows.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/text/text.h"
#include "common/win/com.h"
#include "startmenu/menu/folder_menus.h"
#include "startmenu/menu/folder_read_pump.h"
#include "startmenu/menu/font_menu.h"

namespace menuvo::menu {
namespace {

namespace fs = std::filesystem;

constexpr UINT kProbe = WM_APP + 77;

// A window of this thread that runs a handler when the probe reaches it.
class ProbeWindow {
 public:
  ProbeWindow() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"FolderReadProbe";
    RegisterClassExW(&wc);
    window_ = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              wc.hInstance, nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, LONG_PTR(this));
  }
  ~ProbeWindow() { DestroyWindow(window_); }
  void Post() { PostMessageW(window_, kProbe, 0, 0); }
  std::function<void()> onProbe;
  int received = 0;

 private:
  static LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<ProbeWindow*>(GetWindowLongPtrW(w, GWLP_USERDATA));
    if (msg == kProbe && self) {
      ++self->received;
      if (self->onProbe) self->onProbe();
      return 0;
    }
    return DefWindowProcW(w, msg, wp, lp);
  }
  HWND window_ = nullptr;
};

class FolderReads : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    root_ = fs::path(temp) / (L"folder_reads_" + std::to_wstring(GetCurrentProcessId()));
    fs::remove_all(root_);
    large_ = root_ / L"Large";
    fs::create_directories(large_ / L"Sub");
    for (int i = 0; i < kFiles; ++i) std::ofstream(large_ / (L"entry " + std::to_wstring(i) + L".txt")) << "x";
    handlers_ = std::make_shared<FolderMenuOptions>();
    // As the window does: hand over what is pending, go on unless the menu closed meanwhile.
    handlers_->pumpMessages = [this] { return PumpPendingExceptInput() && !menuClosed_; };
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  static constexpr int kFiles = 300;
  fs::path root_, large_;
  std::shared_ptr<FolderMenuOptions> handlers_;
  bool menuClosed_ = false;
  ui::MenuItem menu_{nullptr};
};

TEST_F(FolderReads, APostedMessageIsHandledBeforeALargeReadEnds) {
  ProbeWindow probe;
  int itemsWhenProbed = -1;
  probe.onProbe = [&] { itemsWhenProbed = menu_.Count(); };
  probe.Post();
  BuildFolderMenu(large_.wstring(), menu_, handlers_);
  EXPECT_EQ(probe.received, 1);
  EXPECT_EQ(itemsWhenProbed, 0) << "handled while the folder was still being read";
  EXPECT_EQ(menu_.Count(), kFiles + 1);

  // The same inside a submenu about to open.
  menu_.Clear();
  ui::MenuItem* folder = AddFolderItem(menu_, root_.wstring(), L"Root", handlers_);
  ui::MenuItem* large = nullptr;
  folder->OnBeforeOpen(*folder);
  for (ui::MenuItem* child : folder->Items())
    if (child->Caption() == L"Large") large = child;
  ASSERT_NE(large, nullptr);
  probe.onProbe = [&] { itemsWhenProbed = large->Count(); };
  probe.Post();
  large->OnBeforeOpen(*large);
  EXPECT_EQ(probe.received, 2);
  EXPECT_EQ(itemsWhenProbed, 1) << "only the placeholder while the read ran";
  EXPECT_EQ(large->Count(), kFiles + 2);
}

TEST_F(FolderReads, AMenuClosedDuringTheReadGetsNothingAndReadsAgainWhenItOpens) {
  ProbeWindow probe;
  ui::MenuItem* large = AddFolderItem(menu_, large_.wstring(), L"Large", handlers_);
  probe.onProbe = [&] { menuClosed_ = true; };
  probe.Post();
  large->OnBeforeOpen(*large);
  EXPECT_EQ(probe.received, 1);
  EXPECT_TRUE(HoldsOnlyPlaceholder(*large)) << "nothing half-read is kept";
  EXPECT_TRUE(large->Items()[0]->Visible());

  // Opened again later, it is read in full.
  menuClosed_ = false;
  large->OnBeforeOpen(*large);
  EXPECT_EQ(large->Count(), kFiles + 2);
  EXPECT_FALSE(large->Items()[0]->Visible());

  // A first-level read given up adds nothing.
  ui::MenuItem other(nullptr);
  probe.onProbe = [&] { menuClosed_ = true; };
  probe.Post();
  BuildFolderMenu(large_.wstring(), other, handlers_);
  EXPECT_EQ(other.Count(), 0);
}

TEST_F(FolderReads, AMenuRebuiltDuringTheReadKeepsItsNewItemsUntouched) {
  ProbeWindow probe;
  ui::MenuItem* large = AddFolderItem(menu_, large_.wstring(), L"Large", handlers_);
  const fs::path small = root_ / L"Small";
  fs::create_directories(small);
  ui::MenuItem* rebuilt = nullptr;
  // The window rebuilds its popup (the item being filled is deleted) and says so.
  probe.onProbe = [&] {
    menu_.Clear();
    rebuilt = AddFolderItem(menu_, small.wstring(), L"Small", handlers_);
    menuClosed_ = true;
  };
  probe.Post();
  large->OnBeforeOpen(*large);
  ASSERT_EQ(menu_.Count(), 1);
  ASSERT_EQ(menu_.Items()[0], rebuilt);
  EXPECT_TRUE(HoldsOnlyPlaceholder(*rebuilt));
}

TEST(FontsMenu, ListsTheShellsFontsFolderByIdentifierWithTheFontIcon) {
  win::ComScope com;
  const std::wstring fonts = FontsFolderPath();
  ASSERT_FALSE(fonts.empty());
  EXPECT_TRUE(IsFontsFolder(fonts + L"\\"));
  EXPECT_TRUE(IsFontsFolder(text::ToUpper(fonts)));
  EXPECT_FALSE(IsFontsFolder(fonts + L"\\Sub"));
  // Every entry of the folder, hidden ones included: the shell lists them all.
  std::vector<std::wstring> files;
  for (const auto& entry : fs::directory_iterator(fs::path(fonts)))
    files.push_back(text::ToLower(entry.path().wstring()));
  ASSERT_FALSE(files.empty()) << "the test prefix has fonts";

  auto handlers = std::make_shared<FolderMenuOptions>();
  std::wstring iconAskedFor;
  handlers->iconOf = [&](const std::wstring& path, bool) {
    iconAskedFor = path;
    return 7;
  };
  std::vector<std::wstring> opened;
  handlers->openById = [&](PCIDLIST_ABSOLUTE id) {
    wchar_t path[MAX_PATH] = {};
    if (SHGetPathFromIDListW(id, path)) opened.push_back(path);
  };
  ui::MenuItem root(nullptr);
  ui::MenuItem* item = AddFolderItem(root, fonts, L"Fonts", handlers);
  item->OnBeforeOpen(*item);
  EXPECT_FALSE(item->Items()[0]->Visible()) << "placeholder hidden";

  std::vector<std::wstring> listed;
  for (ui::MenuItem* child : item->Items()) {
    if (child->Tag() == kPlaceholderTag) continue;
    auto* font = dynamic_cast<FontTMenuItem*>(child);
    ASSERT_NE(font, nullptr) << text::WideToUtf8(child->Caption());
    EXPECT_FALSE(font->Caption().empty());
    EXPECT_EQ(font->ImageIndex(), 7);
    EXPECT_TRUE(font->Hint().empty()) << "kept by identifier, not by path";
    wchar_t path[MAX_PATH] = {};
    ASSERT_TRUE(SHGetPathFromIDListW(font->FullId(), path));
    listed.push_back(text::ToLower(path));
    // The caption is the shell's name of the item in its folder.
    EXPECT_EQ(font->Caption(), [&] {
      STRRET name{};
      PWSTR text = nullptr;
      font->Folder()->GetDisplayNameOf(font->Child(), SHGDN_INFOLDER, &name);
      StrRetToStrW(&name, font->Child(), &text);
      std::wstring result = text ? text : L"";
      CoTaskMemFree(text);
      return result;
    }());
  }
  EXPECT_TRUE(text::EndsWithNoCase(iconAskedFor, L".ttf"));
  std::sort(files.begin(), files.end());
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, files);

  // A click opens the item by its full identifier.
  ui::MenuItem* first = item->Items()[1];
  first->OnClick(*first);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_NE(std::find(files.begin(), files.end(), text::ToLower(opened[0])), files.end());
  EXPECT_FALSE(OpenFontItem(root)) << "only Fonts items open by identifier";
}

}  // namespace
}  // namespace menuvo::menu
