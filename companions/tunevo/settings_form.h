#pragma once
// The settings window ("TfrmSetting", caption "Tunevo"): a list of pages on the left, the
// chosen page's settings beside it, and Restore defaults, OK, Cancel and Apply below. Apply
// and OK write Main.ini and tell the menu window; Cancel and the close box write nothing.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/language/listed_language.h"
#include "companions/tunevo/folder_lists.h"
#include "companions/tunevo/folder_lists_panel.h"
#include "companions/tunevo/scrolling_page.h"
#include "companions/tunevo/setting_editors.h"
#include "companions/tunevo/settings_model.h"
#include "ui/buttons.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/panel.h"
#include "ui/tree_view.h"

namespace menuvo::tunevo {

inline constexpr wchar_t kLanguagePrefix[] = L"Tunevo";

class SettingsForm {
 public:
  // exeFolder: the program's folder (its Language and StartButtonSkin folders), with a
  // trailing backslash; iniPath: Main.ini.
  SettingsForm(std::wstring exeFolder, std::wstring iniPath);
  ~SettingsForm();

  ui::Form& Form() { return *form_; }
  void Show();
  // Writes what changed and tells the menu window; false when the file could not be written.
  bool Apply();
  // Runs the window's messages with a dialog's keyboard handling until it closes.
  int Run();

 private:
  void CreatePages();
  void CreateButtons();
  void ApplyLanguage();
  void LayOut();
  // Every page laid out at the top of its content: the widest page's width and each page's
  // height. foldersBelow: the folder lists under the rows of their page, not beside them.
  struct PageExtents {
    int width = 0;
    std::vector<int> heights;  // by Page
  };
  PageExtents LayOutPages(const Metrics& base, bool foldersBelow);
  void PlaceButtons(const Metrics& base, int top, int clientWidth, int listWidth);
  void PlaceWindow(int clientWidth, int clientHeight);
  Metrics MeasureMetrics();
  void ShowPage(int page);
  void ShowAll();
  void RestoreDefaults();
  void SidebarToggled();
  void Finish(bool save);
  void SetStatus(const std::wstring& text);
  bool HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
  std::optional<IniDocument> ReadFile() const;

  std::wstring exeFolder_, iniPath_;
  language::TListedLanguage language_;
  std::unique_ptr<SettingsModel> model_;
  std::unique_ptr<FolderLists> folders_;
  EditorContext context_;
  std::unique_ptr<ui::Form> form_;
  ui::TreeView* pageList_ = nullptr;
  std::vector<ScrollingPage*> pages_;    // by Page
  std::vector<std::vector<std::unique_ptr<SettingEditor>>> editors_;  // by Page
  std::unique_ptr<FolderListsPanel> folderPanel_;
  ui::Label* status_ = nullptr;
  ui::Button *defaults_ = nullptr, *ok_ = nullptr, *cancel_ = nullptr, *apply_ = nullptr;
  int activePage_ = 0;
  HWND lastFocus_ = nullptr;  // the control to give the focus back to on activation
};

}  // namespace menuvo::tunevo
