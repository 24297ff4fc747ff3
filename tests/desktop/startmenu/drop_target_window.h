#pragma once
// A window of the test that takes drops, standing in for another program's (Wine's folder
// windows take none): shown without taking the foreground, it answers every drag with a
// link and keeps the effects it was offered and the files dropped on it. OLE is initialised
// on the thread for its lifetime.
#include <windows.h>
#include <ole2.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "tests/desktop/companions/desktop_support.h"
#include "ui/drag_drop.h"
#include "ui/form.h"

namespace menuvo::startmenu::desktop_test {

class DropTargetWindow {
 public:
  DropTargetWindow() {
    form_.SetBounds(kBounds.left, kBounds.top, kBounds.right - kBounds.left, kBounds.bottom - kBounds.top);
    form_.ShowNoActivate();
    ui::DropHandlers handlers;
    handlers.OnEnter = [this](IDataObject*, POINT, DWORD, DWORD allowed) {
      offered_ = allowed;
      return DWORD(DROPEFFECT_LINK);
    };
    handlers.OnOver = [](POINT, DWORD, DWORD) { return DWORD(DROPEFFECT_LINK); };
    handlers.OnDrop = [this](IDataObject* data, POINT, DWORD, DWORD) {
      dropped_ = ui::FilesOfDataObject(data);
      return DWORD(DROPEFFECT_LINK);
    };
    registration_ = std::make_unique<ui::DropRegistration>(form_.Handle(), std::move(handlers));
  }
  DropTargetWindow(const DropTargetWindow&) = delete;
  DropTargetWindow& operator=(const DropTargetWindow&) = delete;

  bool Registered() const { return SUCCEEDED(ole_.result) && registration_->Registered(); }
  HWND Handle() { return form_.Handle(); }
  // Where a drag onto the window ends.
  static POINT DropPoint() { return {kBounds.left + 200, kBounds.top + 150}; }
  // Whether something was dropped within the time.
  bool WaitForDrop(std::chrono::milliseconds limit) {
    return companions::desktop_test::WaitUntil([&] { return !dropped_.empty(); }, limit);
  }
  const std::vector<std::wstring>& Dropped() const { return dropped_; }
  // The effects the drag source allowed when it entered.
  DWORD Offered() const { return offered_; }

 private:
  static constexpr RECT kBounds{700, 100, 1100, 400};
  struct OleScope {
    HRESULT result = OleInitialize(nullptr);
    ~OleScope() {
      if (SUCCEEDED(result)) OleUninitialize();
    }
  };

  OleScope ole_;  // first in, last out: the window and its registration go before OLE
  ui::Form form_;
  std::vector<std::wstring> dropped_;
  DWORD offered_ = 0;
  std::unique_ptr<ui::DropRegistration> registration_;
};

}  // namespace menuvo::startmenu::desktop_test
