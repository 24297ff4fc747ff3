/*
 * Builds the borderless About window in its constructor and runs its animation and mouse handling.
 * The Create methods add named child controls, and the constructor then looks up the version label
 * by name and fills it. ShowAbout enables showTimer_, whose handler switches on scrollTimer_, and
 * each scroll tick moves the contributors' label up through NextScrollTop. A left press on the
 * background, a text or the panel goes to DragOrClose, which either moves the window or closes it.
 * Closing the window ends the message loop, and WndProc answers the activation message from a
 * second copy.
 */
#include "about/about_form.h"

#include "about/about_rules.h"
#include "about/about_texts.h"
#include "common/shell/system_queries.h"
#include "ui/picture.h"
#include "ui/ui_thread.h"

namespace menuvo::about {

namespace {

// Besides the window size, these are the background image's bounds and the values used to centre
// the window.
constexpr int kWidth = 560, kHeight = 330;
constexpr wchar_t kFace[] = L"Segoe UI";
constexpr ui::Color kLight = RGB(255, 255, 255);
constexpr ui::Color kNoticeColour = RGB(205, 222, 245);
constexpr ui::Color kTitleColour = RGB(28, 52, 92);
constexpr ui::Color kListColour = RGB(70, 78, 92);

ui::Picture Resource(const wchar_t* name) {
  // Pictures come from the executable's own resources, since a null module handle names the
  // process's executable.
  return ui::Picture::FromResource(GetModuleHandleW(nullptr), name);
}

}  // namespace

AboutForm::AboutForm(const std::wstring& versionText) : ui::Form(nullptr) {
  SetName(L"frmMenuvo_About");
  SetWindowClassName(kAboutClass);
  SetCaption(kAboutCaption);
  SetBorder(ui::FormBorder::None);
  SetDoubleBuffered(true);
  SetColor(RGB(255, 255, 255));
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
  // Centres the window on the primary screen; on a 1920 x 1080 screen it sits at 680, 375.
  SetBounds((screenWidth - kWidth) / 2, (screenHeight - kHeight) / 2, kWidth, kHeight);

  // CreateProductTexts must run before the FindComponent lookup below, because it creates the
  // "lbl_version" label that the cast then dereferences.
  CreateBackground();
  CreateCloseButton();
  CreateProductTexts();
  CreateNotice();
  CreateContributors();
  CreateTimers();
  auto* version = static_cast<ui::Label*>(FindComponent(L"lbl_version"));
  version->SetCaption(VersionCaption(versionText));
  cursors_.Attach(*this);
  // Closing the About window ends the message loop, so Run returns.
  OnClose = [](ui::Form&) { ui::QuitMessageLoop(0); };
}

void AboutForm::CreateBackground() {
  background_ = ui::MakeNamed<ui::Image>(this, L"Image_back");
  background_->SetParent(this);
  background_->SetBounds(0, 0, kWidth, kHeight);
  background_->SetPicture(Resource(L"ABOUT_BACKGROUND"));
  background_->OnMouseDown = [this](auto&&... args) { DragOrClose(args...); };
}

void AboutForm::CreateCloseButton() {
  close_ = ui::MakeNamed<controls::TImageNote>(this, L"ImageNote_Close");
  close_->SetParent(this);
  close_->SetAutoSize(true);
  // At x 526 with width 23, the button ends at 549, 11 pixels inside the 560-pixel window.
  close_->SetBounds(526, 9, 23, 23);
  for (const wchar_t* name : {L"ABOUT_CLOSE_0", L"ABOUT_CLOSE_1", L"ABOUT_CLOSE_2"})
    close_->Items().Add().Picture = Resource(name);
  close_->SetImageIndex(0);
  close_->OnMouseEnter = [this](ui::Control&) { close_->SetImageIndex(1); };
  close_->OnMouseLeave = [this](ui::Control&) { close_->SetImageIndex(0); };
  close_->OnMouseDown = [this](ui::Control&, ui::MouseButton button, ui::ShiftState, int, int) {
    if (button == ui::MouseButton::Left) close_->SetImageIndex(2);
  };
  close_->OnMouseUp = [this](ui::Control&, ui::MouseButton button, ui::ShiftState, int, int) {
    if (button == ui::MouseButton::Left) close_->SetImageIndex(1);
  };
  // The close is posted rather than done at once, so the window is not destroyed while its click
  // handler is still running.
  close_->OnClick = [this](ui::Control&) { PostMessageW(Handle(), WM_CLOSE, 0, 0); };
  cursors_.Set(*close_, LoadCursorW(nullptr, IDC_HAND));
}

ui::Label* AboutForm::AddLabel(const wchar_t* name, RECT bounds, std::wstring caption,
                               ui::Alignment alignment, ui::Color colour, ui::WindowedControl* parent) {
  auto* label = ui::MakeNamed<controls::TLabel>(this, name);
  label->SetParent(parent ? parent : this);
  label->SetAutoSize(false);
  label->SetTransparent(true);
  label->SetBounds(bounds.left, bounds.top, ui::RectWidth(bounds), ui::RectHeight(bounds));
  label->SetAlignment(alignment);
  label->SetCaption(std::move(caption));
  ui::Font font = label->GetFont();
  font.SetColor(colour);
  label->SetFont(font);
  // Presses on any label also drag or close the window.
  label->OnMouseDown = [this](auto&&... args) { DragOrClose(args...); };
  return label;
}

void AboutForm::CreateProductTexts() {
  // The title sits in the right column at x 272, while the logo, version and notice share the left
  // column from x 21, which is 223 pixels wide.
  ui::Label* title = AddLabel(L"lbl_Data_Title", ui::MakeRect(272, 67, 277, 34), texts::kTitle,
                              ui::Alignment::Left, kTitleColour);
  ui::Font titleFont(kFace, 12, kTitleColour);
  titleFont.SetBold(true);
  title->SetFont(titleFont);
  title->SetWordWrap(true);
  ui::Label* logo = AddLabel(L"lbl_About_logo", ui::MakeRect(21, 150, 223, 40), texts::kProduct,
                             ui::Alignment::Center, kLight);
  logo->SetFont(ui::Font(kFace, 30, kLight));
  // Starts empty; the constructor fills it from VersionCaption after all texts exist.
  AddLabel(L"lbl_version", ui::MakeRect(21, 192, 223, 13), L"", ui::Alignment::Center, kLight);
}

void AboutForm::CreateNotice() {
  // The notice labels stack downward to 305 + 13 = 318, inside the 330-pixel height; the second
  // label is 42 pixels high so its text can wrap.
  AddLabel(L"lbl_wring", ui::MakeRect(21, 224, 223, 13), texts::kWarning, ui::Alignment::Center, kLight);
  AddLabel(L"lbl_wring_data1", ui::MakeRect(21, 246, 223, 42), texts::kNotice1, ui::Alignment::Center,
           kNoticeColour)
      ->SetWordWrap(true);
  AddLabel(L"lbl_wring_data2", ui::MakeRect(21, 289, 223, 13), texts::kNotice2, ui::Alignment::Center,
           kNoticeColour);
  AddLabel(L"lbl_wring_data3", ui::MakeRect(21, 305, 223, 13), texts::kNotice3, ui::Alignment::Center,
           kNoticeColour);
}

void AboutForm::CreateContributors() {
  panel_ = ui::MakeNamed<ui::Panel>(this, L"Panel_Client");
  panel_->SetParent(this);
  // The panel ends at y 285, while the label inside it is 379 pixels tall, so only part of the
  // list shows at a time.
  panel_->SetBounds(272, 120, 265, 165);
  panel_->SetColor(RGB(255, 255, 255));
  panel_->OnMouseDown = [this](auto&&... args) { DragOrClose(args...); };
  contributors_ = AddLabel(L"lbl_Data", ui::MakeRect(0, 0, 265, 379), texts::kContributors,
                           ui::Alignment::Left, kListColour, panel_);
  contributors_->SetFont(ui::Font(kFace, 12, kListColour));
  contributors_->SetWordWrap(true);
}

void AboutForm::CreateTimers() {
  scrollTimer_ = ui::MakeNamed<ui::Timer>(this, L"Timer_Label");
  scrollTimer_->SetEnabled(false);
  // After ShowAbout, showTimer_ waits kScrollDelayMs (1000 ms) and then enables this timer, which
  // fires every 40 ms.
  scrollTimer_->SetInterval(kScrollStepMs);
  scrollTimer_->OnTimer = [this](ui::Timer&) { ScrollTick(); };
  showTimer_ = ui::MakeNamed<controls::TRdTimer>(this, L"RdTimer_Show");
  showTimer_->SetEnabled(false);
  showTimer_->SetInterval(kScrollDelayMs);
  showTimer_->SetOnTimer([this](controls::TRdTimer&) { scrollTimer_->SetEnabled(true); }, this);
}

void AboutForm::ShowAbout() {
  Show();
  // The panel paints itself opaque (its own colour) and clips the list to its rectangle.
  panel_->Invalidate();
  // Starts the one-second countdown before scrolling; the list begins at top 0.
  showTimer_->SetEnabled(true);
}

void AboutForm::BringToFront() {
  HWND window = Handle();
  // Before the window exists there is nothing to raise.
  if (!window) return;
  // A minimised window is restored first, so bringing it forward makes it visible.
  if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
  shell::ForceForegroundWindow(window);
}

LRESULT AboutForm::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // The zero check keeps message 0, WM_NULL, from being taken for the activation message while
  // none is set. The message is answered here and not passed on.
  if (activationMessage_ && msg == activationMessage_) {
    BringToFront();
    return 0;
  }
  return ui::Form::WndProc(msg, wParam, lParam);
}

// Each tick moves the list one pixel up; after -288 it jumps back to 165, below the panel's
// visible area.
void AboutForm::ScrollTick() { contributors_->SetTop(NextScrollTop(contributors_->Top())); }

void AboutForm::DragOrClose(ui::Control&, ui::MouseButton button, ui::ShiftState, int, int) {
  if (button != ui::MouseButton::Left) return;
  HWND window = Handle();
  RECT before{}, after{};
  GetWindowRect(window, &before);
  // The press gave mouse capture to the control; releasing it lets the system's move loop take the
  // mouse.
  ReleaseCapture();
  // Returns when the button is released.
  SendMessageW(window, WM_SYSCOMMAND, kMoveByCaption, 0);
  GetWindowRect(window, &after);
  // Unchanged window bounds mean the press did not move the window, so it counts as a click. The
  // close is posted so it runs after this handler returns.
  if (after == before) PostMessageW(window, WM_CLOSE, 0, 0);
}

}  // namespace menuvo::about
