/*
 * A borderless tool window with rounded corners that shows either the Christmas or the New Year
 * picture, with matching texts. A click on the picture or on a text sets statistics_.link; the
 * close button sets statistics_.close. Both call Finish with a link. StartSlideIn shows the window
 * at zero height, and a 1 ms timer grows it step by step through NextSlideStep. Only when the
 * slide is done does ready_ allow dragging and closing. Finish runs once: it hides the window and
 * hands the link and statistics to the caller's callback.
 */
#include "reminder/reminder_form.h"

#include "common/shell/system_queries.h"
#include "controls/translate.h"
#include "ui/picture.h"

namespace menuvo::reminder {

namespace {

constexpr int kDragAreaHeight = 47;
constexpr int kCornerEllipse = 15;
// Moves the window with the mouse, as a drag on its caption would.
constexpr WPARAM kMoveByMouse = 0xF012;

// Texts on the picture with a shadow below them, so they read on any part of it.
ui::Label::TextRoutine ShadowedText(COLORREF shadowColour, int drop) {
  return [shadowColour, drop](HDC dc, std::wstring_view text, RECT& rect, UINT flags) {
    const int length = static_cast<int>(text.size());
    // Measuring ignores the shadow, so the measured size is that of the plain text.
    if (flags & DT_CALCRECT) return DrawTextW(dc, text.data(), length, &rect, flags);
    const COLORREF colour = GetTextColor(dc);
    RECT shadow = rect;
    // The shadow moves drop/2 to the right and drop down: drop 2 gives 1 and 2, and drop 1 gives 0
    // and 1 through integer division.
    OffsetRect(&shadow, drop / 2, drop);
    SetTextColor(dc, shadowColour);
    DrawTextW(dc, text.data(), length, &shadow, flags);
    // The original colour is restored so the main text is drawn over its shadow in its own colour.
    SetTextColor(dc, colour);
    return DrawTextW(dc, text.data(), length, &rect, flags);
  };
}

ui::Font TextFont(const wchar_t* face, int height, COLORREF colour, bool bold) {
  ui::Font font(face, height, colour);
  font.SetBold(bold);
  return font;
}

ui::Picture Resource(const wchar_t* name) {
  // Pictures come from the executable's own resources.
  return ui::Picture::FromResource(GetModuleHandleW(nullptr), name);
}

}  // namespace

ReminderForm::ReminderForm(bool christmas, CampaignLinks links, FinishFn finish)
    : ui::Form(nullptr), links_(std::move(links)), finish_(std::move(finish)) {
  SetName(L"Form_Qel_Christmas");
  SetWindowClassName(kReminderClass);
  SetCaption(kReminderCaption);
  SetBorder(ui::FormBorder::None);
  // No taskbar button: a tool window that is not an application window.
  RemoveExStyle(WS_EX_APPWINDOW);
  AddExStyle(WS_EX_TOOLWINDOW);
  SetDoubleBuffered(true);
  SetBounds(0, 0, kWindowWidth, kWindowHeight);
  CreatePictures(christmas);
  CreateTexts(christmas);
  CreateDragArea();
  CreateCloseButton();
  // Comes after the pictures, texts and close button are created, because it reads their pointers.
  UseCursors();
  slideTimer_ = ui::MakeNamed<ui::Timer>(this, L"Timer_Main");
  slideTimer_->SetEnabled(false);
  // Stays disabled until StartSlideIn, so no slide step runs before the start bounds are set.
  slideTimer_->SetInterval(1);
  slideTimer_->OnTimer = [this](ui::Timer&) { SlideTick(); };
  // The +1 is needed because CreateRoundRectRgn leaves out the right and bottom edges of its
  // rectangle.
  SetRegion(win::UniqueRegion(
      CreateRoundRectRgn(0, 0, kWindowWidth + 1, kWindowHeight + 1, kCornerEllipse, kCornerEllipse)));
}

void ReminderForm::CreatePictures(bool christmas) {
  struct Entry {
    // A reference to the member pointer, so assigning entry.image sets newYear_ or christmas_.
    ui::Image*& image;
    const wchar_t* name;
    const wchar_t* resource;
    const std::wstring& link;
  };
  const Entry entries[] = {{newYear_, L"Image_NY_Qel", L"FESTIVO_NEW_YEAR", links_.newYear},
                           {christmas_, L"Image_CM_Qel", L"FESTIVO_CHRISTMAS", links_.christmas}};
  for (const Entry& entry : entries) {
    entry.image = ui::MakeNamed<ui::Image>(this, entry.name);
    entry.image->SetParent(this);
    entry.image->SetBounds(0, 0, kWindowWidth, kWindowHeight);
    entry.image->SetPicture(Resource(entry.resource));
    // Points at a links_ member, which lives as long as the form, unlike the local entry.
    const std::wstring* link = &entry.link;
    entry.image->OnClick = [this, link](ui::Control&) {
      statistics_.link = true;
      Finish(*link);
    };
  }
  // Both pictures exist, but only one is visible; ChristmasShown and VisibleLink depend on this.
  christmas_->SetVisible(christmas);
  newYear_->SetVisible(!christmas);
}

void ReminderForm::CreateTexts(bool christmas) {
  AddText(L"lbl_Greeting", ui::MakeRect(0, 58, kWindowWidth, 48), L"Merry Christmas", L"Happy New Year",
          TextFont(L"Times New Roman", 36, RGB(255, 234, 178), true), ShadowedText(RGB(8, 10, 28), 2), christmas);
  AddText(L"lbl_Wishes", ui::MakeRect(0, 108, kWindowWidth, 22), L"and happy holidays from Menuvo",
          L"Best wishes for the year ahead", TextFont(L"Segoe UI", 14, RGB(220, 228, 246), false),
          ShadowedText(RGB(8, 10, 28), 1), christmas);
  // On the button the pictures carry near their bottom.
  AddText(L"lbl_Action", ui::MakeRect(74, 404, 220, 28), L"Open our holiday page", L"See what is new",
          TextFont(L"Segoe UI", 14, RGB(255, 255, 255), true), ShadowedText(RGB(140, 20, 32), 1), christmas);
}

controls::TLabelNote* ReminderForm::AddText(const wchar_t* name, RECT bounds, const wchar_t* christmas,
                                            const wchar_t* newYear, const ui::Font& font,
                                            ui::Label::TextRoutine draw, bool christmasShown) {
  auto* label = ui::MakeNamed<controls::TLabelNote>(this, name);
  label->SetParent(this);
  label->SetAutoSize(false);
  label->SetTransparent(true);
  label->SetBounds(bounds.left, bounds.top, ui::RectWidth(bounds), ui::RectHeight(bounds));
  label->SetAlignment(ui::Alignment::Center);
  label->SetLayout(ui::VerticalAlignment::Center);
  label->SetFont(font);
  label->SetTextRoutine(std::move(draw));
  // Christmas text first, New Year text second; SetTextIndex picks one of the two through the
  // index constants.
  label->Items().Add().Text = christmas;
  label->Items().Add().Text = newYear;
  label->SetTextIndex(christmasShown ? kChristmasText : kNewYearText);
  // The texts are part of the greeting: a click on them is a click on the picture.
  label->OnClick = [this](ui::Control&) {
    statistics_.link = true;
    // Texts follow whichever picture is visible, unlike the pictures, which each carry their own
    // link.
    Finish(VisibleLink());
  };
  texts_.push_back(label);
  return label;
}

void ReminderForm::ApplyLanguage(const language::TLanguage& language) {
  controls::ApplyTo(language, *this);
  // The translator replaces the items; the captions follow the chosen item again.
  for (controls::TLabelNote* text : texts_) text->SetTextIndex(text->TextIndex());
}

void ReminderForm::CreateDragArea() {
  dragArea_ = ui::MakeNamed<ui::Image>(this, L"Image_Top");
  dragArea_->SetParent(this);
  dragArea_->SetBounds(0, 0, kWindowWidth, kDragAreaHeight);
  dragArea_->SetTransparent(true);
  dragArea_->OnMouseDown = [this](ui::Control&, ui::MouseButton button, ui::ShiftState, int, int) {
    // Only the left button can drag, and only after the slide has finished.
    if (button != ui::MouseButton::Left || !ready_) return;
    // Releasing the capture lets the system's move loop take the mouse.
    ReleaseCapture();
    SendMessageW(Handle(), WM_SYSCOMMAND, kMoveByMouse, 0);
  };
}

void ReminderForm::CreateCloseButton() {
  close_ = ui::MakeNamed<controls::TImageNote>(this, L"ImageNote_AnClose");
  close_->SetParent(this);
  close_->SetAutoSize(true);
  close_->SetBounds(346, 8, 12, 12);
  const wchar_t* names[] = {L"Picture_0_Normal", L"Picture_1_Over", L"Picture_2_Click"};
  const wchar_t* resources[] = {L"FESTIVO_CLOSE_0", L"FESTIVO_CLOSE_1", L"FESTIVO_CLOSE_2"};
  // Items 0, 1 and 2 are the normal, hover and pressed pictures that the handlers below switch
  // between.
  for (int i = 0; i < 3; ++i) {
    controls::TPictureItem& item = close_->Items().Add();
    item.Name = names[i];
    item.Picture = Resource(resources[i]);
  }
  close_->SetImageIndex(0);
  close_->OnMouseEnter = [this](ui::Control&) { close_->SetImageIndex(1); };
  close_->OnMouseMove = [this](ui::Control&, ui::ShiftState shift, int, int) {
    // While the left button is held, the pressed picture stays.
    if (!(shift & ui::kLeftHeld)) close_->SetImageIndex(1);
  };
  close_->OnMouseLeave = [this](ui::Control&) { close_->SetImageIndex(0); };
  close_->OnMouseDown = [this](ui::Control&, ui::MouseButton button, ui::ShiftState, int, int) {
    if (button == ui::MouseButton::Left) close_->SetImageIndex(2);
  };
  close_->OnMouseUp = [this](ui::Control&, ui::MouseButton button, ui::ShiftState, int, int) {
    if (button == ui::MouseButton::Left) close_->SetImageIndex(0);
  };
  close_->OnClick = [this](ui::Control&) {
    if (!ready_) return;  // not before the window is fully up
    statistics_.close = true;
    // Closing also passes the visible link; statistics_.close is what tells a close from a click.
    Finish(VisibleLink());
  };
}

// The program's own cursors, when it carries them: the hand over the pictures and the close
// button, the arrow everywhere else.
void ReminderForm::UseCursors() {
  const HINSTANCE module = GetModuleHandleW(nullptr);
  HCURSOR arrow = LoadCursorW(module, L"CR_Arrow");
  // The program's own hand is loaded only when its own arrow was; otherwise the system hand is
  // used.
  HCURSOR hand = arrow ? LoadCursorW(module, L"CR_Hand") : nullptr;
  if (!hand) hand = LoadCursorW(nullptr, IDC_HAND);
  cursors_.SetDefault(arrow);
  for (const ui::Control* control : {static_cast<ui::Control*>(newYear_), static_cast<ui::Control*>(christmas_),
                                     static_cast<ui::Control*>(close_)})
    cursors_.Set(*control, hand);
  for (const controls::TLabelNote* text : texts_) cursors_.Set(*text, hand);
  // Attached after every cursor has been set.
  cursors_.Attach(*this);
}

bool ReminderForm::ChristmasShown() const { return christmas_->Visible(); }

const std::wstring& ReminderForm::VisibleLink() const {
  return ChristmasShown() ? links_.christmas : links_.newYear;
}

void ReminderForm::StartSlideIn(const RECT& workArea) {
  slideBounds_ = SlideStart(workArea);
  ready_ = false;
  // The window starts at zero height at the slide's start position; SlideTick grows it from here.
  SetBounds(slideBounds_.left, slideBounds_.top, ui::RectWidth(slideBounds_), 0);
  Show();
  shell::ForceForegroundWindow(Handle());
  slideTimer_->SetEnabled(true);
}

void ReminderForm::SlideTick() {
  const SlideStep step = NextSlideStep(slideBounds_);
  slideBounds_ = step.bounds;
  SetBounds(slideBounds_.left, slideBounds_.top, ui::RectWidth(slideBounds_), ui::RectHeight(slideBounds_));
  // ready_ stays false and the timer keeps running until NextSlideStep reports the last step.
  if (!step.done) return;
  slideTimer_->SetEnabled(false);
  ready_ = true;
}

void ReminderForm::Finish(const std::wstring& link) {
  // Guards against a second call, for example a click during the callback, so finish_ runs only
  // once.
  if (finished_) return;
  finished_ = true;
  // Stops the slide so no tick resizes the window after it has been hidden.
  slideTimer_->SetEnabled(false);
  // Window procedures swallow errors; here an error ends the program as a failed start does.
  try {
    Hide();
    if (finish_) finish_(link, statistics_);
  } catch (...) {
    ExitProcess(0);
  }
}

}  // namespace menuvo::reminder
