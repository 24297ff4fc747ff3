#pragma once
// TQelStartMenuFrm: the start menu window. Created hidden at start-up (it starts the
// companions, the start-up thread and the watchdog), shown and hidden by the Start button,
// always placed beside it. The work is spread over a few files by concept: this frame and
// its message table (menu_window.cpp), showing and hiding (menu_window_show.cpp), the layout
// procedures (menu_window_layout.cpp), the three views of the left column
// (menu_window_views.cpp), the skin (menu_window_skin.cpp) and the texts
// (menu_window_texts.cpp).
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "startmenu/menu/control_panel_list.h"
#include "startmenu/menu/menu_form.h"
#include "startmenu/menu/opening_cache.h"
#include "startmenu/menu/right_column_layout.h"
#include "startmenu/menu/startup_thread.h"
#include "startmenu/shell/app_context.h"
#include "startmenu/shell/menu_control.h"
#include "startmenu/shell/taskbar_control.h"
#include "ui/bitmap32.h"

namespace menuvo::menu {

enum class LeftView { Lists, AllPrograms };

class MenuWindow final : public startmenu::MenuControl {
 public:
  // The window timer of the companion watchdog (the power commands stop it before they
  // restore the taskbar).
  static constexpr UINT_PTR kWatchdogTimer = 1;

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

  int MenuHeight() const { return menuHeight_; }
  const std::wstring& UserDisplayName() const { return userDisplayName_; }
  const ControlPanelList* ControlPanel() const { return controlPanel_.get(); }
  MenuForm& Form() { return *form_; }
  const MenuComponents& Components() const { return c_; }

  // Hooks of the features that fill this window later: the search worker takes the text
  // after the typing pause; the late start of the search endpoint; the power menu.
  std::function<void(const std::wstring& text)> OnSearchRequested;
  std::function<void()> OnSearchEndpointDue;
  std::function<void()> OnOpenPowerMenu;

 private:
  // Frame (menu_window.cpp).
  void FormCreate();
  void NameChildWindows();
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

  // Skin (menu_window_skin.cpp).
  void ApplyBackgroundColor();
  void OnColorizationChanged(WPARAM wp);
  void ApplyAlphaBlending();
  void ApplyWindowShape();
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

  // What a show keeps from the one before (opening_cache.h), the taskbar it found, and the
  // focus step it leaves to its first paint.
  TaskbarEdgeCache edgeCache_;
  RegionCache regionCache_;
  startmenu::TaskbarWindows showTaskbar_{};
  bool focusSearchBoxOnPaint_ = false;
};

}  // namespace menuvo::menu
