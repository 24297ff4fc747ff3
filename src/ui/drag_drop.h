#pragma once
// Drag and drop for the form layer: the detector that tells a drag from a click by the
// system's drag rectangle, the drop source of our windows, the shell's data object for a set
// of files (what Explorer hands out, so a drop on the desktop or a folder makes a shortcut,
// a copy or a move as the effect allows), and drop targets for windows that take drops.
// OLE must be initialised on the thread (OleInitialize) for the drag and the targets.
#include <windows.h>
#include <ole2.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "common/win/com.h"

namespace menuvo::ui {

// Half the system's drag rectangle, per axis (SM_CXDRAG / SM_CYDRAG; 4 by default).
SIZE DragThreshold();

// Remembers where the left button went down; a move counts as a drag once it leaves the
// rectangle of the threshold around that point (more than threshold pixels on either axis).
class DragStartDetector {
 public:
  explicit DragStartDetector(SIZE threshold = DragThreshold()) : threshold_(threshold) {}
  void Press(POINT p) {
    pressed_ = true;
    origin_ = p;
  }
  void Release() { pressed_ = false; }
  bool Pressed() const { return pressed_; }
  POINT Origin() const { return origin_; }
  bool IsDrag(POINT p) const {
    return pressed_ && (std::abs(p.x - origin_.x) > threshold_.cx ||
                        std::abs(p.y - origin_.y) > threshold_.cy);
  }

 private:
  SIZE threshold_;
  bool pressed_ = false;
  POINT origin_{0, 0};
};

// What a drop source answers while the drag runs: go on, drop, or give up. Escape or the
// right button cancel; letting go of the left button drops.
HRESULT DragContinuation(bool escapePressed, DWORD keyState);

// The drop source of our windows: the rule above and the system's own drag cursors.
class DropSource final : public IDropSource {
 public:
  static win::ComPtr<IDropSource> Create();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escapePressed, DWORD keyState) override;
  HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD effect) override;

 private:
  DropSource() = default;
  ~DropSource() = default;
  LONG refs_ = 1;
};

// The shell's data object for files that share one folder (parsed through the desktop
// folder, bound, and asked for the files' data object); null when any of it fails.
win::ComPtr<IDataObject> MakeFileDataObject(const std::vector<std::wstring>& paths);

// The file names a data object carries as CF_HDROP (what a drop target reads).
std::vector<std::wstring> FilesOfDataObject(IDataObject* data);

// Runs a system drag of the data object with our drop source; the effect of the drop
// (DROPEFFECT_NONE when cancelled or refused). Returns when the drag has ended.
DWORD RunDrag(IDataObject* data, DWORD allowedEffects);

// A window that takes drops. The handlers get screen points and the key state; Over
// and Enter say which effect the drop would have (DROPEFFECT_NONE refuses).
struct DropHandlers {
  std::function<DWORD(IDataObject* data, POINT screen, DWORD keyState, DWORD allowed)> OnEnter;
  std::function<DWORD(POINT screen, DWORD keyState, DWORD allowed)> OnOver;
  std::function<void()> OnLeave;
  std::function<DWORD(IDataObject* data, POINT screen, DWORD keyState, DWORD allowed)> OnDrop;
};

class DropTarget final : public IDropTarget {
 public:
  static win::ComPtr<DropTarget> Create(DropHandlers handlers);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keyState, POINTL pt,
                                      DWORD* effect) override;
  HRESULT STDMETHODCALLTYPE DragOver(DWORD keyState, POINTL pt, DWORD* effect) override;
  HRESULT STDMETHODCALLTYPE DragLeave() override;
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keyState, POINTL pt,
                                 DWORD* effect) override;

 private:
  explicit DropTarget(DropHandlers handlers) : handlers_(std::move(handlers)) {}
  ~DropTarget() = default;
  LONG refs_ = 1;
  DropHandlers handlers_;
  DWORD lastEffect_ = DROPEFFECT_NONE;
};

// Registers a drop target on a window for the scope's lifetime.
class DropRegistration {
 public:
  DropRegistration() = default;
  DropRegistration(HWND window, DropHandlers handlers);
  ~DropRegistration();
  DropRegistration(const DropRegistration&) = delete;
  DropRegistration& operator=(const DropRegistration&) = delete;
  bool Registered() const { return window_ != nullptr; }

 private:
  HWND window_ = nullptr;
};

}  // namespace menuvo::ui
