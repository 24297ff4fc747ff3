#pragma once
// Windowed controls own an HWND. Either the window class is our own (registered once per
// class name, one window procedure that attaches the object at WM_NCCREATE and detaches it
// at WM_NCDESTROY) or a system class (edit, tree view, list view) that is subclassed. Both
// end in the virtual WndProc. Owner-painted windows paint themselves and their windowless
// children back to front into one back buffer, and route the mouse to those children.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/bitmap32.h"
#include "ui/control.h"

namespace menuvo::ui {

class Canvas;

struct CreateParams {
  std::wstring className;            // our own class (registered on first use)
  const wchar_t* systemClass = nullptr;  // or a system class to create and subclass
  std::wstring caption;
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
  DWORD exStyle = 0;
  UINT classStyle = CS_DBLCLKS;
  HWND parent = nullptr;
  HCURSOR cursor = nullptr;  // class cursor of our own classes (arrow when null)
  RECT bounds{0, 0, 0, 0};
};

class WindowedControl : public Control {
 public:
  explicit WindowedControl(Component* owner);
  ~WindowedControl() override;

  Kind GetKind() const override { return Kind::WindowedControl; }
  bool IsKindOf(Kind kind) const override {
    return kind == Kind::WindowedControl || Control::IsKindOf(kind);
  }
  bool IsWindowed() const override { return true; }

  // The window, made (with the parents' windows) on first use; null when that failed.
  HWND Handle();
  HWND HandleIfCreated() const { return hwnd_; }
  // Shows or hides the window and leaves the erasing to the next paint, where Hide() and
  // Show() erase it (frame included) or its parent with every child at once. For windows
  // that swap places in one step: under Wine each such erase draws a scroll bar anew.
  void SetVisibleDeferringErase(bool visible);
  bool HandleAllocated() const { return hwnd_ != nullptr; }
  void DestroyHandle();
  static WindowedControl* FromHandle(HWND hwnd);

  // Children in z-order, back to front.
  const std::vector<Control*>& Controls() const { return children_; }
  // Topmost visible windowless child at a client point that answers the hit test.
  Control* WindowlessAt(POINT p, bool allowDisabled) const;
  // The windowless child the mouse is over, and the one holding the capture.
  Control* HoverControl() const { return hover_; }
  Control* CaptureControl() const { return capture_; }

  void SetFocus();
  bool Focused() const;
  bool DoubleBuffered() const { return doubleBuffered_; }
  void SetDoubleBuffered(bool value) { doubleBuffered_ = value; }
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool value) { tabStop_ = value; }

  void Invalidate() override;
  RECT ClientRect() const override;
  // Repaints a part of the client area (a windowless child's rectangle, for example).
  void InvalidateRect(const RECT& rect);
  // Renders the window's own drawing and its windowless children, as WM_PAINT would, into
  // a bitmap of the client size (tests and layered windows use this).
  Bitmap32 RenderToBitmap();
  void RealignControls();

  // Key events of the focused window.
  std::function<void(Control&, WORD& key, ShiftState shift)> OnKeyDown, OnKeyUp;
  std::function<void(Control&, wchar_t& ch)> OnKeyPress;
  // Any message before the control handles it; return true to mark it handled.
  std::function<bool(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)> OnMessage;

 protected:
  virtual void FillCreateParams(CreateParams& params);
  // Handles a message; the default gives mouse routing, painting and the system procedure.
  virtual LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT DefaultProc(UINT msg, WPARAM wParam, LPARAM lParam);
  virtual void HandleCreated() {}
  // Owner-painted windows: the window's own drawing before its windowless children.
  virtual void PaintWindow(Canvas& canvas);
  // False for system classes, which paint themselves.
  bool OwnerPainted() const { return ownerPainted_; }
  void PaintAll(HDC dc, const RECT& area);

  void BoundsChanged(const RECT& oldBounds) override;
  void VisibleChanged() override;
  void EnabledChanged() override;
  void FontChanged() override;
  void ParentChanged() override;
  void CreateChildHandles();
  // The window went out of sight: nothing of it is under the pointer any more. The hovered
  // child is told now, not by a leave message the system may never send.
  void PointerGone();

 private:
  friend class Control;
  static LRESULT CALLBACK ClassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT SafeWndProc(UINT msg, WPARAM wParam, LPARAM lParam);
  void CreateHandle();
  void Attach(HWND hwnd);
  void Detach();

  void AddChild(Control* child);
  void RemoveChild(Control* child);
  bool HasChild(const Control* child) const;
  void ChildZOrder(Control* child, bool front);

  void RouteMouse(UINT msg, WPARAM wParam, LPARAM lParam);
  void UpdateHover(POINT p);
  void SetHover(Control* control);
  void TrackLeave();
  void HandleKey(UINT msg, WPARAM& wParam);

  HWND hwnd_ = nullptr;
  bool ownerPainted_ = true;
  WNDPROC systemProc_ = nullptr;  // a system class's own procedure, behind ours
  bool deferErase_ = false;
  bool doubleBuffered_ = true;
  bool tabStop_ = false;
  bool trackingLeave_ = false;
  bool leftClickPending_ = false;
  std::vector<Control*> children_;
  Control* hover_ = nullptr;
  Control* capture_ = nullptr;
  Bitmap32 backBuffer_;
};

}  // namespace menuvo::ui
