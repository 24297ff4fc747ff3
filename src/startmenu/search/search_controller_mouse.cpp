// The mouse on the result list: hover selects, a right press opens the result's menu, a
// left press and release within the system's drag rectangle opens the result, and a left
// press that moves farther drags the result out of the menu as the shell's object of its
// file (onto the desktop, a folder or a program that takes files).
#include "common/shell/redirection.h"
#include "common/win/trace.h"
#include "startmenu/search/open_rules.h"
#include "startmenu/search/search_controller.h"

namespace menuvo::search {

void SearchController::PressResult(ui::MouseButton button, int x, int y) {
  if (button != ui::MouseButton::Left) {
    press_.Release();
    ClickResult(button, x, y);
    return;
  }
  press_.Press(POINT{x, y});
}

void SearchController::MoveOverResults(int x, int y) {
  if (!press_.Pressed()) {
    HoverResult(x, y);
    return;
  }
  if (press_.IsDrag(POINT{x, y})) DragPressedResult();
}

void SearchController::ReleaseResult(ui::MouseButton button) {
  if (button != ui::MouseButton::Left || !press_.Pressed()) return;
  const POINT origin = press_.Origin();
  press_.Release();
  ClickResult(ui::MouseButton::Left, origin.x, origin.y);  // the row that was pressed
}

void SearchController::DragPressedResult() {
  const POINT origin = press_.Origin();
  press_.Release();
  const int row = list_.RowAt(origin);
  const TPingMsg* data = DataAt(row);
  if (!data) return;
  const ChosenResult result{data->Path, data->Tag, list_.Items()[row]->Caption(),
                            list_.Items()[row]->GroupID()};
  if (!IsDraggableResult(result)) return;
  if (GetCapture() == list_.Handle()) ReleaseCapture();  // the drag loop takes the mouse
  shell::RedirectionOff redirectionOff;
  if (GetFileAttributesW(result.path.c_str()) == INVALID_FILE_ATTRIBUTES) return;
  win::ComPtr<IDataObject> object = ui::MakeFileDataObject({result.path});
  if (!object) {
    Trace(L"Drag: no data object for", result.path);
    return;
  }
  // A copy or a shortcut where it lands; never a move out of its folder.
  const DWORD effect = ui::RunDrag(object.Get(), DROPEFFECT_COPY | DROPEFFECT_LINK);
  Trace(L"Search result dragged:", result.path, L" effect=", effect);
}

}  // namespace menuvo::search
