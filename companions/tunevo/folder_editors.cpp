// The editors whose choices are files of a folder beside the program: the Start button skin
// (with its three states shown) and the language (by each file's own language name).
#include <algorithm>

#include "common/text/text.h"
#include "common/win/files.h"
#include "common/win/handles.h"
#include "companions/tunevo/setting_editors.h"
#include "ui/canvas.h"
#include "ui/combo_box.h"
#include "ui/label.h"
#include "ui/panel.h"
#include "ui/picture.h"

namespace menuvo::tunevo {

namespace {

constexpr wchar_t kNormalSuffix[] = L"_normal.png";
constexpr const wchar_t* kStateSuffixes[] = {L"_normal.png", L"_hover.png", L"_click.png"};

// Skin names: every "<name>_normal.png" of the folder, sorted.
std::vector<std::wstring> SkinNames(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found{};
  win::UniqueFind search(::FindFirstFileW((folder + L"*" + kNormalSuffix).c_str(), &found));
  if (!search) return names;
  const size_t suffix = std::size(kNormalSuffix) - 1;
  do {
    const std::wstring file = found.cFileName;
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && file.size() > suffix &&
        text::EndsWithNoCase(file, kNormalSuffix))
      names.push_back(file.substr(0, file.size() - suffix));
  } while (::FindNextFileW(search.Get(), &found));
  std::sort(names.begin(), names.end(),
            [](const std::wstring& a, const std::wstring& b) { return text::CompareNoCase(a, b) < 0; });
  return names;
}

// A label and a list of names; the value is the chosen entry's name.
class NamedListEditor : public SettingEditor {
 public:
  NamedListEditor(EditorContext& context, int index, ui::WindowedControl* page)
      : SettingEditor(context, index) {
    label_ = MakeOnPage<ui::Label>(context, page, Name(L"lbl"));
    label_->SetTransparent(true);
    list_ = MakeOnPage<ui::ComboBox>(context, page, Name(L"cmb"));
    list_->OnChange = [this](ui::ComboBox&) {
      const int i = list_->ItemIndex();
      if (i >= 0 && i < int(names_.size())) Store({0, names_[size_t(i)]});
      Chosen();
    };
  }
  void Show() override {
    // A name the folder does not hold (any more) is still shown, as itself.
    if (std::find(names_.begin(), names_.end(), Current().text) == names_.end()) {
      names_.push_back(Current().text);
      captions_.push_back(Current().text);
      list_->Add(Current().text);
    }
    list_->SetItemIndex(int(std::find(names_.begin(), names_.end(), Current().text) - names_.begin()));
    Chosen();
  }
  void ResetTexts() override {
    label_->SetCaption(Info().caption);
    const int selected = list_->ItemIndex();
    list_->Clear();
    for (const std::wstring& caption : captions_) list_->Add(caption);
    list_->SetItemIndex(selected);
  }
  int LabelWidth() const override { return TextWidth(*label_, label_->Caption()); }
  int ControlWidth() const override { return ListWidth(*list_); }
  int Layout(int x, int y, const Metrics& m) override {
    label_->SetAutoSize(false);
    label_->SetBounds(x, y + (m.controlHeight - m.unit) / 2, m.labelWidth, m.unit + 2);
    list_->SetBounds(x + m.labelWidth + m.unit / 2, y, m.controlWidth, m.controlHeight * 8);
    return m.rowHeight + PlaceExtra(x + m.labelWidth + m.unit / 2, y + m.rowHeight, m);
  }

 protected:
  virtual void Chosen() {}
  virtual int PlaceExtra(int, int, const Metrics&) { return 0; }
  void SetEntries(std::vector<std::wstring> names, std::vector<std::wstring> captions) {
    names_ = std::move(names);
    captions_ = std::move(captions);
    list_->Clear();
    for (const std::wstring& caption : captions_) list_->Add(caption);
  }

  ui::Label* label_;
  ui::ComboBox* list_;
  std::vector<std::wstring> names_, captions_;
};

// The skin list with a preview of its normal, hover and pressed pictures.
class SkinEditor : public NamedListEditor {
 public:
  SkinEditor(EditorContext& context, int index, ui::WindowedControl* page)
      : NamedListEditor(context, index, page) {
    const auto names = SkinNames(context.skinFolder);
    SetEntries(names, names);
    preview_ = MakeOnPage<ui::Panel>(context, page, Name(L"pnlPreview"));
    preview_->OnPaint = [this](ui::Panel& p, ui::Canvas& canvas) { PaintPreview(p, canvas); };
  }

 protected:
  void Chosen() override {
    LoadStates();
    preview_->Invalidate();
  }
  int PlaceExtra(int x, int y, const Metrics& m) override {
    LoadStates();
    cell_ = m.controlHeight * 2;
    for (const ui::Picture& p : states_) cell_ = std::max({cell_, p.Width(), p.Height()});
    cell_ += m.unit / 2;
    preview_->SetBounds(x, y, cell_ * int(std::size(states_)), cell_);
    return preview_->Height() + m.unit / 2;
  }

 private:
  void LoadStates() {
    if (loadedFor_ == Current().text) return;
    loadedFor_ = Current().text;
    for (size_t i = 0; i < std::size(kStateSuffixes); ++i)
      states_[i] = ui::Picture::FromFile(context_.skinFolder + Current().text + kStateSuffixes[i]);
  }
  // Normal, hover and pressed side by side, each centred in a square cell.
  void PaintPreview(ui::Panel& panel, ui::Canvas& canvas) {
    canvas.FillRect(panel.ClientRect(), ui::kColorWindow);
    for (size_t i = 0; i < std::size(states_); ++i) {
      const ui::Picture& p = states_[i];
      if (!p.Empty())
        canvas.Draw(int(i) * cell_ + (cell_ - p.Width()) / 2, (cell_ - p.Height()) / 2, p);
    }
  }
  int cell_ = 1;
  std::wstring loadedFor_ = L"\\";  // no skin name has a backslash: nothing loaded yet
  ui::Panel* preview_;
  ui::Picture states_[3];
};

class LanguageEditor : public NamedListEditor {
 public:
  LanguageEditor(EditorContext& context, int index, ui::WindowedControl* page)
      : NamedListEditor(context, index, page) {
    SetEntries(context.languageNames, context.languageDisplayNames);
  }
};

}  // namespace

std::unique_ptr<SettingEditor> MakeSkinEditor(EditorContext& context, int index, ui::WindowedControl* page) {
  return std::make_unique<SkinEditor>(context, index, page);
}
std::unique_ptr<SettingEditor> MakeLanguageEditor(EditorContext& context, int index,
                                                  ui::WindowedControl* page) {
  return std::make_unique<LanguageEditor>(context, index, page);
}

}  // namespace menuvo::tunevo
