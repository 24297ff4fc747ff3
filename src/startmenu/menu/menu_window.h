#pragma once
// TQelStartMenuFrm: the start menu window. Created hidden at start-up (it starts the
// companions, the start-up thread and the watchdog), shown and hidden by the Start button,
// always placed beside it. The work is spread over a few files by concept: this frame and
// its message table (menu_window.cpp), showing and hiding (menu_window_show.cpp), the layout
// procedures (menu_window_layout.cpp), the three views of the left column
// (menu_window_views.cpp), the skin (menu_window_skin.cpp) and the texts
// (menu_window_texts.cpp).
#include <windows.h>

#include <climits>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "common/shell/shell_logic.h"
#include "controls/listview/list_icon_cache.h"
#include "startmenu/menu/control_panel_list.h"
#include "startmenu/menu/folder_menus.h"
#include "startmenu/menu/key_navigation.h"
#include "startmenu/menu/metro_apps.h"
#include "startmenu/menu/menu_form.h"
#include "startmenu/menu/power_commands.h"
#include "startmenu/menu/program_tree_worker.h"
#include "startmenu/menu/opening_cache.h"
#include "startmenu/menu/pointer_since_show.h"
#include "startmenu/menu/right_column_layout.h"
#include "startmenu/menu/skin/backdrop_capture.h"
#include "startmenu/menu/startup_thread.h"
#include "startmenu/menu/user_picture_window.h"
#include "startmenu/shell/app_context.h"
#include "startmenu/shell/menu_control.h"
#include "startmenu/shell/taskbar_control.h"
#include "ui/bitmap32.h"
#include "ui/drag_drop.h"
#include "ui/hint_bubble.h"

namespace menuvo::shell {
class TAppFrame;
}

namespace menuvo::menu {

enum class LeftView { Lists, AllPrograms };
// The three program trees of the left column.
enum class ProgramList { Pinned = 0, Frequent = 1, AllPrograms = 2 };

class MenuWindow final : public startmenu::MenuControl {
 public:
  // The window timer of the companion watchdog (the power commands stop it before they
  // restore the taskbar).
  static constexpr UINT_PTR kWatchdogTimer = 1;
  // Posted to open the power menu.
  static constexpr UINT kMsgOpenPowerMenu = 0xFBB;

  explicit MenuWindow(startmenu::AppContext& app);
  ~MenuWindow() override;
  MenuWindow(const MenuWindow&) = delete;
  MenuWindow& operator=(const MenuWindow&) = delete;

  // What the Start button asks.
  HWND Handle() const override { return form_->HandleIfCreated(); }
  bool IsShowing() const override;
  void ResetBeforeShow() override;
  void HideMenu() override;
  void CloseMenu() override;
  void ShowMetroMenu(bool byKey, bool byMouse) override;
  bool ReadyForTyping() const override;
  void FocusSearchBoxAfterShow() override { FocusSearchBox(); }

  int MenuHeight() const { return menuHeight_; }
  const std::wstring& UserDisplayName() const { return userDisplayName_; }
  const ControlPanelList* ControlPanel() const { return controlPanel_.get(); }
  MenuForm& Form() { return *form_; }
  const MenuComponents& Components() const { return c_; }

  // Hooks of the features that fill this window later: the search worker takes the text
  // after the typing pause; the late start of the search endpoint; the power menu.
  std::function<void(const std::wstring& text)> OnSearchRequested;
  std::function<void()> OnSearchEndpointDue;
  // The box's text changed (true: the search took it at once, as a web address); Enter in
  // the search view.
  std::function<bool(const std::wstring& text)> OnSearchTextEdited;
  std::function<void(const std::wstring& text)> OnSearchEnter;
  // The text size (large or normal) was applied; the texts were read again (language).
  std::function<void(bool large)> OnTextSizeApplied;
  std::function<void()> OnTextsRefreshed;
  std::function<void()> OnOpenPowerMenu;
  // The keyboard walked onto a search result (its row): a path-completion entry shows its
  // path in the box.
  std::function<void(int row)> OnResultWalked;
  // Puts text into the search box without starting a search.
  void ShowTextInSearchBox(const std::wstring& text);

  // Clicks on program rows, as the mouse and the keyboard give them (null: the selected row).
  void ClickPinnedRow(ui::TreeNode* node);
  void ClickFrequentRow(ui::TreeNode* node);
  void ClickProgramRow(ui::TreeNode* node);
  void ExpandFolderNode(ui::TreeNode* node);
  // Switches between the lists and All Programs.
  void ToggleAllPrograms();

 private:
  // Frame (menu_window.cpp).
  void FormCreate();
  void NameChildWindows();
  void DisownTreeToolTips();
  void LoadInitStartMenuData();
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp, bool& handled);
  void OnSettingsChanged();
  void RefreshUserName();
  void TraceShowPainted(double paintMicroseconds);
  void OnSearchTimer();

  // Show and hide (menu_window_show.cpp).
  void FormShow();
  void PrepareShow();
  void PlaceMenu();
  void FormClose();
  void FormHide();
  void FillLists(int maxHeight, int& pinnedRows);
  void FocusSearchBox();

  // Layout (menu_window_layout.cpp).
  void LayoutBackground();
  void LayoutFrame();
  void LayoutLists();
  void FitFrequentList();
  void FitRightColumnWidth();
  void LayoutRightColumn(int anchorY);
  void LoadRightColumn();

  // Views (menu_window_views.cpp).
  void WireViews();
  void ShowLeftView(LeftView view);
  void EnterSearchView();
  void LeaveSearchView();
  void OnSearchTextChange();
  void ShowSearchPlaceholder();
  void ClearSearchPlaceholder();
  bool SearchBoxHoldsPlaceholder() const;
  void ClearSearch();
  void OpenMoreResults();
  void OnDelayTimer();

  // Program lists: mouse, hover and drags (menu_window_lists.cpp), drawing
  // (menu_window_list_draw.cpp), the row menus and pinning (menu_window_list_commands.cpp),
  // All Programs (menu_window_all_programs.cpp).
  void WireProgramLists();
  ui::TreeView& TreeOf(ProgramList list) const;
  bool OnListMouse(ProgramList list, UINT msg, LPARAM lp);
  void ListLeftDown(ProgramList list, POINT p);
  void ListLeftUp(ProgramList list, POINT p);
  void ListRightDown(ProgramList list, POINT p);
  void ListMouseMove(ProgramList list, POINT p);
  void ReleaseRightColumnHover();
  void StartItemDrag(ProgramList list, ui::TreeNode& node, const std::wstring& path);
  DWORD OverPinnedList(POINT screen, bool drop);
  bool TargetMissing(const std::wstring& shortcut, const std::wstring& target);
  void WireListDrawing();
  void DrawListRow(ProgramList list, ui::TreeView& tree, ui::TreeNode& node, HDC dc,
                   const RECT& row, UINT state, bool& defaultDraw);
  int RowTextHeight(ui::Canvas& canvas, HFONT font);
  void DrawOwnRow(ui::TreeView& tree, ui::TreeNode& node, HDC dc, const RECT& row,
                  int rowHeight, COLORREF fill, bool selected, const ui::Picture* picture);
  void WireListMenus();
  void OpenListMenu(ProgramList list, ui::TreeNode& node);
  void UnpinRow(ui::TreeNode* node);
  void PinFrequentRow(ui::TreeNode* node);
  void RemoveFrequentRow(ui::TreeNode* node);
  void RelayoutAfterPinChange(int newHeight);
  void WireAllPrograms();
  void BuildProgramTree();
  void CloseProgramTree();
  bool ScrollProgramTree(WPARAM wp, LPARAM lp);
  void ResolveProgramIcons();
  static constexpr UINT kMsgResolveProgramIcons = WM_APP + 14;
  // The All Programs tree made ready while it is hidden (menu_window_program_tree.cpp).
  void PrefetchProgramTree();
  void TakeProgramTreeWork();
  void FillProgramTree(std::optional<catalogue::TopLevelRead> read);
  void ApplyProgramIcons(const std::vector<IconAnswer>& answers);
  static constexpr UINT kMsgProgramTreeWork = WM_APP + 15;

  // Skin (menu_window_skin.cpp).
  void ApplyBackgroundColor();
  void OnColorizationChanged(WPARAM wp);
  void ApplyAlphaBlending();
  void ApplyWindowShape();
  void StartBackdropCapture();
  void PaintBackdrop(ui::Canvas& canvas);
  void DrawBorder(HDC dc, const RECT& area);
  void ApplyStyleImages(int style);
  void ApplyPowerButtonImages(int set);
  void ApplyMenuFont();
  void ApplyTextSizes(bool large);
  void LoadFontColors();
  void ApplyLeftFontColor(COLORREF color);
  void ApplyRightFontColor(COLORREF color);
  void SetupImageLists();

  // Right column (menu_window_right.cpp).
 public:
  void HoverRightItem(int row);
  void SetRightColumnActive(bool on);
  void ReleaseRightItem();
  void OpenItemMenu(bool force);
  void RunRightItem();
  void RunRightCommandOf(int row);
  int HoverItem() const { return hoverItem_; }
  UserPictureWindow* UserPicture() const { return userPicture_.get(); }

 private:
  void WireRightColumn();
  void CreateRowContextItems();
  void OnRightRowEnter(int row);
  void OnRightRowMove(int row);
  void OnRightRowLeave(int row);
  void OnRightRowClick(int row);
  bool OnRightRowContext(int row);
  void RestartLogoTimer(UINT ms);
  void ResetRightItems();
  void CloseRightPopups();
  bool PumpDuringFolderRead();
  void OnLogoTimer();
  void ShowPictureNow(const std::wstring& path);
  void OpenUserAccounts();
  bool BuildRowMenu(int row, ui::MenuItem& root);
  bool BuildControlPanelMenu(ui::PopupMenu& popup);
  bool BuildMetroAppsMenu(ui::PopupMenu& popup);
  void StartMetroLoading();
  void SendControlPanelItem(const std::wstring& name);
  void ShowItemMenu(ui::PopupMenu& popup, int row);
  static bool RowShowsItemMenu(int row);
  static std::wstring DownloadsFolder();
  static std::wstring RecordedTvFolder(const shell::TAppFrame& frame);

  // Power button (menu_window_power.cpp).
  void WirePowerButton();
  void BuildPowerMenu();
  void OpenPowerMenu();
  void OnPowerEnter();
  void AskPowerMenuOnHover();
  void RunPower(PowerCommand command);

  // Keyboard (menu_window_keys.cpp).
  void WireKeys();
  void FormKeyDown(WORD& key, ui::ShiftState shift);
  void TypedOutsideTheBox(wchar_t& ch);
  keys::KeySnapshot KeySnapshotNow() const;
  keys::Position KeyPositionNow() const;
  void MoveKeyboardTo(const keys::Position& to);
  void LeaveRightColumnKeys();
  void FocusSearchBoxNow();
  void RunKeyAction(keys::Action action, const keys::Position& at);
  void OpenPopupByKey(const std::function<void()>& open);
  std::vector<ui::TreeNode*> ShownProgramRows() const;
  void ResetKeyboard();
  void KeepKeyboardShown();
  void RestoreKeyboardFocus();

  // Losing the foreground (menu_window_deactivation.cpp).
 public:
  // The program lost the foreground to a window of thread newThread (0: to no window):
  // true when the menu waits a moment to see whether it comes back before it closes.
  bool SettlesDeactivation(DWORD newThread) override;

 private:
  void OnActivateApp(bool active, DWORD otherThread);
  void OnDeactivationSettled();
  // A question in a message box the menu owns: MessageBoxW's answer.
  int AskQuestion(const std::wstring& text, const std::wstring& caption, UINT type);

  // Texts (menu_window_texts.cpp).
  void ApplyTexts();
  void RefreshTexts();
  void ApplyLanguage();
  void TranslateComponents();

  startmenu::AppContext& app_;
  std::unique_ptr<MenuForm> form_;
  MenuComponents c_;
  std::unique_ptr<ControlPanelList> controlPanel_;
  StartupThread startupThread_;
  std::wstring userDisplayName_;

  // Texts.
  std::wstring allProgramsText_ = L"All Programs";
  std::wstring backText_ = L"Back";
  std::wstring searchPlaceholder_ = L"Search programs and files";

  // Snapshots of the settings.
  int iconSize_ = 1;
  bool largeText_ = false;
  int win8Style_ = 0;
  bool disableTransparency_ = true;
  bool hideAccountPicture_ = false;
  int recentPrograms_ = 10;
  int frequentStyle_ = 2;
  COLORREF leftFontColor_ = 0;
  COLORREF rightFontColor_ = 0;
  COLORREF powerCaptionColor_ = 0;
  RightValues rightValues_{};
  int rightColumnHeight_ = 0;

  // Window-wide state of a show.
  int menuWidth_ = 410;
  int menuHeight_ = 0;
  int lastMenuHeight_ = -1;
  int taskbarEdge_ = 1;
  int lastTaskbarEdge_ = 0;
  POINT menuPos_{0, 0};  // MenuLeft, MenuTop: the window cannot be moved elsewhere
  POINT pictureAnchor_{0, 0};
  std::wstring wantedPicture_, shownPicture_;
  std::shared_ptr<FolderMenuOptions> folderOptions_;
  FolderMenuHandlers folderHandlers_;  // the same options, as the menu items keep them
  // Counts the closings and rebuilds of the right column's popups: a folder read that sees it
  // change while it hands messages to the window is given up.
  unsigned folderReadSerial_ = 0;
  std::unique_ptr<UserPictureWindow> userPicture_;
  std::unique_ptr<TMetroAppsManage> metroApps_;
  bool submenuOpen_ = false;
  int contextRow_ = -1;  // the row whose context menu is open
  int shutdownIndex_ = 3;
  int powerButtonWidth_ = 0;  // from the caption; 0 until the power menu is built
  // Runs a power command; empty: the real system calls.
  std::function<void(PowerCommand)> powerRunner_;
  // Whether the pointer moved since the last show; the power arrow asked for its menu in
  // this visit; the row the menu appeared under the resting pointer on, hovered only once
  // the pointer moves (-1: none).
  PointerSinceShow pointerSinceShow_;
  bool powerArrowAsked_ = false;
  int restingRow_ = -1;
  int hoverItem_ = -1;
  int menuOpenedFor_ = -1;
  int currentRightItem_ = 0;
  bool rightColumnActive_ = false;
  bool rightColumnKeyMode_ = false;
  bool allProgramsShown_ = false;
  bool searchShown_ = false;
  bool initialised_ = false;
  bool shownOnce_ = false;
  ULONGLONG showTime_ = 0;
  double showPrepareMicroseconds_ = -1;  // the last show's preparation, until its first paint
  ui::Bitmap32 backdrop_;  // BackdropBitmap of style 1
  skin::BackdropCapture backdropCapture_;
  std::optional<skin::BackdropPlace> lastBackdropPlace_;  // of the last style 1 show
  // The worker's capture this show uses, taken at the first paint (its blur and tint run
  // while Wine shows the window).
  struct BackdropRequest {
    skin::BackdropPlace place;
    COLORREF tint = 0;
  };
  std::optional<BackdropRequest> backdropToTake_;

  // Program lists: per tree the press (drag detection), whether a drag happened (the click
  // that ends it is no click) and the last pointer position seen.
  struct ListMouseState {
    ui::DragStartDetector press;
    bool dragHappened = false;
    POINT last{INT_MIN, INT_MIN};
  };
  std::array<ListMouseState, 3> listMouse_;
  bool highlightNewly_ = true;
  // Where the pointer was when the views last switched: an enter reported there again (the
  // system re-reports the pointer when windows change under it) is no new rest on the row.
  POINT allProgramsTogglePoint_{INT_MIN, INT_MIN};
  bool iconsPending_ = false;  // a look-up of the visible rows' icons is posted
  // Reads the top level ahead and looks icons up; a read not yet shown waits here.
  ProgramTreeWorker programTreeWorker_;
  std::optional<catalogue::TopLevelRead> readTopLevel_;
  bool programTreeAtTop_ = false;  // closed and scrolled to the top while hidden
  // Steps of a switch to All Programs, traced when the tree has painted.
  startmenu::ShowTimeline viewTimeline_;
  bool viewRowsBegun_ = false;  // the switch's paint has reached its first row
  ui::HintBubble listHint_;
  // The pinned entry being dragged; a drop on another pinned row swaps the two.
  catalogue::TUserPinedInfo* pinnedDrag_ = nullptr;
  std::unique_ptr<ui::DropRegistration> pinnedDrop_;
  // The items of each opened All Programs folder, by the folder's row.
  std::map<const ui::TreeNode*, catalogue::ShellItemList> openedFolders_;
  std::map<std::wstring, ui::Picture> uninstallerPictures_;
  // Copies of the rows' icons, one set per image list: All Programs, pinned and frequent.
  controls::ListIconCopies programTreeIcons_, listIcons_;
  // The creation time of each frequent row's file, read at its first paint rather than at
  // every paint (a file system query each under Wine); forgotten with the row.
  struct KeptCreation {
    const void* entry = nullptr;
    std::wstring path;
    shell::LocalTime created = 0;
  };
  std::unordered_map<const ui::TreeNode*, KeptCreation> frequentCreated_;
  bool FrequentRowIsNew(const ui::TreeNode& node, const catalogue::TUseProgramInfo& entry);
  // The height of the rows' font, measured once per font rather than once per row.
  std::pair<HFONT, int> rowTextHeight_{nullptr, 0};
  // What a show keeps from the one before (opening_cache.h), the taskbar it found, and the
  // focus step it leaves to its first paint.
  TaskbarEdgeCache edgeCache_;
  RegionCache regionCache_;
  startmenu::TaskbarWindows showTaskbar_{};
  bool focusSearchBoxOnPaint_ = false;
  bool showingResultText_ = false;  // the box's text comes from a walked result

  std::unique_ptr<ui::Timer> settleTimer_;  // a loss of the foreground to no window
  bool questionOpen_ = false;                // the menu's own question box is up or coming
};

}  // namespace menuvo::menu
