// Drawing of the program rows: the selected row on the grey fill (style 0) or on the
// selection picture (style 1), the warm colour of new programs and new folders, and the
// uninstaller entry from its own pictures. Every row is drawn here, with icons from copies
// the menu keeps: the control's own drawing of a row asks the system image list for the
// icon, which under Wine costs two round trips to its server per row.
#include "common/shell/file_times.h"
#include "common/shell/redirection.h"
#include "common/shell/shell_info.h"
#include "common/shell/shortcuts.h"
#include "common/win/handles.h"
#include "startmenu/menu/menu_window.h"
#include "startmenu/menu/program_lists_logic.h"
#include "ui/canvas.h"

namespace menuvo::menu {

namespace {

const ui::Picture& SelectionPicture(controls::TImageNote& store, int index) {
  static const ui::Picture none;
  return index < store.Items().Count() ? store.Items()[index].Picture : none;
}

}  // namespace

void MenuWindow::WireListDrawing() {
  for (ProgramList list : {ProgramList::Pinned, ProgramList::Frequent, ProgramList::AllPrograms}) {
    TreeOf(list).OnCustomDrawItem = [this, list](ui::TreeView& tree, ui::TreeNode& node, HDC dc,
                                                 const RECT& row, UINT state, bool& defaultDraw) {
      if (list == ProgramList::AllPrograms && viewTimeline_.Active() && !viewRowsBegun_) {
        viewTimeline_.Mark(L"first row");  // what came before it in the paint is the system's
        viewRowsBegun_ = true;
      }
      DrawListRow(list, tree, node, dc, row, state, defaultDraw);
    };
    TreeOf(list).SetOwnerDrawsRows(true);
  }
  // Within an opening's steps: when each list's rows are drawn.
  c_.pinnedTree->OnPainted = [this](ui::TreeView&) { app_.showTimeline.Mark(L"pinned rows"); };
  c_.frequentTree->OnPainted = [this](ui::TreeView&) { app_.showTimeline.Mark(L"frequent rows"); };
  c_.frequentTree->OnDeletion = [this](ui::TreeView&, ui::TreeNode& node) { frequentCreated_.erase(&node); };
}

void MenuWindow::DrawListRow(ProgramList list, ui::TreeView& tree, ui::TreeNode& node, HDC dc,
                             const RECT& row, UINT state, bool& defaultDraw) {
  const bool selected = (state & CDIS_SELECTED) != 0;
  const int rowHeight = list == ProgramList::AllPrograms ? kAllProgramsRowHeight
                                                         : app_.settings.itemHeight;
  const ui::Picture* picture = nullptr;
  bool isNew = false;  // the warm colour of a program or folder installed within a day
  switch (list) {
    case ProgramList::Pinned: {
      if (!initialised_) {
        defaultDraw = false;  // nothing until the window has its data
        return;
      }
      auto* entry = static_cast<catalogue::TUserPinedInfo*>(node.Data());
      if (entry && entry->Kind == catalogue::kPinnedUninstaller) {
        const std::wstring& path = iconSize_ == 1 ? entry->TargetPath : entry->LinkPath;
        auto found = uninstallerPictures_.find(path);
        if (found == uninstallerPictures_.end())
          found = uninstallerPictures_.emplace(path, ui::Picture::FromFile(path)).first;
        picture = &found->second;
      }
      break;
    }
    case ProgramList::Frequent: {
      auto* entry = static_cast<catalogue::TUseProgramInfo*>(node.Data());
      isNew = !selected && entry && WantsNewItemColor(highlightNewly_, state, true) &&
              FrequentRowIsNew(node, *entry);
      break;
    }
    case ProgramList::AllPrograms: {
      auto* item = static_cast<catalogue::TShellItem*>(node.Data());
      if (item && item->ImageIndex == -1 && item->Kind != 0 && !iconsPending_) {
        // Icons are looked up once the rows are on the screen, so captions never wait.
        iconsPending_ = PostMessageW(Handle(), kMsgResolveProgramIcons, 0, 0) != FALSE;
      }
      isNew = !selected && item && item->Kind == catalogue::kShellItemFolder &&
              WantsNewItemColor(highlightNewly_, state, shell::IsFileTimeWithinDay(item->Created));
      break;
    }
  }
  const COLORREF fill = selected ? kSelectedRowColor
                        : isNew  ? kNewProgramColor
                                 : ui::ToColorRef(tree.GetColor());
  DrawOwnRow(tree, node, dc, row, rowHeight, fill, selected, picture);
  defaultDraw = false;
}

bool MenuWindow::FrequentRowIsNew(const ui::TreeNode& node, const catalogue::TUseProgramInfo& entry) {
  KeptCreation& kept = frequentCreated_[&node];
  if (kept.entry != &entry || kept.path != entry.LinkPath)
    kept = {&entry, entry.LinkPath, shell::GetFileTimeOf(entry.LinkPath, 0)};
  return shell::IsCreationTimeWithinDay(kept.created);
}

int MenuWindow::RowTextHeight(ui::Canvas& canvas, HFONT font) {
  if (rowTextHeight_.first != font || !font) {
    // The height a caption's extent would give: the font's cell height.
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(canvas.Dc(), &metrics);
    rowTextHeight_ = {font, int(metrics.tmHeight)};
  }
  return rowTextHeight_.second;
}

void MenuWindow::DrawOwnRow(ui::TreeView& tree, ui::TreeNode& node, HDC dc, const RECT& row,
                            int rowHeight, COLORREF fill, bool selected,
                            const ui::Picture* picture) {
  const int width = row.right - row.left, height = row.bottom - row.top;
  if (width <= 0 || height <= 0) return;
  ui::ImageList* icons = tree.Images();
  const int iconWidth = picture ? picture->Width() : icons ? icons->Width() : 0;
  const int iconHeight = picture ? picture->Height() : icons ? icons->Height() : 0;
  // Style 1 puts a selected row together off-screen on the selection picture.
  const bool offscreen = selected && win8Style_ == 1;
  ui::Bitmap32 buffer;
  HDC target = dc;
  if (offscreen) {
    buffer = ui::Bitmap32(width, height);
    target = buffer.Dc();
    if (!target) return;
    const int pictureIndex = &tree == c_.programTree || iconSize_ != 1 ? 1 : 0;
    ::BitBlt(target, 0, 0, width, height, dc, row.left, row.top, SRCCOPY);
    ui::DrawPicture(target, RECT{0, 0, width, height}, SelectionPicture(*c_.treeviewSelect, pictureIndex));
  }
  ui::Canvas canvas(target);
  const ui::Font& font = tree.GetFont();
  canvas.SetFont(font);
  canvas.SetTextColor(leftFontColor_);
  canvas.SetTransparentText(true);
  if (!offscreen && fill != CLR_NONE) canvas.FillRect(row, fill);
  const RECT text = tree.NodeRect(&node, true);
  const int textHeight = RowTextHeight(canvas, font.Handle());
  const RowPlaces places =
      &tree == c_.programTree
          ? ProgramTreeRowPlaces(row, node.Level(), iconWidth, iconHeight, text.left, textHeight, offscreen)
          : SelectedRowPlaces(row, text.left, rowHeight, iconHeight, textHeight, offscreen);
  if (picture)
    canvas.Draw(places.icon.x, places.icon.y, *picture);
  else if (icons && node.ImageIndex() >= 0)
    (&tree == c_.programTree ? programTreeIcons_ : listIcons_)
        .Draw(icons->Handle(), node.ImageIndex(), target, places.icon.x, places.icon.y);
  canvas.TextOut(places.text.x, places.text.y, node.Text());
  if (offscreen) {
    ::GdiFlush();
    ::BitBlt(dc, row.left, row.top, width, height, target, 0, 0, SRCCOPY);
  }
}

}  // namespace menuvo::menu
