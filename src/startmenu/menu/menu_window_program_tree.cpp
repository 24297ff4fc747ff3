// The All Programs tree made ready while it is hidden, so that a click on the All Programs
// row only shows it: the top level is read by a worker after start-up and whenever a show
// finds the programs folders changed, and filled into the hidden tree when it arrives; a
// tree left opened or scrolled is closed after the view went back to the lists. Icons of the
// rows on the screen are looked up by the same worker after the captions painted.
// A hidden menu counts as hidden tree: the next show goes back to the lists anyway.
#include <map>

#include "common/win/trace.h"
#include "startmenu/menu/menu_window.h"

namespace menuvo::menu {

namespace {

// An item whose icon the worker is looking up (-1: not asked for yet).
constexpr int kIconAsked = -2;

}  // namespace

void MenuWindow::PrefetchProgramTree() {
  if (!app_.startMenu || programTreeWorker_.ReadingTopLevel()) return;
  if (readTopLevel_ && app_.startMenu->StampsCurrent(readTopLevel_->stamps)) return;
  if (c_.programTree->TopCount() > 0 && app_.startMenu->TopLevelCurrent()) return;
  programTreeWorker_.ReadTopLevel(app_.startMenu->Paths());
}

void MenuWindow::TakeProgramTreeWork() {
  if (std::optional<catalogue::TopLevelRead> read = programTreeWorker_.TakeTopLevel()) {
    if (app_.startMenu && app_.startMenu->StampsCurrent(read->stamps)) {
      readTopLevel_ = std::move(read);
    } else {
      readTopLevel_.reset();
      PrefetchProgramTree();  // changed while it was read
    }
  }
  ApplyProgramIcons(programTreeWorker_.TakeIcons());
  if (allProgramsShown_ && IsWindowVisible(Handle())) return;  // what the user sees stays
  if (readTopLevel_) {
    FillProgramTree(std::move(readTopLevel_));
    readTopLevel_.reset();
  } else if (!programTreeAtTop_ && c_.programTree->TopCount() > 0) {
    CloseProgramTree();
    programTreeAtTop_ = true;
  }
}

void MenuWindow::FillProgramTree(std::optional<catalogue::TopLevelRead> read) {
  ui::TreeView& tree = *c_.programTree;
  tree.BeginUpdate();
  // The rows go before the items they point to.
  tree.Clear();
  openedFolders_.clear();
  if (read)
    app_.startMenu->AdoptTopLevel(std::move(*read));
  else
    app_.startMenu->AdoptTopLevel(catalogue::TStartMenuManage::ReadTopLevel(app_.startMenu->Paths()));
  viewTimeline_.Mark(L"read");
  app_.startMenu->ShowTopLevel(nullptr, nullptr, [&](catalogue::TShellItem& item) {
    tree.AddChild(nullptr, item.DisplayName, item.ImageIndex, &item);
  });
  viewTimeline_.Mark(L"rows");
  tree.EndUpdate();
  if (tree.TopCount() > 0) tree.SetSelected(nullptr);
  programTreeAtTop_ = true;
}

void MenuWindow::ResolveProgramIcons() {
  iconsPending_ = false;
  ui::TreeView& tree = *c_.programTree;
  if (!tree.Visible()) return;
  const RECT client = tree.ClientRect();
  std::vector<IconRequest> rows;
  for (ui::TreeNode* node : tree.AllNodes()) {
    auto* item = static_cast<catalogue::TShellItem*>(node->Data());
    if (!item || item->ImageIndex != -1 || item->Kind == 0) continue;
    const RECT row = tree.NodeRect(node, false);
    if (row.bottom <= client.top || row.top >= client.bottom || row.bottom <= row.top) continue;
    item->ImageIndex = kIconAsked;
    rows.push_back({item->Path, item->Kind});
  }
  if (!rows.empty()) programTreeWorker_.LookUpIcons(std::move(rows));
}

void MenuWindow::ApplyProgramIcons(const std::vector<IconAnswer>& answers) {
  if (answers.empty()) return;
  // By path: the rows may have been made again since they were asked for.
  std::map<std::wstring, int> found;
  for (const IconAnswer& answer : answers) found[answer.path] = answer.index;
  for (ui::TreeNode* node : c_.programTree->AllNodes()) {
    auto* item = static_cast<catalogue::TShellItem*>(node->Data());
    if (!item || item->ImageIndex != kIconAsked) continue;
    const auto it = found.find(item->Path);
    if (it == found.end()) continue;
    item->ImageIndex = it->second;
    node->SetImageIndex(item->ImageIndex);
  }
}

}  // namespace menuvo::menu
