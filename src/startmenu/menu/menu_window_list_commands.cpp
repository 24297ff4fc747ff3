// The row menus of the pinned and frequent lists and what their commands do: run as
// administrator, pin to the taskbar, pin to and unpin from the start menu, remove from the
// list, properties. Pinning and unpinning move rows between the lists and resize the window.
#include <algorithm>

#include "common/shell/launch.h"
#include "common/shell/redirection.h"
#include "common/shell/service_requests.h"
#include "common/shell/shortcuts.h"
#include "common/shell/system_queries.h"
#include "common/shell/verbs.h"
#include "common/win/trace.h"
#include "startmenu/menu/menu_layout.h"
#include "startmenu/menu/menu_window.h"
#include "startmenu/menu/program_lists_logic.h"
#include "startmenu/menu/tree_rows.h"

namespace menuvo::menu {

namespace {

// A shortcut name in the folder that no file has yet: "Name.lnk", then "Name (2).lnk", ...
std::wstring FreeShortcutPath(const std::wstring& folder, const std::wstring& name) {
  std::wstring path = folder + name + L".lnk";
  for (int n = 2; GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES && n < 1000; ++n)
    path = folder + name + L" (" + std::to_wstring(n) + L").lnk";
  return path;
}

bool OffersTaskbarPin(const std::wstring& path) {
  const std::wstring verb = shell::GetShellVerbName(2);
  return !verb.empty() && shell::HasShellVerb(path, verb);
}

}  // namespace

void MenuWindow::WireListMenus() {
  ProgramListMenus& m = c_.listMenus;
  auto pinnedEntry = [this]() -> std::pair<ui::TreeNode*, catalogue::TUserPinedInfo*> {
    ui::TreeNode* node = c_.pinnedTree->Selected();
    return {node, node ? static_cast<catalogue::TUserPinedInfo*>(node->Data()) : nullptr};
  };
  auto frequentEntry = [this]() -> std::pair<ui::TreeNode*, catalogue::TUseProgramInfo*> {
    ui::TreeNode* node = c_.frequentTree->Selected();
    return {node, node ? static_cast<catalogue::TUseProgramInfo*>(node->Data()) : nullptr};
  };
  auto pinToTaskbar = [](const std::wstring& path, const std::wstring& caption) {
    shell::RedirectionOff redirectionOff;
    shell::PinToTaskbar(path, caption);
    shell::RefreshPinnedLists();
  };

  m.pinnedRunAsAdmin->OnClick = [this, pinnedEntry](ui::MenuItem&) {
    auto [node, entry] = pinnedEntry();
    if (!entry) return;
    if (entry->Kind == catalogue::kPinnedUninstaller) {
      if (app_.pinned) app_.pinned->OpenSpecialEntry();
    } else {
      if (app_.usage) app_.usage->RecordLaunch(node->Text(), entry->LinkPath);
      shell::ShellRunAs(Handle(), entry->LinkPath, L"");
    }
    CloseMenu();
  };
  m.pinnedTaskbar->OnClick = [pinnedEntry, pinToTaskbar](ui::MenuItem&) {
    auto [node, entry] = pinnedEntry();
    if (entry) pinToTaskbar(entry->LinkPath, node->Text());
  };
  m.pinnedUnpin->OnClick = [this](ui::MenuItem&) { UnpinRow(c_.pinnedTree->Selected()); };
  m.pinnedProperties->OnClick = [this, pinnedEntry](ui::MenuItem&) {
    auto [node, entry] = pinnedEntry();
    if (!entry) return;
    shell::RequestProperties(entry->LinkPath);
    CloseMenu();
  };

  m.frequentRunAsAdmin->OnClick = [this, frequentEntry](ui::MenuItem&) {
    auto [node, entry] = frequentEntry();
    if (!entry) return;
    if (app_.usage) app_.usage->RecordLaunch(node->Text(), entry->LinkPath);
    shell::ShellRunAs(Handle(), entry->LinkPath, L"");
    CloseMenu();
  };
  m.frequentTaskbar->OnClick = [frequentEntry, pinToTaskbar](ui::MenuItem&) {
    auto [node, entry] = frequentEntry();
    if (entry) pinToTaskbar(entry->LinkPath, node->Text());
  };
  m.frequentPin->OnClick = [this](ui::MenuItem&) { PinFrequentRow(c_.frequentTree->Selected()); };
  m.frequentRemove->OnClick = [this](ui::MenuItem&) { RemoveFrequentRow(c_.frequentTree->Selected()); };
  m.frequentProperties->OnClick = [this, frequentEntry](ui::MenuItem&) {
    auto [node, entry] = frequentEntry();
    if (!entry) return;
    shell::RequestProperties(entry->LinkPath);
    CloseMenu();
  };
}

void MenuWindow::OpenListMenu(ProgramList list, ui::TreeNode& node) {
  POINT cursor;
  GetCursorPos(&cursor);
  try {
    if (list == ProgramList::Pinned) {
      auto* entry = static_cast<catalogue::TUserPinedInfo*>(node.Data());
      if (entry->LinkPath.empty()) return;
      c_.listMenus.pinnedTaskbar->SetVisible(entry->Kind != catalogue::kPinnedUninstaller &&
                                             OffersTaskbarPin(entry->LinkPath));
      c_.pinnedMenu->Popup(cursor.x, cursor.y);
    } else {
      auto* entry = static_cast<catalogue::TUseProgramInfo*>(node.Data());
      if (entry->LinkPath.empty()) return;
      c_.listMenus.frequentTaskbar->SetVisible(OffersTaskbarPin(entry->LinkPath));
      c_.frequentMenu->Popup(cursor.x, cursor.y);
    }
  } catch (...) {
    Trace(L"Program list menu failed");
  }
}

void MenuWindow::UnpinRow(ui::TreeNode* node) {
  auto* entry = node ? static_cast<catalogue::TUserPinedInfo*>(node->Data()) : nullptr;
  if (!entry || !app_.pinned) return;
  try {
    std::unique_ptr<catalogue::TUserPinedInfo> owned = app_.pinned->UnpinEntry(entry);
    if (owned && owned->Kind != catalogue::kPinnedUninstaller)
      catalogue::TUserPinedManage::DeleteLinkFile(owned->TargetPath, owned->LinkPath);
  } catch (...) {
    Trace(L"Unpin failed");
  }
  listHint_.Hide();
  const int itemHeight = app_.settings.itemHeight;
  const int frequentBefore = c_.frequentTree->Height();
  c_.pinnedTree->SetHeight(std::max(0, c_.pinnedTree->Height() - itemHeight));
  node->SetData(nullptr);
  c_.pinnedTree->Delete(node);
  const int pinnedRows = c_.pinnedTree->TopCount();
  c_.frequentTree->Clear();
  if (app_.usage && !app_.usage->TrackingOff) {
    TreeRows rows(*c_.frequentTree);
    app_.usage->FillFrequentList(rows, *app_.pinned, pinnedRows, true);
  }
  RelayoutAfterPinChange(HeightAfterUnpin(menuHeight_, frequentBefore, itemHeight, pinnedRows));
}

void MenuWindow::PinFrequentRow(ui::TreeNode* node) {
  auto* entry = node ? static_cast<catalogue::TUseProgramInfo*>(node->Data()) : nullptr;
  if (!entry || !app_.pinned) return;
  const std::wstring name = ShortcutFileNameFor(node->Text());
  if (name.empty()) return;
  const std::wstring target = entry->TargetPath.empty() ? entry->LinkPath : entry->TargetPath;
  const std::wstring arguments = entry->TargetPath.empty() ? std::wstring() : entry->Arguments;
  int pinnedHeightBefore = c_.pinnedTree->Height();
  bool pinned = false;
  {
    shell::RedirectionOff redirectionOff;
    const std::wstring lnk = FreeShortcutPath(app_.pinned->Paths().pinnedFolder, name);
    if (!shell::CreateShortcut(target, arguments, lnk, node->Text())) return;
    pinned = app_.pinned->Pin(lnk);
    // A program pinned already leaves no second shortcut behind.
    if (!pinned) DeleteFileW(lnk.c_str());
  }
  if (!pinned) return;
  if (c_.pinnedTree->TopCount() == 0) pinnedHeightBefore = 0;
  c_.pinnedTree->BeginUpdate();
  c_.frequentTree->BeginUpdate();
  const RECT work = shell::GetTaskbarWorkArea();
  {
    TreeRows rows(*c_.pinnedTree);
    app_.pinned->FillPinnedList(rows, (work.bottom - work.top) - kWorkAreaMargin, false);
  }
  const int pinnedHeight = c_.pinnedTree->Height();
  if (pinnedHeight > pinnedHeightBefore) {
    c_.frequentTree->Delete(node);
    c_.frequentTree->SetHeight(std::max(0, c_.frequentTree->Height() - app_.settings.itemHeight));
  }
  const int height = HeightAfterPin(menuHeight_, app_.settings.itemHeight, pinnedHeight,
                                    c_.pinnedTree->TopCount());
  RelayoutAfterPinChange(height);
  c_.frequentTree->EndUpdate();
  c_.pinnedTree->EndUpdate();
  c_.pinnedTree->Invalidate();
}

void MenuWindow::RemoveFrequentRow(ui::TreeNode* node) {
  auto* entry = node ? static_cast<catalogue::TUseProgramInfo*>(node->Data()) : nullptr;
  if (!entry || !app_.usage) return;
  listHint_.Hide();
  node->SetData(nullptr);
  c_.frequentTree->Delete(node);
  std::unique_ptr<catalogue::TUseProgramInfo> gone = app_.usage->RemoveUsage(entry);
}

void MenuWindow::RelayoutAfterPinChange(int newHeight) {
  // The frame hangs from the window's bottom edge and the lists from the frame, so the
  // whole left column is laid out again for the new height; the window then stands where
  // the placement rule puts a window of that height.
  menuHeight_ = newHeight;
  form_->SetBounds(form_->Left(), form_->Top(), menuWidth_, menuHeight_);
  LayoutBackground();
  LayoutFrame();
  LayoutLists();
  lastMenuHeight_ = menuHeight_;
  PlaceMenu();
  ApplyWindowShape();
}

}  // namespace menuvo::menu
