#include "companions/tunevo/setting_editors.h"

#include <commdlg.h>

#include <algorithm>

#include "common/text/text.h"
#include "common/win/files.h"
#include "companions/tunevo/hot_key_box.h"
#include "ui/buttons.h"
#include "ui/canvas.h"
#include "ui/combo_box.h"
#include "ui/edit.h"
#include "ui/label.h"
#include "ui/panel.h"

namespace menuvo::tunevo {

// With a little room over the measured width: under Wine, text drawn into a back buffer at
// 120 DPI came out some 3 % wider than measured here, and a label's end was cut off.
int TextWidth(ui::Control& control, const std::wstring& text) {
  HDC dc = ::GetDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, control.GetFont().Handle());
  SIZE size{};
  ::GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
  ::SelectObject(dc, old);
  ::ReleaseDC(nullptr, dc);
  return int(size.cx + size.cx / 16 + 2);
}

int ListWidth(ui::ComboBox& list) {
  int widest = 0;
  for (int i = 0; i < list.Count(); ++i) widest = std::max(widest, TextWidth(list, list.Item(i)));
  return widest + ::GetSystemMetrics(SM_CXVSCROLL) + TextWidth(list, L"MM");
}

std::wstring SettingEditor::Name(const wchar_t* kind) const {
  std::wstring name = std::wstring(kind) + L"_";
  if (std::wstring_view(Info().section) != L"Main") name += std::wstring(Info().section) + L"_";
  for (wchar_t c : std::wstring_view(Info().key)) name += iswalnum(c) ? c : L'_';
  return name;
}

namespace {

// Editors with a caption label in the label column and their controls beside it.
class LabelledEditor : public SettingEditor {
 public:
  LabelledEditor(EditorContext& context, int index, ui::WindowedControl* page)
      : SettingEditor(context, index), page_(page) {
    label_ = MakeOnPage<ui::Label>(context, page, Name(L"lbl"));
    label_->SetTransparent(true);
  }
  void ResetTexts() override { label_->SetCaption(Info().caption); }
  int LabelWidth() const override { return TextWidth(*label_, label_->Caption()); }
  int Layout(int x, int y, const Metrics& m) override {
    label_->SetAutoSize(false);
    label_->SetBounds(x, y + (m.controlHeight - m.unit) / 2, m.labelWidth, m.unit + 2);
    return PlaceControls(x + m.labelWidth + m.unit / 2, y, m);
  }

 protected:
  virtual int PlaceControls(int x, int y, const Metrics& m) = 0;
  ui::WindowedControl* page_;
  ui::Label* label_;
};

class BoolEditor : public SettingEditor {
 public:
  BoolEditor(EditorContext& context, int index, ui::WindowedControl* page)
      : SettingEditor(context, index) {
    box_ = MakeOnPage<ui::CheckBox>(context, page, Name(L"chk"));
    box_->OnClick = [this](ui::Control&) { Store({box_->Checked() ? 1 : 0, L""}); };
  }
  void Show() override { box_->SetChecked(Current().number != 0); }
  void ResetTexts() override { box_->SetCaption(Info().caption); }
  int LabelWidth() const override { return 0; }
  int Layout(int x, int y, const Metrics& m) override {
    const int tick = ::GetSystemMetrics(SM_CXMENUCHECK) + m.unit;
    box_->SetBounds(x, y, std::max(m.labelWidth + m.controlWidth, TextWidth(*box_, box_->Caption()) + tick),
                    m.controlHeight);
    return m.rowHeight;
  }

 private:
  ui::CheckBox* box_;
};

// Choice lists: the enumerated numbers, the menu presentation and the right-column rows.
class ChoiceEditor : public LabelledEditor {
 public:
  ChoiceEditor(EditorContext& context, int index, ui::WindowedControl* page)
      : LabelledEditor(context, index, page) {
    list_ = MakeOnPage<ui::ComboBox>(context, page, Name(L"cmb"));
    for (const Choice& c : Info().choices)
      if (Info().kind != ValueKind::RightItem || c.value != 2 || Info().hasMenu) values_.push_back(c.value);
    list_->OnChange = [this](ui::ComboBox&) {
      const int i = list_->ItemIndex();
      if (i >= 0 && i < int(values_.size())) Store({values_[size_t(i)], Current().text});
    };
  }
  void Show() override {
    const auto found = std::find(values_.begin(), values_.end(), Current().number);
    list_->SetItemIndex(found == values_.end() ? -1 : int(found - values_.begin()));
  }
  void ResetTexts() override {
    LabelledEditor::ResetTexts();
    RefreshChoices();
  }
  int ControlWidth() const override { return ListWidth(*list_); }
  void RefreshChoices() override {
    const int selected = list_->ItemIndex();
    list_->Clear();
    for (int value : values_)
      for (const Choice& c : Info().choices)
        if (c.value == value) list_->Add(context_.language->GetMessage(c.messageKey, c.caption));
    list_->SetItemIndex(selected);
  }

 protected:
  int PlaceControls(int x, int y, const Metrics& m) override {
    list_->SetBounds(x, y, m.controlWidth, m.controlHeight * 8);
    return m.rowHeight;
  }

 private:
  ui::ComboBox* list_;
  std::vector<int> values_;
};

class NumberEditor : public LabelledEditor {
 public:
  NumberEditor(EditorContext& context, int index, ui::WindowedControl* page)
      : LabelledEditor(context, index, page) {
    edit_ = MakeOnPage<ui::Edit>(context, page, Name(L"edt"));
    edit_->SetBorderless(false);
    range_ = MakeOnPage<ui::Label>(context, page, Name(L"lblRange"));
    range_->SetTransparent(true);
    // Typed text counts once it is a number; it is kept to the range as it is stored.
    edit_->OnChange = [this](ui::Edit&) {
      if (showing_) return;
      if (const auto n = text::ParseInt(edit_->Text()))
        Store({std::clamp(int(*n), Info().min, Info().max), L""});
    };
  }
  void Show() override {
    showing_ = true;
    edit_->SetText(std::to_wstring(Current().number));
    showing_ = false;
  }
  void ResetTexts() override {
    LabelledEditor::ResetTexts();
    range_->SetCaption(L"(" + std::to_wstring(Info().min) + L"\x2013" + std::to_wstring(Info().max) + L")");
  }

 protected:
  int PlaceControls(int x, int y, const Metrics& m) override {
    const int width = TextWidth(*edit_, L"0000") + m.unit;
    edit_->SetBounds(x, y, width, m.controlHeight);
    range_->SetAutoSize(true);
    range_->SetBounds(x + width + m.unit / 2, y + (m.controlHeight - m.unit) / 2, 0, 0);
    range_->AdjustBounds();
    return m.rowHeight;
  }

 private:
  ui::Edit* edit_;
  ui::Label* range_;
  bool showing_ = false;
};

// A swatch of the colour and a button that opens the system colour dialog.
class ColourEditor : public LabelledEditor {
 public:
  ColourEditor(EditorContext& context, int index, ui::WindowedControl* page)
      : LabelledEditor(context, index, page) {
    swatch_ = MakeOnPage<ui::Panel>(context, page, Name(L"pnl"));
    swatch_->OnPaint = [this](ui::Panel& p, ui::Canvas& canvas) {
      const RECT r = p.ClientRect();
      canvas.FillRect(r, ui::Color(Current().number));
      canvas.FrameRect(r, ui::kColorWindowText);
    };
    choose_ = MakeOnPage<ui::Button>(context, page, Name(L"btn"));
    choose_->OnClick = [this](ui::Control&) { Choose(); };
  }
  void Show() override { swatch_->Invalidate(); }
  void ResetTexts() override {
    LabelledEditor::ResetTexts();
    choose_->SetCaption(L"Choose...");
  }

 protected:
  int PlaceControls(int x, int y, const Metrics& m) override {
    swatch_->SetBounds(x, y, m.controlHeight * 2, m.controlHeight);
    const int buttonX = x + m.controlHeight * 2 + m.unit / 2;
    choose_->SetBounds(buttonX, y, TextWidth(*choose_, choose_->Caption()) + 2 * m.unit, m.controlHeight);
    return m.rowHeight;
  }

 private:
  void Choose() {
    CHOOSECOLORW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = context_.form->Handle();
    dialog.rgbResult = COLORREF(Current().number);
    dialog.lpCustColors = context_.customColours;
    dialog.Flags = CC_RGBINIT | CC_FULLOPEN;
    if (!::ChooseColorW(&dialog)) return;
    Store({int(dialog.rgbResult & 0xFFFFFF), L""});
    Show();
  }
  ui::Panel* swatch_;
  ui::Button* choose_;
};

class HotKeyEditor : public LabelledEditor {
 public:
  HotKeyEditor(EditorContext& context, int index, ui::WindowedControl* page)
      : LabelledEditor(context, index, page) {
    box_ = MakeOnPage<HotKeyBox>(context, page, Name(L"hk"));
    box_->OnChange = [this](HotKeyBox& box) { Changed(box.Value()); };
  }
  void Show() override { box_->SetValue(Current().number); }
  int ControlWidth() const override { return TextWidth(*box_, L"Control + Shift + Alt + Pause") + 8; }

 protected:
  int PlaceControls(int x, int y, const Metrics& m) override {
    box_->SetBounds(x, y, m.controlWidth, m.controlHeight);
    return m.rowHeight;
  }

 private:
  // A shortcut another command already has is refused: the box goes back to its value.
  void Changed(int value) {
    const int other = HotKeyConflict(*context_.model, index_, value);
    if (other < 0) {
      Store({value, L""});
      context_.status(L"");
      return;
    }
    Show();
    ::MessageBeep(MB_ICONWARNING);
    const SettingInfo& taken = SettingTable()[size_t(other)];
    std::wstring caption = context_.language->ReadText(
        L"Tunevo_frmSetting", L"lbl_HotKey_" + std::wstring(taken.key) + L".Caption", taken.caption);
    while (!caption.empty() && (caption.back() == L':' || caption.back() == L' ')) caption.pop_back();
    context_.status(context_.language->GetMessage(L"HotKey_Taken", L"This shortcut is already used for:") +
                    L" " + caption);
  }
  HotKeyBox* box_;
};

// Text in a box (the picture path) with a button that chooses a file.
class PictureEditor : public LabelledEditor {
 public:
  PictureEditor(EditorContext& context, int index, ui::WindowedControl* page)
      : LabelledEditor(context, index, page) {
    edit_ = MakeOnPage<ui::Edit>(context, page, Name(L"edt"));
    edit_->SetBorderless(false);
    edit_->OnChange = [this](ui::Edit&) {
      if (!showing_) Store({0, text::Trim(edit_->Text())});
    };
    // A path needs the page's full width.
    browse_ = MakeOnPage<ui::Button>(context, page, Name(L"btn"));
    browse_->OnClick = [this](ui::Control&) { Browse(); };
  }
  void Show() override {
    showing_ = true;
    edit_->SetText(Current().text);
    showing_ = false;
  }
  void ResetTexts() override {
    LabelledEditor::ResetTexts();
    browse_->SetCaption(L"Browse...");
  }
  int ControlWidth() const override { return 0; }

 protected:
  int PlaceControls(int x, int y, const Metrics& m) override {
    const int button = TextWidth(*browse_, browse_->Caption()) + 2 * m.unit;
    edit_->SetBounds(x, y, m.controlWidth, m.controlHeight);
    browse_->SetBounds(x + m.controlWidth + m.unit / 2, y, button, m.controlHeight);
    return m.rowHeight;
  }

 private:
  void Browse() {
    std::wstring file(MAX_PATH * 4, L'\0');
    const std::wstring current = Current().text;
    if (current.size() < file.size()) std::copy(current.begin(), current.end(), file.begin());
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = context_.form->Handle();
    dialog.lpstrFilter = L"Pictures\0*.png;*.jpg;*.jpeg;*.gif;*.bmp\0All files\0*.*\0";
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = DWORD(file.size());
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!::GetOpenFileNameW(&dialog)) return;
    file.resize(wcslen(file.c_str()));
    Store({0, file});
    Show();
  }
  ui::Edit* edit_;
  ui::Button* browse_;
  bool showing_ = false;
};

}  // namespace

std::unique_ptr<SettingEditor> MakeSkinEditor(EditorContext& context, int index, ui::WindowedControl* page);
std::unique_ptr<SettingEditor> MakeLanguageEditor(EditorContext& context, int index, ui::WindowedControl* page);

std::unique_ptr<SettingEditor> MakeEditor(EditorContext& context, int index, ui::WindowedControl* page) {
  switch (SettingTable()[size_t(index)].kind) {
    case ValueKind::Bool: return std::make_unique<BoolEditor>(context, index, page);
    case ValueKind::Choice:
    case ValueKind::StyleText:
    case ValueKind::RightItem: return std::make_unique<ChoiceEditor>(context, index, page);
    case ValueKind::Number: return std::make_unique<NumberEditor>(context, index, page);
    case ValueKind::Colour: return std::make_unique<ColourEditor>(context, index, page);
    case ValueKind::HotKey: return std::make_unique<HotKeyEditor>(context, index, page);
    case ValueKind::Picture:
    case ValueKind::Text: return std::make_unique<PictureEditor>(context, index, page);
    case ValueKind::Skin: return MakeSkinEditor(context, index, page);
    case ValueKind::Language: return MakeLanguageEditor(context, index, page);
  }
  return nullptr;
}

}  // namespace menuvo::tunevo
