#pragma once
// The reminder's window: a borderless 368 x 448 greeting with rounded corners that slides up
// from the bottom-right corner of the work area. The top strip drags it, the small close
// button (once the window is fully up) and the picture itself open the campaign page.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "common/language/language.h"
#include "controls/control_cursors.h"
#include "controls/notes.h"
#include "reminder/reminder_rules.h"
#include "reminder/reminder_settings.h"
#include "ui/form.h"
#include "ui/image.h"
#include "ui/timer.h"

namespace menuvo::reminder {

inline constexpr wchar_t kReminderClass[] = L"TForm_Qel_Christmas";
inline constexpr wchar_t kReminderCaption[] = L"Festivo";

class ReminderForm : public ui::Form {
 public:
  // What the window asks of the program when the user chose: open this link, report, end.
  using FinishFn = std::function<void(const std::wstring& link, const Statistics& statistics)>;

  ReminderForm(bool christmas, CampaignLinks links, FinishFn finish);

  // Which text of each multi-state label the greeting shows.
  static constexpr int kChristmasText = 0, kNewYearText = 1;

  // Puts the language's texts on the greeting (missing keys keep the built-in English).
  void ApplyLanguage(const language::TLanguage& language);
  // Places the window, height 0, at the work area's bottom right and starts the slide-in.
  void StartSlideIn(const RECT& workArea);
  bool Ready() const { return ready_; }
  bool ChristmasShown() const;

 private:
  void CreatePictures(bool christmas);
  void CreateTexts(bool christmas);
  controls::TLabelNote* AddText(const wchar_t* name, RECT bounds, const wchar_t* christmas,
                                const wchar_t* newYear, const ui::Font& font, ui::Label::TextRoutine draw,
                                bool christmasShown);
  void CreateDragArea();
  void CreateCloseButton();
  void UseCursors();
  void SlideTick();
  void Finish(const std::wstring& link);
  const std::wstring& VisibleLink() const;

  ui::Image* newYear_ = nullptr;
  ui::Image* christmas_ = nullptr;
  std::vector<controls::TLabelNote*> texts_;
  ui::Image* dragArea_ = nullptr;
  controls::TImageNote* close_ = nullptr;
  ui::Timer* slideTimer_ = nullptr;
  controls::ControlCursors cursors_;
  CampaignLinks links_;
  FinishFn finish_;
  Statistics statistics_;
  RECT slideBounds_{};
  bool ready_ = false;
  bool finished_ = false;
};

}  // namespace menuvo::reminder
