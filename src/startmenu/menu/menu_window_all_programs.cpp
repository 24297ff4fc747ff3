// The All Programs view: the row that switches to it and back (by a click or by resting on
// it for a second), the merged top level of both Start Menu folders, folders opened in place
// one level at a time (a folder holding a single folder opens that one too), and clicks.
#include "common/shell/launch.h"
#include "common/shell/redirection.h"
#include "common/shell/shortcuts.h"
#include "common/win/trace.h"
#include "startmenu/menu/menu_window.h"
#include "startmenu/menu/program_lists_logic.h"

namespace menuvo::menu {

namespace {

constexpr int kNoImage = I_IMAGENONE;  // the "(None)" row has no icon

}  // namespace

void MenuWindow::WireAllPrograms() {
  ui::PaintBox& hit = *c_.programsHitArea;
  controls::TRdTimer& timer = *c_.allProgramsTimer;
  hit.OnMouseEnter = [this, &timer](ui::Control&) {
    c_.programsRow->SetState(controls::rbsSelected);
    timer.SetEnabled(false);  // a fresh second from now
    POINT at{};
    GetCursorPos(&at);
    // The views switched under a pointer that has not moved since: it rests no new second,
    // or a click followed by stillness would switch the views back.
    if (at.x == allProgramsTogglePoint_.x && at.y == allProgramsTogglePoint_.y) return;
    timer.SetEnabled(true);
  };
  hit.OnMouseLeave = [this, &timer](ui::Control&) {
    c_.programsRow->SetState(controls::rbsUp);
    timer.SetEnabled(false);
  };
  // Two quick clicks are a double click: each of them switches the view.
  hit.OnClick = hit.OnDblClick = [this](ui::Control&) { ToggleAllPrograms(); };
  hit.SetPopupMenu(c_.allProgramsMenu);
  timer.SetOnTimer(
      [this](controls::TRdTimer& fired) {
        fired.SetEnabled(false);
        ToggleAllPrograms();
      },
      this);
  c_.listMenus.allProgramsSettings->OnClick = [this](ui::MenuItem&) {
    shell::ShellOpen(Handle(), app_.exeFolder + L"Tunevo.exe", L"");
  };
  c_.programTree->OnDeletion = [this](ui::TreeView&, ui::TreeNode& node) {
    openedFolders_.erase(&node);  // the items of its children go with it
  };
  c_.programTree->OnPainted = [this](ui::TreeView&) {
    if (viewTimeline_.Active()) {
      viewTimeline_.Mark(L"painted");
      Trace(L"All Programs steps, milliseconds:", viewTimeline_.Finish());
    }
  };
}

void MenuWindow::ToggleAllPrograms() {
  if (!allProgramsShown_) {
    viewTimeline_.Begin();
    viewRowsBegun_ = false;
  }
  rightColumnActive_ = false;
  c_.allProgramsTimer->SetEnabled(false);
  GetCursorPos(&allProgramsTogglePoint_);
  listHint_.Hide();
  viewTimeline_.Mark(L"hint");
  ShowLeftView(allProgramsShown_ ? LeftView::Lists : LeftView::AllPrograms);
  viewTimeline_.Mark(L"switched");
}

void MenuWindow::BuildProgramTree() {
  ui::TreeView& tree = *c_.programTree;
  if (!app_.startMenu) return;
  // The rows of the last visit stand while the programs folders did not change: they are
  // closed and scrolled back to the top (done ahead while the tree was hidden, as a rule),
  // which is what a fresh build would show.
  const bool current = tree.TopCount() > 0 && app_.startMenu->TopLevelCurrent();
  viewTimeline_.Mark(L"stamps");
  if (current) {
    if (!programTreeAtTop_) CloseProgramTree();
    viewTimeline_.Mark(L"closed");
  } else if (readTopLevel_ && app_.startMenu->StampsCurrent(readTopLevel_->stamps)) {
    FillProgramTree(std::move(readTopLevel_));  // read ahead by the worker
  } else {
    FillProgramTree(std::nullopt);  // read now: the folders changed since the last read
  }
  readTopLevel_.reset();
  programTreeAtTop_ = false;  // the user may open and scroll from here
}

void MenuWindow::CloseProgramTree() {
  ui::TreeView& tree = *c_.programTree;
  tree.BeginUpdate();  // one paint afterwards, not one per change
  tree.SetSelected(nullptr);
  // Only a folder opened before can be open now (it is reloaded when opened again).
  for (const auto& [node, items] : openedFolders_)
    if (!node->Parent() && node->Expanded()) const_cast<ui::TreeNode*>(node)->Collapse();
  if (HWND h = tree.Handle(); h && tree.TopCount() > 0)
    TreeView_EnsureVisible(h, tree.TopItem(0)->Handle());
  tree.EndUpdate();
}

bool MenuWindow::ScrollProgramTree(WPARAM wp, LPARAM lp) {
  // The wheel goes to the focused window (the search box, which hands it up to the menu):
  // in the All Programs view it scrolls the tree.
  if (!allProgramsShown_ || !c_.programTree->Visible()) return false;
  HWND tree = c_.programTree->Handle();
  if (!tree || GetFocus() == tree) return false;
  SendMessageW(tree, WM_MOUSEWHEEL, wp, lp);
  return true;
}

void MenuWindow::ExpandFolderNode(ui::TreeNode* node) {
  auto* folder = node ? static_cast<catalogue::TShellItem*>(node->Data()) : nullptr;
  if (!folder || folder->Kind != catalogue::kShellItemFolder || !app_.startMenu) return;
  ui::TreeView& tree = *c_.programTree;
  tree.BeginUpdate();
  if (node->Expanded()) {
    node->Collapse();  // its rows stay until it opens again
    tree.EndUpdate();
    return;
  }
  while (node->Count() > 0) tree.Delete(node->Item(node->Count() - 1));
  openedFolders_.erase(node);
  catalogue::ShellItemList items;
  try {
    shell::RedirectionOff redirectionOff;
    items = app_.startMenu->OpenFolder(folder->Path);  // merged with its twin, sorted
  } catch (...) {
    Trace(L"Opening a Start Menu folder failed:", folder->Path);
  }
  if (items.empty()) {
    auto none = std::make_unique<catalogue::TShellItem>();
    none->DisplayName = kEmptyFolderCaption;
    none->Kind = 0;
    none->ImageIndex = kNoImage;
    items.push_back(std::move(none));
  }
  for (const auto& item : items) tree.AddChild(node, item->DisplayName, item->ImageIndex, item.get());
  openedFolders_[node] = std::move(items);
  node->Expand();
  if (node->Count() == 1) {
    auto* only = static_cast<catalogue::TShellItem*>(node->Item(0)->Data());
    if (only && only->Kind == catalogue::kShellItemFolder) ExpandFolderNode(node->Item(0));
  }
  tree.EndUpdate();
}

void MenuWindow::ClickProgramRow(ui::TreeNode* node) {
  if (listMouse_[size_t(ProgramList::AllPrograms)].dragHappened) return;
  if (!node) node = c_.programTree->Selected();
  auto* item = node ? static_cast<catalogue::TShellItem*>(node->Data()) : nullptr;
  if (!item || item->Kind == 0) return;
  if (item->Kind == catalogue::kShellItemFolder) {
    ExpandFolderNode(node);
    return;
  }
  const std::wstring path = item->Path;
  try {
    std::wstring target;
    {
      shell::RedirectionOff redirectionOff;
      target = shell::ResolveShortcutTarget(path);
    }
    if (TargetMissing(path, target)) {
      DeleteFileW(path.c_str());
      node->SetData(nullptr);
      c_.programTree->Delete(node);
      return;
    }
  } catch (...) {
    return;
  }
  if (app_.usage) app_.usage->RecordLaunch(node->Text(), path);
  CloseMenu();
  shell::LaunchItem(path);
}

}  // namespace menuvo::menu
