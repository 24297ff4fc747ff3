// The right column's behaviour: hovering a row (its highlight, the user picture, the submenu
// after half a second), clicks and double clicks, the rows' context menus, their commands and
// the submenus of folder contents and Control Panel items.
#include <shlobj.h>

#include <unordered_map>

#include "common/ini/settings.h"
#include "common/ini/settings_sections.h"
#include "common/language/language.h"
#include "common/language/messages.h"
#include "common/protocol/copy_data.h"
#include "common/protocol/messages.h"
#include "common/protocol/names.h"
#include "common/shell/app_frame.h"
#include "common/shell/redirection.h"
#include "common/shell/shell_info.h"
#include "common/text/text.h"
#include "common/win/com.h"
#include "common/win/trace.h"
#include "startmenu/menu/folder_menus.h"
#include "startmenu/menu/folder_read_pump.h"
#include "startmenu/menu/font_menu.h"
#include "startmenu/menu/menu_window.h"
#include "startmenu/menu/right_commands.h"
#include "startmenu/shell/start_button.h"
#include "startmenu/shell/taskbar_control.h"

namespace menuvo::menu {

namespace {

constexpr UINT kPictureMs = 500;
constexpr UINT kLeaveColumnMs = 700;
constexpr int kControlPanelRow = 17;

bool LeftButtonHeld() { return GetKeyState(VK_LBUTTON) < 0; }

template <typename Step>
void Quietly(Step&& step) {
  try {
    step();
  } catch (...) {
  }
}

// The shell's context menu of a file or folder (or, with an empty path, of Computer) at a
// screen point.
void ShowShellMenuFor(HWND owner, const std::wstring& path, POINT screen) {
  shell::RedirectionOff redirection;
  PIDLIST_ABSOLUTE absolute = nullptr;
  HRESULT hr = path.empty() ? SHGetSpecialFolderLocation(owner, CSIDL_DRIVES, &absolute)
                            : SHParseDisplayName(path.c_str(), nullptr, &absolute, 0, nullptr);
  if (FAILED(hr) || !absolute) return;
  IShellFolder* parent = nullptr;
  PCUITEMID_CHILD child = nullptr;
  if (SUCCEEDED(SHBindToParent(absolute, IID_IShellFolder, reinterpret_cast<void**>(&parent), &child))) {
    POINT client = screen;
    ScreenToClient(owner, &client);
    shell::ShowShellContextMenu(owner, parent, child, client);
    parent->Release();
  }
  CoTaskMemFree(absolute);
}

void OpenIdList(PCIDLIST_ABSOLUTE id) {
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_IDLIST | SEE_MASK_FLAG_NO_UI;
  info.lpIDList = const_cast<ITEMIDLIST*>(id);
  info.nShow = SW_SHOWNORMAL;
  ShellExecuteExW(&info);
}

void OpenPath(const std::wstring& path) {
  if (path.empty()) return;
  shell::RedirectionOff redirection;
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_FLAG_NO_UI;
  info.lpFile = path.c_str();
  info.nShow = SW_SHOW;
  ShellExecuteExW(&info);
}

// The real calls behind the row commands.
class WindowCommandHost final : public RightCommandHost {
 public:
  WindowCommandHost(HWND window, startmenu::AppContext& app, MenuWindow& menu)
      : window_(window), app_(app), menu_(menu) {}
  bool OpenWithShell(const std::wstring& verb, const std::wstring& file, const std::wstring& parameters,
                    int show) override {
    Trace(L"Right command: ", verb, L" ", file, L" ", parameters);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_FLAG_NO_UI;
    info.hwnd = window_;
    info.lpVerb = verb.empty() ? nullptr : verb.c_str();
    info.lpFile = file.c_str();
    info.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
    info.nShow = show;
    return ShellExecuteExW(&info) != FALSE;
  }
  bool StartSystemProgram(const std::wstring& program, const std::wstring& parameters) override {
    // From the system folder by full path: never a program of that name from elsewhere.
    wchar_t system[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(system, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return false;
    const std::wstring exe = std::wstring(system) + L"\\" + program;
    Trace(L"Right command: ", exe, L" ", parameters);
    std::wstring commandLine = L"\"" + exe + L"\" " + parameters;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
      return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
  }
  void OpenSettings() override {
    if (app_.button) app_.button->RunMenuCommand(startmenu::kCmdSettings);
  }
  void SwitchToMetro() override {
    if (app_.button) app_.button->RunMenuCommand(startmenu::kCmdSwitchToMetro);
  }
  void ShowRunDialog() override {
    if (app_.button) app_.button->RunMenuCommand(startmenu::kCmdRun);
  }
  void CloseMenu() override { menu_.CloseMenu(); }

 private:
  HWND window_;
  startmenu::AppContext& app_;
  MenuWindow& menu_;
};

}  // namespace

void MenuWindow::WireRightColumn() {
  auto handlers = std::make_shared<FolderMenuOptions>();
  // Ordinary files share their type's icon: asking by extension spares the disk for each file
  // of a large folder. Programs, shortcuts and icons have icons of their own.
  handlers->iconOf = [cache = std::make_shared<std::unordered_map<std::wstring, int>>()](
                         const std::wstring& path, bool folder) {
    const size_t dot = path.find_last_of(L".\\");
    const std::wstring ext = dot != std::wstring::npos && path[dot] == L'.' ? text::ToLower(path.substr(dot)) : L"";
    const bool ownIcon = folder || ext.empty() || ext == L".exe" || ext == L".lnk" || ext == L".ico" ||
                         ext == L".url" || ext == L".cur" || ext == L".msc";
    if (ownIcon) return shell::GetSysIconIndex(path, false);
    if (auto it = cache->find(ext); it != cache->end()) return it->second;
    SHFILEINFOW info{};
    SHGetFileInfoW(ext.c_str(), FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                   SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES);
    return (*cache)[ext] = info.iIcon;
  };
  handlers->displayName = [](const std::wstring& path) { return shell::GetDisplayName(path); };
  handlers->open = [](const std::wstring& path) { OpenPath(path); };
  handlers->openById = [](PCIDLIST_ABSOLUTE id) { OpenIdList(id); };
  handlers->pumpMessages = [this] { return PumpDuringFolderRead(); };
  folderOptions_ = handlers;
  folderHandlers_ = handlers;

  for (int row = 0; row < kRightRows; ++row) {
    std::vector<ui::Control*> parts{c_.rowButtons[size_t(row)], c_.rowLabels[size_t(row)]};
    if (c_.rowArrows[size_t(row)]) parts.push_back(c_.rowArrows[size_t(row)]);
    for (ui::Control* part : parts) {
      const bool arrow = part == c_.rowArrows[size_t(row)];
      part->OnMouseEnter = [this, row](ui::Control&) { Quietly([&] { OnRightRowEnter(row); }); };
      part->OnMouseMove = [this, row](ui::Control&, ui::ShiftState, int, int) {
        Quietly([&] { OnRightRowMove(row); });
      };
      part->OnMouseLeave = [this, row](ui::Control&) { Quietly([&] { OnRightRowLeave(row); }); };
      if (!arrow) part->OnClick = [this, row](ui::Control&) { Quietly([&] { OnRightRowClick(row); }); };
      part->OnDblClick = [this, row, arrow](ui::Control&) {
        if (RightRowRunsOnDoubleClick(row, arrow)) Quietly([&] { RunRightCommandOf(row); });
      };
      part->OnContextPopup = [this, row](ui::Control&, POINT, bool& handled) {
        try {
          handled = OnRightRowContext(row);
        } catch (...) {
          handled = true;
        }
      };
      const bool documents = row >= 1 && row <= 3;
      if (row != 11 && row != 14) part->SetPopupMenu(documents ? c_.docPropertyMenu : c_.labelMenu);
    }
  }
  CreateRowContextItems();
  for (ui::PopupMenu* popup : {c_.labelButtonMenu, c_.labelControlMenu}) {
    popup->OnPopup = [this](ui::PopupMenu&) { submenuOpen_ = true; };
    popup->OnClose = [this](ui::PopupMenu&) { submenuOpen_ = false; };
    popup->OnItemDblClick = [this](ui::PopupMenu&, ui::MenuItem& item) {
      if (!OpenFontItem(item)) OpenPath(ItemPath(item));
    };
    popup->OnItemRightClick = [this](ui::PopupMenu&, ui::MenuItem& item) {
      POINT at{};
      GetCursorPos(&at);
      POINT client = at;
      ScreenToClient(Handle(), &client);
      if (ShowFontItemMenu(Handle(), item, client)) return;
      if (const std::wstring path = ItemPath(item); !path.empty()) ShowShellMenuFor(Handle(), path, at);
    };
  }
  // Menu rows hold small icons.
  c_.popup64->Reset(GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON));
  c_.logoTimer->OnTimer = [this](ui::Timer&) { Quietly([&] { OnLogoTimer(); }); };
}

void MenuWindow::CreateRowContextItems() {
  auto addItem = [&](ui::PopupMenu* popup, const wchar_t* name, const wchar_t* caption) {
    auto* item = ui::MakeNamed<ui::MenuItem>(form_.get(), name);
    item->SetCaption(caption);
    popup->Items().Append(item);
    return item;
  };
  auto openRow = [this](ui::MenuItem&) { RunRightCommandOf(contextRow_); };
  addItem(c_.labelMenu, L"Menu_Lable_Open", L"Open")->OnClick = openRow;
  addItem(c_.docPropertyMenu, L"Menu_LableDoc_Open", L"Open")->OnClick = openRow;
  addItem(c_.docPropertyMenu, L"Menu_LableDoc_Property", L"Property")->OnClick = [this](ui::MenuItem&) {
    static constexpr const wchar_t* kLibrary[] = {L"Doc", L"Pic", L"Mic"};
    if (contextRow_ < 1 || contextRow_ > 3) return;
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_FLAG_NO_UI;
    info.lpVerb = L"open";
    const std::wstring editor = app_.exeFolder + L"Libravo.exe";
    info.lpFile = editor.c_str();
    info.lpParameters = kLibrary[contextRow_ - 1];
    info.nShow = SW_SHOWNORMAL;
    ShellExecuteExW(&info);
    CloseMenu();
  };
  for (ui::PopupMenu* popup : {c_.labelMenu, c_.docPropertyMenu})
    popup->OnPopup = [this](ui::PopupMenu&) { hoverItem_ = -1; };
  // The items came after the form was translated: give them their captions now.
  TranslateComponents();
}

void MenuWindow::OnRightRowEnter(int row) {
  // The menu appeared under the resting pointer: the row is hovered once the pointer moves.
  if (!pointerSinceShow_.Moved()) {
    restingRow_ = row;
    return;
  }
  restingRow_ = -1;
  for (ui::TreeView* tree : {c_.pinnedTree, c_.frequentTree, c_.programTree}) tree->SetSelected(nullptr);
  if (row != hoverItem_) menuOpenedFor_ = -1;
  if (c_.docPropertyMenu->IsOpen() || (LeftButtonHeld() && !rightColumnActive_ && hoverItem_ < 0 &&
                                       GetCapture() != nullptr))
    return;
  if (row != hoverItem_ && hoverItem_ >= 0) c_.rowButtons[size_t(hoverItem_)]->SetState(controls::rbsUp);
  hoverItem_ = row;
  c_.shutdownMenu->CloseMenu();
  c_.powerButton->SetState(controls::rbsUp);
  c_.powerArrow->SetState(controls::rbsUp);
  HoverRightItem(row);
  Quietly([&] { c_.searchEdit->SetFocus(); });
}

void MenuWindow::HoverRightItem(int row) {
  if (row < 0 || row >= kRightRows) return;
  rightColumnKeyMode_ = true;
  c_.logoTimer->SetEnabled(false);
  c_.logoTimer->SetInterval(kPictureMs);
  ResetRightItems();
  currentRightItem_ = row;
  wantedPicture_ = app_.exeFolder + L"Resources\\" + RightRowPicture(row);
  c_.rowButtons[size_t(row)]->SetState(controls::rbsSelected);
  c_.logoTimer->SetEnabled(true);
}

void MenuWindow::OnRightRowMove(int row) {
  if (row == restingRow_ && pointerSinceShow_.Moved()) OnRightRowEnter(row);
}

void MenuWindow::OnRightRowLeave(int row) {
  if (row == restingRow_) {  // never hovered
    restingRow_ = -1;
    return;
  }
  if (rightColumnActive_ || submenuOpen_) return;
  rightColumnKeyMode_ = false;
  wantedPicture_ = app_.exeFolder + L"Resources\\" + kUserFramePicture;
  RestartLogoTimer(kPictureMs);
  c_.rowButtons[size_t(row)]->SetState(controls::rbsUp);
}

void MenuWindow::RestartLogoTimer(UINT ms) {
  c_.logoTimer->SetEnabled(false);
  c_.logoTimer->SetInterval(ms);
  c_.logoTimer->SetEnabled(true);
}

void MenuWindow::ResetRightItems() {
  for (auto* button : c_.rowButtons) button->SetState(controls::rbsUp);
}

void MenuWindow::SetRightColumnActive(bool on) {
  if (on != rightColumnActive_ && !on) {
    wantedPicture_ = app_.exeFolder + L"Resources\\" + kUserFramePicture;
    RestartLogoTimer(kLeaveColumnMs);
    ResetRightItems();
  }
  rightColumnActive_ = on;
  c_.powerButton->SetState(controls::rbsUp);
  c_.powerArrow->SetState(controls::rbsUp);
}

void MenuWindow::ReleaseRightItem() {
  menuOpenedFor_ = -1;
  wantedPicture_ = app_.exeFolder + L"Resources\\" + kUserFramePicture;
  if (hoverItem_ >= 0 && hoverItem_ < kRightRows) {
    RestartLogoTimer(kPictureMs);
    OnRightRowLeave(hoverItem_);
  }
  hoverItem_ = -1;
  CloseRightPopups();
  c_.docPropertyMenu->CloseMenu();
}

void MenuWindow::CloseRightPopups() {
  ++folderReadSerial_;
  c_.labelButtonMenu->CloseMenu();
  c_.labelControlMenu->CloseMenu();
}

void MenuWindow::OnRightRowClick(int row) {
  const int value = rightValues_[size_t(row)];
  if (!RightRowHasSubmenu(row) || value == ini::kItemLink) {
    RunRightCommandOf(row);
    return;
  }
  if (value == ini::kItemSubmenu && !c_.logoTimer->Enabled()) {
    hoverItem_ = row;
    OpenItemMenu(true);
  }
}

bool MenuWindow::OnRightRowContext(int row) {
  contextRow_ = row;
  if (row == 11) {
    hoverItem_ = -1;
    HoverRightItem(row);
    SetRightColumnActive(true);
    POINT at{};
    GetCursorPos(&at);
    ShowShellMenuFor(Handle(), L"", at);
    return true;
  }
  SetRightColumnActive(true);
  HoverRightItem(row);
  return row == 14;  // Metro apps has no context menu
}

void MenuWindow::RunRightCommandOf(int row) {
  shell::TAppFrame frame;
  RightCommandFolders folders{frame.UserFolder(11), frame.UserFolder(12), frame.CommonFolder(10)};
  WindowCommandHost host(Handle(), app_, *this);
  RunRightCommand(row, folders, host);
}

void MenuWindow::RunRightItem() { RunRightCommandOf(currentRightItem_); }

void MenuWindow::OnLogoTimer() {
  c_.logoTimer->SetEnabled(false);
  c_.pinnedTree->Invalidate();
  if (!hideAccountPicture_) {
    if (!userPicture_) {
      userPicture_ = std::make_unique<UserPictureWindow>(Handle());
      userPicture_->OnUserPictureClick = [this] { OpenUserAccounts(); };
    }
    if (wantedPicture_ != shownPicture_ && !searchShown_ && IsShowing()) {
      ShowPictureNow(wantedPicture_);
      shownPicture_ = wantedPicture_;
    }
  }
  if (hoverItem_ == -1) {
    CloseRightPopups();
  } else if (!searchShown_ && !c_.docPropertyMenu->IsOpen()) {
    OpenItemMenu(false);
  }
}

void MenuWindow::ShowPictureNow(const std::wstring& path) {
  if (!userPicture_) return;
  const std::wstring frame = app_.exeFolder + L"Resources\\" + kUserFramePicture;
  const size_t slash = path.find_last_of(L'\\');
  const std::wstring file = slash == std::wstring::npos ? path : path.substr(slash + 1);
  if (text::ToLower(file) == kUserFramePicture) {
    ini::LoadUserAvatar(app_.settings);
    userPicture_->ShowUserPicture(pictureAnchor_, frame, app_.settings.userPicturePath,
                                  app_.exeFolder + L"Resources\\" + kDefaultUserPicture);
  } else {
    userPicture_->ShowRowPicture(path, pictureAnchor_);
  }
}

void MenuWindow::OpenUserAccounts() {
  WindowCommandHost host(Handle(), app_, *this);
  host.StartSystemProgram(L"control.exe", L"/name Microsoft.UserAccounts");
  CloseMenu();
}

// Between entries of a folder being read: the window repaints and takes its posted messages.
// The read goes on only while nothing closed or rebuilt the column's popups meanwhile and
// the menu still shows.
bool MenuWindow::PumpDuringFolderRead() {
  const unsigned before = folderReadSerial_;
  if (!PumpPendingExceptInput()) return false;
  return before == folderReadSerial_ && IsShowing();
}

void MenuWindow::OpenItemMenu(bool force) {
  if (hoverItem_ == -1 || (hoverItem_ == menuOpenedFor_ && !force)) return;
  const int row = hoverItem_;
  menuOpenedFor_ = row;
  CloseRightPopups();
  if (rightValues_[size_t(row)] != ini::kItemSubmenu) return;
  // The empty marker in the current language.
  folderOptions_->emptyText = app_.translator ? app_.translator->GetMessage(language::messages::kEmptyFolder)
                                              : std::wstring(language::messages::kEmptyFolder.text);
  if (row == kControlPanelRow) {
    if (BuildControlPanelMenu(*c_.labelControlMenu)) ShowItemMenu(*c_.labelControlMenu, row);
    return;
  }
  if (row == 14) {
    if (BuildMetroAppsMenu(*c_.labelButtonMenu)) ShowItemMenu(*c_.labelButtonMenu, row);
    return;
  }
  ui::PopupMenu& popup = *c_.labelButtonMenu;
  popup.SetImages(c_.popMenuIcons);
  popup.Items().Clear();
  const unsigned serial = folderReadSerial_;
  if (!BuildRowMenu(row, popup.Items())) return;
  if (serial != folderReadSerial_) return;  // closed or rebuilt while the folder was read
  AddEmptyMarker(popup.Items(), folderHandlers_);
  ShowItemMenu(popup, row);
}

bool MenuWindow::BuildRowMenu(int row, ui::MenuItem& root) {
  shell::RedirectionOff redirection;
  shell::TAppFrame frame;
  const auto& h = folderHandlers_;
  auto libraries = [&](ini::FolderList list, int userNumber, int commonNumber) {
    std::vector<std::wstring> folders;
    const auto listed = ini::ReadFolderList(list);
    for (const auto& f : listed)
      if (f.shown) folders.push_back(f.path);
    if (listed.empty()) folders = {frame.UserFolder(userNumber), frame.CommonFolder(commonNumber)};
    BuildFolderListMenu(folders, root, h);
  };
  switch (row) {
    case 0: BuildFolderMenu(frame.UserFolder(11), root, h); return true;
    case 1: libraries(ini::FolderList::Documents, 35, 8); return true;
    case 2: libraries(ini::FolderList::Pictures, 27, 11); return true;
    case 3: libraries(ini::FolderList::Music, 24, 10); return true;
    case 5: BuildFolderListMenu({frame.UserFolder(25), frame.CommonFolder(12)}, root, h); return true;
    case 6: BuildFolderMenu(DownloadsFolder(), root, h); return true;
    case 7: BuildFolderListMenu({RecordedTvFolder(frame)}, root, h); return true;
    case 8:
      BuildGamesMenu(frame.UserFolder(13) + L"\\Microsoft\\Windows\\GameExplorer", root, h);
      return true;
    case 9: BuildRecentItemsMenu(frame.UserFolder(6), ini::GetRecentItemsNumber(), root, h); return true;
    case 10: BuildFolderMenu(frame.UserFolder(9), root, h); return true;
    case 11: BuildDrivesMenu(root, h); return true;
    case 20: {
      wchar_t path[MAX_PATH] = {};
      if (SHGetFolderPathW(nullptr, CSIDL_COMMON_ADMINTOOLS, nullptr, 0, path) != S_OK) path[0] = 0;
      BuildAdministrativeToolsMenu(path, root, h);
      return true;
    }
    default: return false;
  }
}

std::wstring MenuWindow::DownloadsFolder() {
  PWSTR path = nullptr;
  std::wstring result;
  // {374DE290-123F-4565-9164-39C4925E467B}
  static const GUID kDownloads = {0x374de290, 0x123f, 0x4565, {0x91, 0x64, 0x39, 0xc4, 0x92, 0x5e, 0x46, 0x7b}};
  if (SUCCEEDED(SHGetKnownFolderPath(kDownloads, 0, nullptr, &path)) && path) result = path;
  CoTaskMemFree(path);
  return result;
}

std::wstring MenuWindow::RecordedTvFolder(const shell::TAppFrame& frame) {
  // The public Recorded TV folder, where there is one (the library itself cannot be listed
  // as a folder).
  const std::wstring music = frame.CommonFolder(10);
  if (music.size() <= 6) return {};
  return music.substr(0, music.size() - 6) + L"\\Recorded TV";
}

bool MenuWindow::BuildControlPanelMenu(ui::PopupMenu& popup) {
  if (!controlPanel_ || !controlPanel_->Complete()) return false;
  popup.Items().Clear();
  c_.popup64->Clear();
  popup.SetImages(c_.popup64);
  int lastIcon = -1;
  for (const ControlPanelEntry& entry : controlPanel_->Entries()) {
    ui::MenuItem* item = popup.Items().Add(entry.name);
    if (entry.icon) {
      const int index = c_.popup64->AddIcon(entry.icon.Get());
      if (index >= 0) lastIcon = index;
    }
    item->SetImageIndex(lastIcon);
    item->SetHint(L"");  // a name, not a path: no shell menu for it
    item->OnClick = [this](ui::MenuItem& clicked) {
      SendControlPanelItem(clicked.Caption());
      CloseMenu();
    };
  }
  if (popup.Items().Count() == 0) AddEmptyMarker(popup.Items(), folderHandlers_);
  return true;
}

void MenuWindow::SendControlPanelItem(const std::wstring& name) {
  HWND service = FindWindowW(protocol::kServiceWindowClass, protocol::kServiceWindowCaption);
  if (!service) return;
  const std::vector<uint8_t> record = protocol::MakePathRecord(name);
  if (record.empty()) return;
  DWORD_PTR ignored = 0;
  COPYDATASTRUCT copy{protocol::kCopyOpenControlPanelItem, DWORD(record.size()),
                      const_cast<uint8_t*>(record.data())};
  SendMessageTimeoutW(service, WM_COPYDATA, WPARAM(Handle()), LPARAM(&copy), SMTO_ABORTIFHUNG, 5000,
                      &ignored);
}

bool MenuWindow::RowShowsItemMenu(int row) {
  return (row >= 0 && row <= 3) || (row >= 5 && row <= 11) || row == 14 || row == 17 || row == 20;
}

void MenuWindow::ShowItemMenu(ui::PopupMenu& popup, int row) {
  if (!IsShowing() || searchShown_ || !RowShowsItemMenu(hoverItem_)) return;
  auto* button = c_.rowButtons[size_t(row)];
  POINT topLeft{button->Left(), button->Top()};
  ClientToScreen(Handle(), &topLeft);
  const int buttonWidth = button->Width();
  const int buttonHeight = button->Height();
  popup.OnBeforePosition = [this, topLeft, buttonHeight](ui::PopupMenu& menu, HWND, RECT& r) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromWindow(Handle(), MONITOR_DEFAULTTONEAREST), &info);
    if (r.right >= info.rcMonitor.right) {
      const int width = r.right - r.left;
      r.right = topLeft.x;
      r.left = r.right - width;
      menu.SetFirstLevelOpensLeft(true);
    }
    menu.SetAnchorHeight(buttonHeight);
  };
  // Nested menus open to the left under a right-to-left taskbar.
  HWND taskbar = startmenu::FindTaskbar().taskbar;
  popup.SetFirstLevelOpensLeft(taskbar && (GetWindowLongW(taskbar, GWL_EXSTYLE) & WS_EX_LAYOUTRTL));
  popup.Popup(topLeft.x + buttonWidth, topLeft.y);
}

}  // namespace menuvo::menu
