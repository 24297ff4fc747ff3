// Showing and hiding the menu window: the reset before a show, the show itself (height,
// lists, place, shape), and the two ways it goes away.
#include "startmenu/menu/menu_window.h"

#include "common/ini/settings.h"
#include "common/protocol/messages.h"
#include "common/shell/system_queries.h"
#include "common/win/trace.h"
#include "startmenu/catalogue/usage_store.h"
#include "startmenu/menu/menu_layout.h"
#include "startmenu/menu/menu_position.h"
#include "startmenu/menu/tree_rows.h"
#include "startmenu/shell/start_button.h"
#include "startmenu/shell/taskbar_control.h"

namespace menuvo::menu {

namespace {

constexpr UINT kFirstPictureMs = 5;  // the user picture appears as the window does

// Runs one step of hiding or closing; an error ends that step only.
template <typename Body>
void Step(const wchar_t* name, Body&& step) {
  try {
    step();
  } catch (...) {
    Trace(L"Menu hide step failed:", name);
  }
}

}  // namespace

void MenuWindow::ResetBeforeShow() {
  menuOpenedFor_ = -1;
  rightColumnActive_ = false;
  app_.menuOpen = true;
  LeaveSearchView();
  app_.showTimeline.Mark(L"views reset");
  // After the view's own window changes: the copy of the screen holds the display while
  // it runs, and what follows until the shape is mostly waiting.
  StartBackdropCapture();
}

void MenuWindow::FormShow() {
  LARGE_INTEGER start, end, frequency;
  QueryPerformanceCounter(&start);
  if (!shownOnce_) StartMetroLoading();  // the Metro catalogue loads once, on the first show
  shownOnce_ = true;
  listMouse_[size_t(ProgramList::Pinned)].dragHappened = false;
  if (!app_.startScreenPanelMode) PrepareShow();
  QueryPerformanceCounter(&end);
  QueryPerformanceFrequency(&frequency);
  showPrepareMicroseconds_ = double(end.QuadPart - start.QuadPart) * 1e6 / double(frequency.QuadPart);
}

void MenuWindow::FillLists(int maxHeight, int& pinnedRows) {
  pinnedRows = 0;
  if (app_.pinned) {
    TreeRows pinned(*c_.pinnedTree);
    app_.pinned->FillPinnedList(pinned, maxHeight, false);
    pinnedRows = c_.pinnedTree->TopCount();
    if (app_.usage && !app_.usage->TrackingOff) {
      ReplacedRows frequent(*c_.frequentTree);  // unchanged rows stay as they are
      app_.usage->FillFrequentList(frequent, *app_.pinned, pinnedRows, true);
      return;
    }
  }
  c_.frequentTree->Clear();
}

void MenuWindow::PrepareShow() {
  ResetKeyboard();  // every show starts with the keyboard in the search box
  pointerSinceShow_.Reset();
  restingRow_ = -1;
  hoverItem_ = -1;
  currentRightItem_ = 0;
  // The taskbar is looked up once per show (the Start button's look-up when it asked for
  // the show); its edge is asked of the shell only when the taskbar window moved or
  // changed size since the last show.
  showTaskbar_ = app_.openingTaskbar ? *app_.openingTaskbar : startmenu::FindTaskbar();
  RECT taskbarRect{};
  if (showTaskbar_.taskbar) GetWindowRect(showTaskbar_.taskbar, &taskbarRect);
  taskbarEdge_ = edgeCache_.Edge(showTaskbar_.taskbar, taskbarRect,
                                 [&] { return shell::GetTaskbarEdgeOf(showTaskbar_.taskbar); });
  const RECT work = shell::GetTaskbarWorkAreaOf(showTaskbar_.taskbar);
  const int workHeight = work.bottom - work.top;
  if (taskbarEdge_ != lastTaskbarEdge_) {
    rightColumnHeight_ = RightColumnHeight(rightValues_, taskbarEdge_);
    // The minimum height depends on the edge too: from the snapshot of the program count.
    app_.settings.menuMinHeight =
        ini::MenuMinHeightFor(app_.settings.itemHeight, recentPrograms_, taskbarEdge_, work);
  }
  menuHeight_ = MenuHeightForShow(app_.settings.menuMinHeight, rightColumnHeight_, workHeight);
  app_.showTimeline.Mark(L"height");
  int pinnedRows = 0;
  FillLists(workHeight - kWorkAreaMargin, pinnedRows);
  app_.showTimeline.Mark(L"lists");
  menuHeight_ = MenuHeightAfterPinned(menuHeight_, pinnedRows, app_.settings.itemHeight);

  form_->SetBounds(form_->Left(), form_->Top(), menuWidth_, menuHeight_);
  if (menuHeight_ == lastMenuHeight_ && !app_.menuNeedsLayout) {
    FitFrequentList();
  } else {
    // The frame follows the window's bottom edge, the lists follow the frame.
    LayoutBackground();
    LayoutFrame();
    LayoutLists();
    app_.menuNeedsLayout = false;
  }
  app_.showTimeline.Mark(L"layout");
  wantedPicture_ = app_.exeFolder + L"Resources\\userframe.png";
  lastMenuHeight_ = menuHeight_;
  if (allProgramsShown_) ShowLeftView(LeftView::Lists);
  ShowSearchPlaceholder();
  c_.programCaption->SetCaption(allProgramsText_);
  // Focusing a control activates its hidden window, which the show is about to do anyway,
  // and the box's focus work (its caret, the caret's timer, the blink rate read from the
  // registry) would hold the window's appearance: the activation leaves the keyboard with
  // the window and the box takes it once the window has painted (FocusSearchBoxAfterShow).
  focusSearchBoxOnPaint_ = true;
  app_.showTimeline.Mark(L"views");
  PlaceMenu();
  app_.showTimeline.Mark(L"place");
  ApplyWindowShape();
  app_.showTimeline.Mark(L"shape");
  showTime_ = GetTickCount64();
  lastTaskbarEdge_ = taskbarEdge_;
  for (ui::Control* front : {static_cast<ui::Control*>(c_.powerButton),
                             static_cast<ui::Control*>(c_.powerArrow),
                             static_cast<ui::Control*>(c_.powerCaption)})
    front->BringToFront();
}

void MenuWindow::FocusSearchBox() {
  if (!focusSearchBoxOnPaint_) return;
  focusSearchBoxOnPaint_ = false;
  try {
    c_.searchEdit->SetFocus();
    c_.searchEdit->SetSelection(0, 0);
  } catch (...) {
  }
}

void MenuWindow::PlaceMenu() {
  HWND window = Handle();
  HWND taskbar = showTaskbar_.taskbar;
  RECT rect{};
  if (taskbar && GetWindowRect(taskbar, &rect)) {
    const bool rtl = (GetWindowLongW(taskbar, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
    const MenuPlacement p = ComputeMenuPosition(taskbarEdge_, rtl, rect, menuWidth_, menuHeight_);
    menuPos_ = p.topLeft;
    pictureAnchor_ = p.pictureAnchor;
    const RECT wanted{menuPos_.x, menuPos_.y, menuPos_.x + menuWidth_, menuPos_.y + menuHeight_};
    RECT now{};
    // Moving a window costs a round trip to the display server even when nothing changes.
    if (!GetWindowRect(window, &now) || !EqualRect(&now, &wanted))
      SetWindowPos(window, nullptr, menuPos_.x, menuPos_.y, menuWidth_, menuHeight_,
                   SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    // Without a taskbar the window keeps its place; only the size follows.
    SetWindowPos(window, nullptr, 0, 0, menuWidth_, menuHeight_,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  LayoutRightColumn(pictureAnchor_.y - menuPos_.y);
  shownPicture_.clear();
  c_.logoTimer->SetInterval(kFirstPictureMs);
  c_.logoTimer->SetEnabled(true);
}

void MenuWindow::HideMenu() {
  Step(L"hide", [&] {
    app_.menuOpen = false;
    for (ui::PopupMenu* menu : {c_.shutdownMenu, c_.labelButtonMenu, c_.labelControlMenu,
                                c_.docPropertyMenu})
      menu->CloseMenu();
    if (app_.button) app_.button->DrawButton(app_.buttonHover ? 1 : 0);
    ShowWindow(Handle(), SW_HIDE);
  });
}

void MenuWindow::CloseMenu() {
  Step(L"close", [&] {
    SendMessageW(Handle(), WM_CLOSE, 0, 0);
    app_.menuOpen = false;
    if (app_.button) app_.button->RedrawButton();
    c_.shutdownMenu->CloseMenu();
  });
}

void MenuWindow::FormClose() {
  Step(L"form close", [&] {
    app_.menuOpen = false;
    c_.shutdownMenu->CloseMenu();
    c_.labelControlMenu->CloseMenu();
    if (app_.button) app_.button->RedrawButton();
  });
}

void MenuWindow::FormHide() {
  c_.logoTimer->SetEnabled(false);
  listHint_.Hide();
  if (userPicture_) userPicture_->Hide();
  // All Programs is closed and scrolled back while nobody sees it, not at the next click.
  PostMessageW(Handle(), kMsgProgramTreeWork, 0, 0);
  if (HWND band = startmenu::FindTaskbar().band) {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(band, protocol::kMsgBandNotice, 0, protocol::kBandMenuHidden,
                        SMTO_ABORTIFHUNG, 2000, &ignored);
  }
}

}  // namespace menuvo::menu
