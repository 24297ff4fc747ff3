#pragma once
// One editor per shown key: the controls that fit the key's type (tick box, choice list,
// number box, colour, shortcut box, skin, language, picture), built on a page, kept in step
// with the model both ways, and laid out from the font's measurements.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/language/language.h"
#include "companions/tunevo/settings_model.h"
#include "ui/combo_box.h"
#include "ui/form.h"

namespace menuvo::tunevo {

// Sizes every page is laid out with, all derived from the window's font.
struct Metrics {
  int unit = 13;        // the font's line height
  int rowHeight = 26;   // one row of controls, with its gap
  int controlHeight = 22;
  int labelWidth = 200; // the widest label of the page's column
  int controlWidth = 180;
};

// What editors share: the form that owns their components, the model, the texts, and the
// folders they choose from.
struct EditorContext {
  ui::Form* form = nullptr;
  SettingsModel* model = nullptr;
  const language::TLanguage* language = nullptr;
  std::wstring skinFolder;                 // StartButtonSkin\ beside the program
  std::vector<std::wstring> languageNames;  // file names without ".lng"
  std::vector<std::wstring> languageDisplayNames;
  // The colour dialog's custom colours, kept while the window is open.
  COLORREF customColours[16] = {};
  // Tells the user something in the window's status line (refusals).
  std::function<void(const std::wstring&)> status;
};

class SettingEditor {
 public:
  virtual ~SettingEditor() = default;
  int Index() const { return index_; }
  // Puts the model's value on screen, firing no change.
  virtual void Show() = 0;
  // Built-in texts, then the language's messages (choice captions); captions of named
  // components are translated by the form afterwards.
  virtual void ResetTexts() = 0;
  virtual void RefreshChoices() {}
  // The width the label column needs (0: the editor has no label of its own).
  virtual int LabelWidth() const = 0;
  // The width its controls need in the control column; 0 for the page's full width.
  virtual int ControlWidth() const { return 1; }
  // Places the controls with their top-left at (x, y); returns the height used.
  virtual int Layout(int x, int y, const Metrics& m) = 0;

 protected:
  SettingEditor(EditorContext& context, int index) : context_(context), index_(index) {}
  const SettingInfo& Info() const { return SettingTable()[size_t(index_)]; }
  void Store(SettingValue value) { context_.model->SetValue(index_, std::move(value)); }
  const SettingValue& Current() const { return context_.model->Value(index_); }
  // Component name for a control kind: "chk_HotSidebar", "cmb_Menu_Run___".
  std::wstring Name(const wchar_t* kind) const;

  EditorContext& context_;
  int index_;
};

std::unique_ptr<SettingEditor> MakeEditor(EditorContext& context, int index,
                                          ui::WindowedControl* page);

// A component of the form, named for the translator, placed on a page.
template <typename T>
T* MakeOnPage(EditorContext& context, ui::WindowedControl* page, std::wstring name) {
  T* made = ui::MakeNamed<T>(context.form, std::move(name));
  made->SetParent(page);
  return made;
}

// Text width of a caption in the form's font.
int TextWidth(ui::Control& control, const std::wstring& text);
// The width a choice list needs for its longest entry.
int ListWidth(ui::ComboBox& list);

}  // namespace menuvo::tunevo
