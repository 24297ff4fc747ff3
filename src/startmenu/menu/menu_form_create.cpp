// The menu window's components, one region at a time. Creation order is the z-order of the
// windowless controls: the left panel first, so everything else is drawn over it. The
// geometry given here is the design geometry; the layout procedures set the rest.
#include <windows.h>

#include "common/protocol/names.h"
#include "startmenu/menu/menu_form.h"
#include "startmenu/menu/menu_layout.h"
#include "startmenu/menu/right_column_layout.h"
#include "startmenu/menu/skin/menu_pictures.h"
#include "ui/canvas.h"

namespace menuvo::menu {

// One name per right-column row, in row order: CreateRightColumn gives row N's label the Nth name,
// and the userLabel, computerLabel and metroLabel shortcuts take rows 0, 11 and 16 on that basis.
// Reordering entries changes which label each row gets.
const std::array<const wchar_t*, kRightRows> kRightLabelNames = {
    L"lbl_User",        L"lbl_Document",    L"lbl_Picture",      L"lbl_Music",
    L"lbl_Homegroup",   L"lbl_Videos",      L"lbl_Downloads",    L"lbl_RecordedTV",
    L"lbl_Game",        L"lbl_RecentItems", L"lbl_Favorites",    L"lbl_Computer",
    L"lbl_Network",     L"lbl_ConnectTo",   L"lbl_MetroApps",    L"lbl_Setting",
    L"lbl_Switch_to_Metro", L"lbl_Controlpanel", L"lbl_Print",   L"lbl_DefaultProgram",
    L"lbl_AdministrativeTools", L"lbl_Help", L"lbl_Run"};

namespace {

// The built-in captions of the right column (the language file replaces them).
const std::array<const wchar_t*, kRightRows> kRightCaptions = {
    L"",          L"Documents",    L"Pictures",  L"Music",           L"Homegroup",
    L"Videos",    L"Downloads",    L"Recorded TV", L"Games",         L"Recent Items",
    L"Favorites", L"Computer",     L"Network",   L"Connect To",      L"MetroApps",
    L"Setting",   L"Switch to Metro", L"Control Panel", L"Devices and Printers",
    L"Default Programs", L"Administrative Tools", L"Help and Support", L"Run..."};

// Every component is created with the form as its owner through ui::MakeNamed and then reparented,
// so the owner is always the form while the parent may be the form or a panel (the separator
// panels, searchClient).
template <typename T>
T* Make(MenuForm& form, ui::WindowedControl* parent, const wchar_t* name) {
  T* made = ui::MakeNamed<T>(&form, name);
  made->SetParent(parent);
  return made;
}

// A background piece starts as a stretched kPanelCorner square at the origin; LayoutBackgroundFor
// supplies the real rectangles later, and stretching lets each picture fill whatever size it gets.
ui::Image* MakePiece(MenuForm& form, const wchar_t* name, const ui::Picture& picture) {
  auto* image = Make<ui::Image>(form, &form, name);
  image->SetPicture(picture);
  image->SetStretch(true);
  image->SetBounds(0, 0, kPanelCorner, kPanelCorner);
  return image;
}

// Appends every picture and leaves the shown index as it is, for notes that only hold pictures for
// other code to take.
void FillStore(controls::TImageNote& note, const std::vector<ui::Picture>& pictures) {
  for (const ui::Picture& picture : pictures) note.Items().Add().Picture = picture;
}

// Like FillStore, but also picks the picture on show, counted from 0 in the order given: the row
// arrows pass 1 to show their second picture.
void FillNote(controls::TImageNote& note, std::initializer_list<ui::Picture> pictures, int shown) {
  for (const ui::Picture& picture : pictures) note.Items().Add().Picture = picture;
  note.SetImageIndex(shown);
}

// Created first, so the nine pieces lie behind every later windowless control.
void CreateLeftPanel(MenuForm& form, MenuComponents& c) {
  const skin::LeftPanelPictures p = skin::LoadLeftPanelPictures();
  c.bgTopLeft = MakePiece(form, L"Image_bg_menu_topleft", p.topLeft);
  c.bgTopCenter = MakePiece(form, L"Image_bg_menu_topcenter", p.topCenter);
  c.bgTopRight = MakePiece(form, L"Image_bg_menu_topright", p.topRight);
  c.bgCenterLeft = MakePiece(form, L"Image_bg_menu_centerleft", p.centerLeft);
  c.bgCenter = MakePiece(form, L"Image_bg_menu", p.center);
  c.bgCenterRight = MakePiece(form, L"Image_bg_menu_centerright", p.centerRight);
  c.bgBottomLeft = MakePiece(form, L"Image_bg_menu_bottomleft", p.bottomLeft);
  c.bgBottomCenter = MakePiece(form, L"Image_bg_menu_bottomcenter", p.bottomCenter);
  c.bgBottomRight = MakePiece(form, L"Image_bg_menu_bottomright", p.bottomRight);
}

void CreateBorderPieces(MenuForm& form, MenuComponents& c) {
  const skin::BorderPictures b = skin::LoadBorderPictures();
  // Each entry ties a member slot to its component name and picture, so one loop creates, pictures
  // and hides all six. The picture pointers point into b, which lives until the function returns,
  // so they stay valid for the loop.
  const std::pair<ui::Image**, std::pair<const wchar_t*, const ui::Picture*>> pieces[] = {
      {&c.imgTop, {L"ImgTop", &b.top}},          {&c.imgBottom, {L"imgbottom", &b.bottom}},
      {&c.imgLeft, {L"ImgLeft", &b.left}},       {&c.imgRight, {L"ImgRight", &b.right}},
      {&c.imgTopLeft, {L"ImgTopLeft", &b.topLeft}}, {&c.imgTopRight, {L"ImgTopRight", &b.topRight}}};
  for (const auto& [slot, named] : pieces) {
    *slot = Make<ui::Image>(form, &form, named.first);
    (*slot)->SetPicture(*named.second);
    (*slot)->Hide();
  }
}

// Settings shared by the pinned, frequent and All Programs trees: no lines or buttons, whole-row
// selection, indent 19, white. The bounds are design values; the layout gives each tree its top
// and height.
ui::TreeView* MakeTree(MenuForm& form, const wchar_t* name, ui::TreeScroll scroll) {
  auto* tree = Make<ui::TreeView>(form, &form, name);
  tree->SetScroll(scroll);
  tree->SetShowLinesAndButtons(false);
  tree->SetRowSelect(true);
  tree->SetIndent(19);
  tree->SetColor(RGB(255, 255, 255));
  tree->SetBounds(kListLeft, kListTop, 246, 100);
  return tree;
}

// A one-pixel-high panel with no colour, holding a stretched line image aligned to fill it, so
// resizing the panel resizes the line. The image comes back through the out parameter and the
// panel through the return value.
ui::Panel* MakeSeparator(MenuForm& form, const wchar_t* panelName, const wchar_t* imageName,
                         const ui::Picture& line, ui::Image** image) {
  auto* panel = Make<ui::Panel>(form, &form, panelName);
  panel->SetColor(ui::kColorNone);
  panel->SetBounds(13, 0, 238, 1);
  *image = Make<ui::Image>(form, panel, imageName);
  (*image)->SetPicture(line);
  (*image)->SetStretch(true);
  (*image)->SetAlign(ui::Align::Client);
  return panel;
}

// Created in z-order: pinned tree, first separator, frequent tree, All Programs tree, search
// panel, second separator. The All Programs tree and the search panel start hidden.
void CreateLists(MenuForm& form, MenuComponents& c) {
  const ui::Picture line = skin::LoadLeftSeparator();
  // Only the All Programs tree scrolls; the pinned and frequent lists are sized to fit.
  c.pinnedTree = MakeTree(form, L"TreeView_UserPind", ui::TreeScroll::None);
  c.step1 = MakeSeparator(form, L"Pnl_Step1", L"Image_Step1", line, &c.step1Image);
  c.frequentTree = MakeTree(form, L"TreeView_StartProgramLst", ui::TreeScroll::None);
  c.programTree = MakeTree(form, L"TreeView_Program", ui::TreeScroll::VerticalOnly);
  c.programTree->Hide();

  c.searchClient = Make<ui::Panel>(form, &form, L"pnl_SearchClient");
  c.searchClient->SetColor(RGB(255, 255, 255));
  c.searchClient->Hide();
  // The result list fills searchClient. The two status labels below share the same bounds inside
  // that panel and start hidden.
  c.searchList = Make<controls::TRdListView>(form, c.searchClient, L"RdListViewSearch");
  c.searchList->SetAlign(ui::Align::Client);
  c.searchTitle = Make<ui::Label>(form, c.searchClient, L"Label_SearchTitle");
  c.searchTitle->SetCaption(L"No items match your search.");
  c.searchBusy = Make<ui::Label>(form, c.searchClient, L"Label_Search");
  c.searchBusy->SetCaption(L"Searching...");
  for (ui::Label* label : {c.searchTitle, c.searchBusy}) {
    label->SetAutoSize(false);
    label->SetTransparent(true);
    label->SetAlignment(ui::Alignment::Center);
    label->SetBounds(15, 20, 170, 18);
    label->Hide();
  }
  c.step2 = MakeSeparator(form, L"Pnl_Step2", L"Image_Step2", line, &c.step2Image);
}

// The All Programs row and the "See more results" row share the row height and nearly the same
// bounds (left 12 against 13). The second set starts hidden.
void CreateProgramsRow(MenuForm& form, MenuComponents& c) {
  c.programsRow = Make<controls::TRdImageButton>(form, &form, L"ImageNote_ProgramLeft");
  c.programsRow->SetBounds(12, 0, 240, kProgramsRowHeight);
  c.programLogo = Make<controls::TImageNote>(form, &form, L"Image_ProgramLogo");
  const auto logos = skin::LoadProgramLogoPictures();
  // Two logo pictures, the first on show.
  FillNote(*c.programLogo, {logos[0], logos[1]}, 0);
  c.programLogo->SetAutoSize(true);
  c.programCaption = Make<ui::Label>(form, &form, L"lbl_Program");
  c.programCaption->SetTransparent(true);
  c.programCaption->SetAutoSize(false);
  c.programCaption->SetBounds(36, 0, 149, 20);
  c.programCaption->SetCaption(L"All Programs");
  // The transparent hit area lies over the row, its arrow and its caption.
  c.programsHitArea = Make<ui::PaintBox>(form, &form, L"PaintBox_Programs");
  c.programsHitArea->SetBounds(12, 0, 240, kProgramsRowHeight);

  c.moreResultsRow = Make<controls::TRdImageButton>(form, &form, L"Search_ImageNote_Left");
  c.moreResultsRow->SetBounds(13, 0, 240, kProgramsRowHeight);
  c.moreResultsRow->Hide();
  c.moreResultsCaption = Make<ui::Label>(form, &form, L"Search_Label_Title");
  c.moreResultsCaption->SetCaption(L"See more results");
  c.moreResultsCaption->SetTransparent(true);
  c.moreResultsCaption->Hide();
  c.moreResultsLogo = Make<controls::TImageNote>(form, &form, L"Search_ImageNote_Logo");
  FillNote(*c.moreResultsLogo, {skin::LoadSeeMoreResultsLogo()}, 0);
  c.moreResultsLogo->SetAutoSize(true);
  c.moreResultsLogo->Hide();
}

// The background line reuses the left separator picture, stretched. The edit, search button and
// clear button are placed later by LayoutFrameFor.
void CreateSearchBox(MenuForm& form, MenuComponents& c) {
  c.searchBackground = Make<ui::Image>(form, &form, L"Image_Search_bg");
  c.searchBackground->SetPicture(skin::LoadLeftSeparator());
  c.searchBackground->SetStretch(true);
  c.searchFrame = Make<controls::TRdImageButton>(form, &form, L"Image_SearchFrame");
  const int* m = skin::kSearchFrameMargins;
  // The four skin margins are passed in the order SetMargins takes them.
  c.searchFrame->ImageOption().SetMargins(m[0], m[1], m[2], m[3]);
  c.searchFrame->SetImage(controls::TButtonPicture::Normal, skin::LoadSearchFrame());
  c.searchFrame->SetBounds(16, 0, 226, kSearchFrameHeight);
  c.searchEdit = Make<ui::Edit>(form, &form, L"Edit_Search");
  c.searchEdit->SetBorderless(true);
  c.searchEdit->SetColor(RGB(255, 255, 255));
  c.searchEdit->SetBounds(kEditLeft, 0, 194, 21);
  const auto magnifier = skin::LoadMagnifierPictures();
  const auto clear = skin::LoadClearButtonPictures();
  c.searchButton = Make<controls::TImageNote>(form, &form, L"ImageNote_SearchButton");
  FillNote(*c.searchButton, {magnifier[0], magnifier[1]}, 0);
  c.searchCloseButton = Make<controls::TImageNote>(form, &form, L"ImageNote_SearchCloseButton");
  FillNote(*c.searchCloseButton, {clear[0], clear[1]}, 0);
  c.searchCloseButton->Hide();
  // The magnifier and the clear button share one square size; only the magnifier starts visible.
  for (auto* button : {c.searchButton, c.searchCloseButton})
    button->SetBounds(0, 0, kSearchButtonSize, kSearchButtonSize);
}

// All three separators start hidden at kRightRowLeft + 6, 124 wide. Each row then gets a button, a
// label and, where RightRowHasArrow allows, an arrow. Each of these carries the row number as its
// tag.
void CreateRightColumn(MenuForm& form, MenuComponents& c) {
  const auto separators = skin::LoadRightSeparators();
  const auto arrows = skin::LoadRowArrowPictures();
  static const wchar_t* kSeparatorNames[] = {L"Image_Right_Step1", L"Image_Right_Step2",
                                             L"Image_Right_Step3"};
  for (size_t i = 0; i < 3; ++i) {
    c.rightSeparators[i] = Make<ui::Image>(form, &form, kSeparatorNames[i]);
    c.rightSeparators[i]->SetPicture(separators[i]);
    c.rightSeparators[i]->SetStretch(true);
    c.rightSeparators[i]->SetBounds(kRightRowLeft + 6, 0, 124, 1);
    c.rightSeparators[i]->Hide();
  }
  for (int row = 0; row < kRightRows; ++row) {
    auto* button = Make<controls::TRdImageButton>(form, &form,
                                                  (L"ImageNote_" + std::to_wstring(row)).c_str());
    button->SetBounds(kRightRowLeft, 0, 136, kRightRowHeight);
    button->ImageOption().SetMargins(4, 4, 4, 4);  // the bar's rounded ends stay unscaled
    button->SetTag(row);
    c.rowButtons[size_t(row)] = button;
    auto* label = Make<ui::Label>(form, &form, kRightLabelNames[size_t(row)]);
    label->SetCaption(kRightCaptions[size_t(row)]);
    label->SetTransparent(true);
    label->SetAutoSize(false);
    // Only row 0's label is cut with an ellipsis; its built-in caption is empty.
    label->SetEllipsis(row == 0 ? ui::EllipsisPosition::End : ui::EllipsisPosition::None);
    label->SetBounds(kRightCaptionLeft, 0, 100, 20);
    label->SetTag(row);
    c.rowLabels[size_t(row)] = label;
    // Rows without an arrow leave their rowArrows entry null. Arrows start hidden and show their
    // second picture.
    if (RightRowHasArrow(row)) {
      auto* arrow = Make<controls::TImageNote>(
          form, &form, (L"ImageNote_Popup_" + std::to_wstring(row)).c_str());
      FillNote(*arrow, {arrows[0], arrows[1]}, 1);
      arrow->SetBounds(0, 0, kRightArrowWidth, kRightArrowHeight);
      arrow->SetTag(row);
      arrow->Hide();
      c.rowArrows[size_t(row)] = arrow;
    }
  }
  // Shortcuts into rowLabels at the rows whose names in kRightLabelNames are lbl_User,
  // lbl_Computer and lbl_Switch_to_Metro.
  c.userLabel = c.rowLabels[0];
  c.computerLabel = c.rowLabels[11];
  c.metroLabel = c.rowLabels[16];
}

// The power button (104 wide) and its arrow (26 wide, starting right at x + 104) are as tall as
// the search frame, so LayoutPowerRow can put both at the frame's top. The caption sits 4 inside
// the button.
void CreatePowerRow(MenuForm& form, MenuComponents& c) {
  c.powerButton = Make<controls::TRdImageButton>(form, &form, L"ImageNote_ShotDown_Left");
  c.powerButton->SetBounds(kPowerButtonLeft, 0, 104, kSearchFrameHeight);
  c.powerCaption = Make<ui::Label>(form, &form, L"lab_Powner");
  c.powerCaption->SetTransparent(true);
  // As wide as its button (set with the button's pictures); measured captions came out a
  // few pixels short of the drawn text.
  c.powerCaption->SetAutoSize(false);
  c.powerCaption->SetEllipsis(ui::EllipsisPosition::End);
  c.powerCaption->SetBounds(kPowerButtonLeft + 4, 0, 98, 20);
  c.powerArrow = Make<controls::TRdImageButton>(form, &form, L"ImageNote_PopMenu");
  for (auto* button : {c.powerButton, c.powerArrow}) button->ImageOption().SetMargins(4, 4, 4, 4);
  c.powerArrow->SetBounds(kPowerButtonLeft + 104, 0, 26, kSearchFrameHeight);
}

// Hidden notes that only hold skin pictures for other code to take; the lambda captures the form
// by reference for each call.
void CreatePictureStores(MenuForm& form, MenuComponents& c) {
  auto store = [&](const wchar_t* name, const std::vector<ui::Picture>& pictures) {
    auto* note = Make<controls::TImageNote>(form, &form, name);
    FillStore(*note, pictures);
    note->Hide();
    return note;
  };
  c.rounded = store(L"ImageNote_Rounded", skin::LoadRoundedPictures());
  c.shutdownLeft = store(L"ImageNote_Shutdown_Left", skin::LoadShutdownLeftPictures());
  c.shutdownDown = store(L"ImageNote_Shutdown_Down", skin::LoadShutdownDownPictures());
  c.treeviewSelect = store(L"ImageNote_Treeview_Select", skin::LoadTreeviewSelectPictures());
}

// All four timers start disabled. The All Programs timer gets no interval here.
void CreateTimers(MenuForm& form, MenuComponents& c) {
  c.logoTimer = ui::MakeNamed<ui::Timer>(&form, L"Timer_LogoShow");
  c.logoTimer->SetEnabled(false);
  c.logoTimer->SetInterval(500);
  c.delayTimer = ui::MakeNamed<controls::TRdTimer>(&form, L"DelayTimer");
  c.delayTimer->SetEnabled(false);
  c.delayTimer->SetInterval(250);
  c.allProgramsTimer = ui::MakeNamed<controls::TRdTimer>(&form, L"RdTimer_ShowAllPrograms");
  c.allProgramsTimer->SetEnabled(false);
  c.searchTimer = ui::MakeNamed<ui::Timer>(&form, L"Timer_Search");
  c.searchTimer->SetEnabled(false);
  c.searchTimer->SetInterval(60000);
}

// Only the 64 and metro lists get explicit image sizes; the rest take MakeNamed's defaults.
void CreateImageLists(MenuForm& form, MenuComponents& c) {
  c.icons = ui::MakeNamed<ui::ImageList>(&form, L"IcoImgList");
  c.controlIcons = ui::MakeNamed<ui::ImageList>(&form, L"Control_IcoImgList");
  c.treeIcons = ui::MakeNamed<ui::ImageList>(&form, L"ImageList_Treeview");
  c.allProgramsIcons = ui::MakeNamed<ui::ImageList>(&form, L"ImageList_AllPrograms");
  c.popMenuIcons = ui::MakeNamed<ui::ImageList>(&form, L"ImageList_PopMenu");
  c.popup64 = ui::MakeNamed<ui::ImageList>(&form, L"ImageList_Popup_64", 64, 64);
  c.metroIcons = ui::MakeNamed<ui::ImageList>(&form, L"ImageList_MetroApp", 32, 32);
}

// listMenus is built last because CreateProgramListMenus needs the pinned, frequent and All
// Programs popups to exist already.
void CreatePopupMenus(MenuForm& form, MenuComponents& c) {
  c.pinnedMenu = ui::MakeNamed<ui::PopupMenu>(&form, L"PopupMenu_UserPin");
  c.frequentMenu = ui::MakeNamed<ui::PopupMenu>(&form, L"PopupMenu_UsuallySoftware");
  c.labelMenu = ui::MakeNamed<ui::PopupMenu>(&form, L"PopupMenu_Label");
  c.docPropertyMenu = ui::MakeNamed<ui::PopupMenu>(&form, L"PopupMenu_DocProperty");
  c.labelButtonMenu = ui::MakeNamed<ui::PopupMenu>(&form, L"PopupMenu_LabelButton");
  c.labelControlMenu = ui::MakeNamed<ui::PopupMenu>(&form, L"PopupActionBar_LabelControl");
  c.shutdownMenu = ui::MakeNamed<ui::PopupMenu>(&form, L"PopupMenu_Shutdown");
  c.allProgramsMenu = ui::MakeNamed<ui::PopupMenu>(&form, L"PopupMenu_AllPrograms");
  c.listMenus = CreateProgramListMenus(form, *c.pinnedMenu, *c.frequentMenu, *c.allProgramsMenu);
}

}  // namespace

// The tool-window style keeps the window off the taskbar. Key preview lets the form see keys
// before the focused control, which is where a key goes when FormKeyDown reports it unhandled.
MenuForm::MenuForm() {
  SetName(L"QelStartMenuFrm");
  SetWindowClassName(protocol::kMenuWindowClass);
  SetCaption(protocol::kMenuWindowCaption);
  SetClassStyle(CS_DBLCLKS);  // exactly: no drop shadow
  SetBorder(ui::FormBorder::None);
  AddExStyle(WS_EX_TOOLWINDOW);
  RemoveExStyle(WS_EX_APPWINDOW);
  RemoveExStyle(WS_EX_CONTROLPARENT);
  SetAlwaysOnTop(true);
  SetKeyPreview(true);
  SetDoubleBuffered(true);
  SetFont(ui::Font(L"Tahoma", 11));
  SetColor(ui::kColorBtnFace);
  SetBounds(0, 0, 418, kDesignMenuHeight);
}

// Before the window exists, HandleIfCreated gives no handle and the form counts as not showing.
// Asking does not create the window.
bool MenuForm::Showing() const {
  HWND h = HandleIfCreated();
  return h && ::IsWindowVisible(h);
}

// The base paint runs first, so whatever OnPaint draws lies over it; OnPaint is optional.
void MenuForm::PaintWindow(ui::Canvas& canvas) {
  ui::Form::PaintWindow(canvas);
  if (OnPaint) OnPaint(canvas);
}

// Only WM_PAINT is timed, and only while OnPainted is set. The timing wraps the whole base
// handling. Ticks become microseconds as ticks × 1e6 / frequency: 30,000 ticks at a frequency of
// 10,000,000 give 3000.
LRESULT MenuForm::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_PAINT || !OnPainted) return ui::Form::WndProc(msg, wParam, lParam);
  LARGE_INTEGER start, end, frequency;
  QueryPerformanceCounter(&start);
  const LRESULT result = ui::Form::WndProc(msg, wParam, lParam);
  QueryPerformanceCounter(&end);
  QueryPerformanceFrequency(&frequency);
  OnPainted(double(end.QuadPart - start.QuadPart) * 1e6 / double(frequency.QuadPart));
  return result;
}

// The regions are built in z-order, and popup menus last because of listMenus. The returned struct
// holds pointers to what was made on the form.
MenuComponents CreateMenuComponents(MenuForm& form) {
  MenuComponents c;
  CreateLeftPanel(form, c);
  CreateBorderPieces(form, c);
  CreateLists(form, c);
  CreateProgramsRow(form, c);
  CreateSearchBox(form, c);
  CreateRightColumn(form, c);
  CreatePowerRow(form, c);
  CreatePictureStores(form, c);
  CreateTimers(form, c);
  CreateImageLists(form, c);
  CreatePopupMenus(form, c);
  return c;
}

}  // namespace menuvo::menu
