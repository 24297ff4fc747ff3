// The program lists under the mouse: presses, hover selection with its hint, clicks that
// launch, and drags (out of the menu as the shell's file object; a pinned row onto another
// pinned row swaps the two). The trees' own mouse handling is replaced: the menu decides
// what a press, a move and a release mean.
#include <windowsx.h>

#include "common/language/messages.h"
#include "common/shell/launch.h"
#include "common/shell/redirection.h"
#include "common/win/files.h"
#include "common/win/trace.h"
#include "common/language/language.h"
#include "common/shell/service_requests.h"
#include "startmenu/menu/menu_window.h"
#include "startmenu/menu/program_lists_logic.h"
#include "ui/canvas.h"

namespace menuvo::menu {

namespace {

bool SamePoint(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

}  // namespace

ui::TreeView& MenuWindow::TreeOf(ProgramList list) const {
  switch (list) {
    case ProgramList::Pinned: return *c_.pinnedTree;
    case ProgramList::Frequent: return *c_.frequentTree;
    default: return *c_.programTree;
  }
}

void MenuWindow::WireProgramLists() {
  for (ProgramList list : {ProgramList::Pinned, ProgramList::Frequent, ProgramList::AllPrograms}) {
    TreeOf(list).OnMessage = [this, list](UINT msg, WPARAM, LPARAM lp, LRESULT& result) {
      result = 0;
      return OnListMouse(list, msg, lp);
    };
  }
  ui::DropHandlers drop;
  drop.OnEnter = [this](IDataObject*, POINT screen, DWORD, DWORD) { return OverPinnedList(screen, false); };
  drop.OnOver = [this](POINT screen, DWORD, DWORD) { return OverPinnedList(screen, false); };
  drop.OnDrop = [this](IDataObject*, POINT screen, DWORD, DWORD) { return OverPinnedList(screen, true); };
  pinnedDrop_ = std::make_unique<ui::DropRegistration>(c_.pinnedTree->Handle(), drop);
  highlightNewly_ = ini::GetHighlightNewly();
  WireListDrawing();
  WireListMenus();
  WireAllPrograms();
}

bool MenuWindow::OnListMouse(ProgramList list, UINT msg, LPARAM lp) {
  const POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: ListLeftDown(list, p); return true;
    case WM_LBUTTONUP: ListLeftUp(list, p); return true;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: ListRightDown(list, p); return true;
    case WM_RBUTTONUP: return true;  // the menu opened on the press
    case WM_MOUSEMOVE: {
      // The tree's own handling is skipped, so the leave notice is asked for here.
      TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, TreeOf(list).Handle(), 0};
      TrackMouseEvent(&track);
      ListMouseMove(list, p);
      return true;
    }
    case WM_MOUSELEAVE: listHint_.Hide(); return false;
  }
  return false;
}

void MenuWindow::ListLeftDown(ProgramList list, POINT p) {
  rightColumnActive_ = false;
  ListMouseState& state = listMouse_[size_t(list)];
  // The release that ended the last drag went to the drag loop: this press is a new click.
  state.dragHappened = false;
  state.press.Press(p);
  SetCapture(TreeOf(list).Handle());  // moves outside the tree still belong to this press
}

void MenuWindow::ListLeftUp(ProgramList list, POINT p) {
  ui::TreeView& tree = TreeOf(list);
  ListMouseState& state = listMouse_[size_t(list)];
  const bool pressed = state.press.Pressed();
  state.press.Release();
  if (GetCapture() == tree.Handle()) ReleaseCapture();
  const bool dragged = state.dragHappened;
  if (list != ProgramList::Pinned) state.dragHappened = false;
  if (!pressed || dragged) return;
  ui::TreeNode* node = tree.NodeAt(p.x, p.y);
  if (!node) return;
  switch (list) {
    case ProgramList::Pinned: ClickPinnedRow(node); break;
    case ProgramList::Frequent: ClickFrequentRow(node); break;
    case ProgramList::AllPrograms: ClickProgramRow(node); break;
  }
}

void MenuWindow::ListRightDown(ProgramList list, POINT p) {
  rightColumnActive_ = false;
  ui::TreeView& tree = TreeOf(list);
  ui::TreeNode* node = tree.NodeAt(p.x, p.y);
  if (!node) return;
  tree.SetSelected(node);
  listHint_.Hide();
  if (list == ProgramList::AllPrograms) {
    if (auto* item = static_cast<catalogue::TShellItem*>(node->Data()); item && !item->Path.empty())
      shell::ReportRightClick(item->Path);
    return;
  }
  if (node->Data() && IsShowing()) OpenListMenu(list, *node);
}

void MenuWindow::ReleaseRightColumnHover() {
  if (hoverItem_ >= 0 && hoverItem_ < kRightRows)
    c_.rowButtons[size_t(hoverItem_)]->SetState(controls::rbsUp);
  hoverItem_ = -1;
  for (ui::PopupMenu* menu : {c_.labelButtonMenu, c_.labelControlMenu}) menu->CloseMenu();
}

void MenuWindow::ListMouseMove(ProgramList list, POINT p) {
  // While the document menu of the right column is open the lists stay as they are.
  if (c_.docPropertyMenu->IsOpen()) return;
  ui::TreeView& tree = TreeOf(list);
  ListMouseState& state = listMouse_[size_t(list)];
  if (state.press.Pressed()) {
    if (!state.press.IsDrag(p)) return;
    const POINT origin = state.press.Origin();
    ui::TreeNode* pressed = tree.NodeAt(origin.x, origin.y);
    if (!pressed || !pressed->Data()) return;
    std::wstring path;
    if (list == ProgramList::Pinned)
      path = static_cast<catalogue::TUserPinedInfo*>(pressed->Data())->LinkPath;
    else if (list == ProgramList::Frequent)
      path = static_cast<catalogue::TUseProgramInfo*>(pressed->Data())->LinkPath;
    else
      path = static_cast<catalogue::TShellItem*>(pressed->Data())->Path;
    StartItemDrag(list, *pressed, path);
    return;
  }
  ReleaseRightColumnHover();
  if (SamePoint(p, state.last)) return;
  state.last = p;
  if (list == ProgramList::Pinned) c_.frequentTree->SetSelected(nullptr);
  if (list == ProgramList::Frequent) c_.pinnedTree->SetSelected(nullptr);
  ui::TreeNode* node = tree.NodeAt(p.x, p.y);
  if (!node) {
    tree.SetSelected(nullptr);
    listHint_.Hide();
    return;
  }
  try {
    if (list == ProgramList::AllPrograms)
      tree.SetFocus();
    else
      c_.searchEdit->SetFocus();
  } catch (...) {
  }
  if (tree.Selected() != node) tree.SetSelected(node);
  // The hint carries the whole caption when the row cuts it.
  const RECT text = tree.NodeRect(node, true);
  int width = 0;
  {
    win::WindowDc screen(tree.Handle());
    ui::Canvas canvas(screen.Get());
    canvas.SetFont(tree.GetFont());
    width = canvas.TextExtent(node->Text()).cx;
  }
  const bool needsHint = CaptionNeedsHint(text.left + 2, width, tree.ClientRect().right);
  tree.SetHint(needsHint ? node->Text() : std::wstring());
  POINT screen = p;
  ClientToScreen(tree.Handle(), &screen);
  if (needsHint)
    listHint_.Show(tree.Handle(), node->Text(), screen);
  else
    listHint_.Hide();
}

void MenuWindow::StartItemDrag(ProgramList list, ui::TreeNode& node, const std::wstring& path) {
  ListMouseState& state = listMouse_[size_t(list)];
  ui::TreeView& tree = TreeOf(list);
  state.dragHappened = true;
  state.press.Release();
  if (GetCapture() == tree.Handle()) ReleaseCapture();  // the drag loop takes the mouse
  listHint_.Hide();
  if (path.empty()) return;
  shell::RedirectionOff redirectionOff;
  win::ComPtr<IDataObject> data = ui::MakeFileDataObject({path});
  if (!data) {
    Trace(L"Drag: no data object for", path);
    return;
  }
  pinnedDrag_ = list == ProgramList::Pinned ? static_cast<catalogue::TUserPinedInfo*>(node.Data())
                                            : nullptr;
  ui::RunDrag(data.Get(), DROPEFFECT_LINK);
  pinnedDrag_ = nullptr;
}

DWORD MenuWindow::OverPinnedList(POINT screen, bool drop) {
  if (!pinnedDrag_) return DROPEFFECT_NONE;  // only the pinned rows' own drag lands here
  ui::TreeView& tree = *c_.pinnedTree;
  POINT p = screen;
  ScreenToClient(tree.Handle(), &p);
  ui::TreeNode* target = tree.NodeAt(p.x, p.y);
  if (target && tree.Selected() != target) tree.SetSelected(target);
  if (!drop) return DROPEFFECT_LINK;
  auto* targetEntry = target ? static_cast<catalogue::TUserPinedInfo*>(target->Data()) : nullptr;
  if (!SwapsPinned(pinnedDrag_, targetEntry) || !app_.pinned) return DROPEFFECT_NONE;
  ui::TreeNode* dragged = nullptr;
  for (int i = 0; i < tree.TopCount(); ++i)
    if (tree.TopItem(i)->Data() == pinnedDrag_) dragged = tree.TopItem(i);
  if (!dragged) return DROPEFFECT_NONE;
  app_.pinned->Exchange(pinnedDrag_, targetEntry);  // saves
  const std::wstring text = dragged->Text();
  const int image = dragged->ImageIndex();
  dragged->SetText(target->Text());
  dragged->SetImageIndex(target->ImageIndex());
  dragged->SetData(targetEntry);
  target->SetText(text);
  target->SetImageIndex(image);
  target->SetData(pinnedDrag_);
  tree.SetSelected(target);
  listMouse_[size_t(ProgramList::Pinned)].dragHappened = false;
  tree.Invalidate();
  return DROPEFFECT_LINK;
}

bool MenuWindow::TargetMissing(const std::wstring& shortcut, const std::wstring& target) {
  shell::RedirectionOff redirectionOff;
  auto present = [](const std::wstring& path) {
    return !path.empty() && GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
  };
  // A shortcut that vanished itself is as broken as one whose target went.
  const bool exists = present(target) && present(shortcut);
  if (!AsksAboutMissingTarget(win::ExtractFileName(shortcut), exists)) return false;
  const std::wstring text =
      app_.translator ? app_.translator->GetMessage(language::messages::kShortcutGone)
                      : std::wstring(language::messages::kShortcutGone.text);
  const bool remove =
      AskQuestion(text, win::ExtractFileName(shortcut), MB_YESNO | MB_ICONQUESTION) == IDYES;
  // The closing box hands the foreground to whichever window of the program comes next (the
  // Start button, often); after a Yes the menu stays open, so it takes the keyboard back.
  if (remove && IsShowing()) SetForegroundWindow(Handle());
  return remove;
}

void MenuWindow::ClickPinnedRow(ui::TreeNode* node) {
  if (listMouse_[size_t(ProgramList::Pinned)].dragHappened) return;
  if (!node) node = c_.pinnedTree->Selected();
  auto* entry = node ? static_cast<catalogue::TUserPinedInfo*>(node->Data()) : nullptr;
  if (!entry || !app_.pinned) return;
  if (entry->Kind == catalogue::kPinnedUninstaller) {
    app_.pinned->OpenSpecialEntry();
    CloseMenu();
    return;
  }
  if (TargetMissing(entry->LinkPath, entry->TargetPath)) {
    UnpinRow(node);
    return;
  }
  const std::wstring path = entry->LinkPath;
  if (app_.usage) app_.usage->RecordLaunch(node->Text(), path);
  CloseMenu();
  shell::LaunchItem(path);
}

void MenuWindow::ClickFrequentRow(ui::TreeNode* node) {
  if (listMouse_[size_t(ProgramList::Frequent)].dragHappened) return;
  if (!node) node = c_.frequentTree->Selected();
  auto* entry = node ? static_cast<catalogue::TUseProgramInfo*>(node->Data()) : nullptr;
  if (!entry) return;
  const std::wstring path = entry->LinkPath;
  if (app_.usage) app_.usage->RecordLaunch(node->Text(), path);
  CloseMenu();
  shell::LaunchItem(path);
}

}  // namespace menuvo::menu
