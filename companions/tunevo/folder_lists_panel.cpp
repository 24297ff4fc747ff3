#include "companions/tunevo/folder_lists_panel.h"

#include <shlobj.h>

#include <algorithm>

namespace menuvo::tunevo {

namespace {

struct ListText {
  const wchar_t* messageKey;
  const wchar_t* caption;
};
constexpr ListText kListTexts[kFolderListCount] = {
    {L"Folders_Doc", L"Documents menu"}, {L"Folders_Pic", L"Pictures menu"}, {L"Folders_Mic", L"Music menu"}};

// Opens the chooser with the start folder selected (lParam: the path, or null).
int CALLBACK SelectStartFolder(HWND dialog, UINT message, LPARAM, LPARAM start) {
  if (message == BFFM_INITIALIZED && start) ::SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, start);
  return 0;
}

// The system's folder chooser, opened at start when that folder exists; empty when cancelled.
std::wstring ChooseFolder(HWND owner, const std::wstring& title, const std::wstring& start) {
  const DWORD attributes = start.empty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesW(start.c_str());
  const bool startExists = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
  BROWSEINFOW info{};
  info.hwndOwner = owner;
  info.lpszTitle = title.c_str();
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  info.lpfn = SelectStartFolder;
  info.lParam = startExists ? reinterpret_cast<LPARAM>(start.c_str()) : 0;
  PIDLIST_ABSOLUTE chosen = ::SHBrowseForFolderW(&info);
  if (!chosen) return {};
  wchar_t path[MAX_PATH * 2] = {};
  const bool ok = ::SHGetPathFromIDListW(chosen, path);
  ::CoTaskMemFree(chosen);
  return ok ? path : std::wstring();
}

}  // namespace

FolderListsPanel::FolderListsPanel(EditorContext& context, FolderLists& lists, ui::WindowedControl* page)
    : context_(context), lists_(lists) {
  label_ = MakeOnPage<ui::Label>(context, page, L"lbl_Folders");
  label_->SetTransparent(true);
  which_ = MakeOnPage<ui::ComboBox>(context, page, L"cmb_Folders");
  folders_ = MakeOnPage<ui::CheckListBox>(context, page, L"clb_Folders");
  folders_->SetPathCaptions(true);  // a long path keeps its drive and its last folder in view
  add_ = MakeOnPage<ui::Button>(context, page, L"btn_FolderAdd");
  remove_ = MakeOnPage<ui::Button>(context, page, L"btn_FolderRemove");
  which_->OnChange = [this](ui::ComboBox&) { Show(); };
  folders_->OnClickCheck = [this](ui::CheckListBox& box, int index) {
    lists_.SetShown(List(), size_t(index), box.Item(index).checked);
  };
  add_->OnClick = [this](ui::Control&) { AddFolder(); };
  remove_->OnClick = [this](ui::Control&) {
    const int index = folders_->ItemIndex();
    if (index < 0) return;
    lists_.Remove(List(), size_t(index));
    Show();
    folders_->SetItemIndex(std::min(index, folders_->Count() - 1));
  };
}

int FolderListsPanel::List() const { return std::clamp(which_->ItemIndex(), 0, kFolderListCount - 1); }

void FolderListsPanel::Show() {
  folders_->Clear();
  for (const FolderEntry& entry : lists_.Entries(List())) folders_->Add(entry.path, entry.shown);
}

void FolderListsPanel::ResetTexts() {
  label_->SetCaption(L"Folders in the menus (none: the usual folders):");
  add_->SetCaption(L"A&dd...");
  remove_->SetCaption(L"Re&move");
  const int selected = which_->ItemIndex();
  which_->Clear();
  for (const ListText& t : kListTexts) which_->Add(context_.language->GetMessage(t.messageKey, t.caption));
  which_->SetItemIndex(selected < 0 ? 0 : selected);
}

// The chooser opens at the folder listed last, as a new one is often its neighbour.
void FolderListsPanel::AddFolder() {
  const auto& listed = lists_.Entries(List());
  const std::wstring path =
      ChooseFolder(context_.form->Handle(), label_->Caption(), listed.empty() ? L"" : listed.back().path);
  if (path.empty()) return;
  if (!lists_.Add(List(), path)) {
    context_.status(context_.language->GetMessage(L"Folder_Refused", L"This folder is listed already or cannot be stored."));
    return;
  }
  context_.status(L"");
  Show();
  folders_->SetItemIndex(folders_->Count() - 1);
}

SIZE FolderListsPanel::Layout(int x, int y, const Metrics& m) {
  const int width = std::max(m.controlWidth * 2, TextWidth(*label_, label_->Caption()));
  label_->SetAutoSize(false);
  label_->SetBounds(x, y + (m.controlHeight - m.unit) / 2, width, m.unit + 2);
  which_->SetBounds(x, y + m.rowHeight, width, m.controlHeight * 6);
  folders_->SetBounds(x, y + 2 * m.rowHeight, width, m.rowHeight * 7);
  const int buttonsTop = y + 2 * m.rowHeight + folders_->Height() + m.unit / 2;
  const int addWidth = TextWidth(*add_, add_->Caption()) + 2 * m.unit;
  add_->SetBounds(x, buttonsTop, addWidth, m.controlHeight + 2);
  remove_->SetBounds(x + addWidth + m.unit / 2, buttonsTop, TextWidth(*remove_, remove_->Caption()) + 2 * m.unit,
                     m.controlHeight + 2);
  return SIZE{width, buttonsTop + m.controlHeight + 2 - y};
}

}  // namespace menuvo::tunevo
