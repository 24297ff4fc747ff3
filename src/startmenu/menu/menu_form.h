#pragma once
// The menu window's form and the named components it owns. The form is TQelStartMenuFrm;
// its components carry the names the translator and the tests look for. MenuWindow builds
// them (menu_form_create.cpp) and gives them their behaviour.
#include <array>
#include <functional>

#include "controls/image_button.h"
#include "controls/listview/rd_list_view.h"
#include "controls/notes.h"
#include "controls/rd_timer.h"
#include "startmenu/menu/program_list_menus.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/image.h"
#include "ui/image_list.h"
#include "ui/label.h"
#include "ui/panel.h"
#include "ui/popup_menu.h"
#include "ui/timer.h"
#include "ui/tree_view.h"

namespace menuvo::menu {

inline constexpr int kRightRows = 23;

// The form: paints through OnPaint before its windowless children, and counts as showing
// whenever its window is visible (the Start button shows it through its handle).
class MenuForm final : public ui::Form {
 public:
  MenuForm();
  bool Showing() const override;
  std::function<void(ui::Canvas&)> OnPaint;
  // After a WM_PAINT was handled in full (children included), with its duration.
  std::function<void(double microseconds)> OnPainted;

 protected:
  void PaintWindow(ui::Canvas& canvas) override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};

struct MenuComponents {
  // Left panel, back to front.
  ui::Image *bgTopLeft = nullptr, *bgTopCenter = nullptr, *bgTopRight = nullptr;
  ui::Image *bgCenterLeft = nullptr, *bgCenter = nullptr, *bgCenterRight = nullptr;
  ui::Image *bgBottomLeft = nullptr, *bgBottomCenter = nullptr, *bgBottomRight = nullptr;
  // Border pieces of style 1 (hidden, painted by hand).
  ui::Image *imgTop = nullptr, *imgBottom = nullptr, *imgLeft = nullptr, *imgRight = nullptr;
  ui::Image *imgTopLeft = nullptr, *imgTopRight = nullptr;

  // Lists.
  ui::TreeView *pinnedTree = nullptr, *frequentTree = nullptr, *programTree = nullptr;
  ui::Panel* step1 = nullptr;
  ui::Image* step1Image = nullptr;
  ui::Panel* searchClient = nullptr;
  controls::TRdListView* searchList = nullptr;
  ui::Label *searchTitle = nullptr, *searchBusy = nullptr;
  ui::Panel* step2 = nullptr;
  ui::Image* step2Image = nullptr;

  // All Programs row and its "See more results" twin.
  controls::TRdImageButton* programsRow = nullptr;
  ui::PaintBox* programsHitArea = nullptr;
  controls::TImageNote* programLogo = nullptr;
  ui::Label* programCaption = nullptr;
  controls::TRdImageButton* moreResultsRow = nullptr;
  ui::Label* moreResultsCaption = nullptr;
  controls::TImageNote* moreResultsLogo = nullptr;

  // Search box.
  ui::Image* searchBackground = nullptr;
  controls::TRdImageButton* searchFrame = nullptr;
  ui::Edit* searchEdit = nullptr;
  controls::TImageNote *searchButton = nullptr, *searchCloseButton = nullptr;

  // Right column.
  std::array<controls::TRdImageButton*, kRightRows> rowButtons{};
  std::array<ui::Label*, kRightRows> rowLabels{};
  std::array<controls::TImageNote*, kRightRows> rowArrows{};  // null where a row has none
  std::array<ui::Image*, 3> rightSeparators{};
  ui::Label* userLabel = nullptr;      // lbl_User (row 0)
  ui::Label* computerLabel = nullptr;  // lbl_Computer (row 11)
  ui::Label* metroLabel = nullptr;     // lbl_Switch_to_Metro (row 16)

  // Power row.
  controls::TRdImageButton* powerButton = nullptr;
  ui::Label* powerCaption = nullptr;
  controls::TRdImageButton* powerArrow = nullptr;

  // Picture stores of the skin (never shown).
  controls::TImageNote *rounded = nullptr, *shutdownLeft = nullptr, *shutdownDown = nullptr;
  controls::TImageNote* treeviewSelect = nullptr;

  // Timers.
  ui::Timer* logoTimer = nullptr;              // Timer_LogoShow
  controls::TRdTimer* delayTimer = nullptr;    // DelayTimer
  controls::TRdTimer* allProgramsTimer = nullptr;  // RdTimer_ShowAllPrograms
  ui::Timer* searchTimer = nullptr;            // Timer_Search

  // Image lists.
  ui::ImageList *icons = nullptr, *controlIcons = nullptr, *treeIcons = nullptr;
  ui::ImageList *allProgramsIcons = nullptr, *popMenuIcons = nullptr, *popup64 = nullptr;
  ui::ImageList* metroIcons = nullptr;

  // Popup menus (their items come with the lists, the right column and the power menu).
  ui::PopupMenu *pinnedMenu = nullptr, *frequentMenu = nullptr, *labelMenu = nullptr;
  ui::PopupMenu *docPropertyMenu = nullptr, *labelButtonMenu = nullptr;
  ui::PopupMenu *labelControlMenu = nullptr, *shutdownMenu = nullptr, *allProgramsMenu = nullptr;
  ProgramListMenus listMenus;
};

// Builds every component on the form, one region at a time, in the window's z-order.
MenuComponents CreateMenuComponents(MenuForm& form);

// The right-column label names by row.
extern const std::array<const wchar_t*, kRightRows> kRightLabelNames;

}  // namespace menuvo::menu
