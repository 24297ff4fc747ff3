#pragma once
// Top-level windows. A form is built in code by its constructor; its window is made on first
// use with the creation parameters set before that (class name and style, styles added and
// removed, always on top; no owner window). Forms offer key preview, constant alpha,
// window regions, per-pixel-alpha layered painting, a hook on proposed positions and a
// close that is refused while closing is not allowed.
#include <windows.h>

#include <functional>
#include <string>

#include "common/win/handles.h"
#include "ui/windowed_control.h"

namespace menuvo::ui {

enum class FormBorder { None, Single, Sizeable };

// The frame extended into the client area as glass: margins from each side, or all of it.
struct GlassFrame {
  bool enabled = false;
  int left = 0, top = 0, right = 0, bottom = 0;
  bool sheetOfGlass = false;
};

// Whether a rectangle of a form's client area lies on its glass: on a sheet of glass
// always, otherwise when it reaches into a margin.
bool RectOnGlass(const RECT& client, const RECT& rect, const GlassFrame& glass);

class Form : public WindowedControl {
 public:
  explicit Form(Component* owner = nullptr);
  ~Form() override;

  Kind GetKind() const override { return Kind::Form; }
  bool IsKindOf(Kind kind) const override { return kind == Kind::Form || WindowedControl::IsKindOf(kind); }

  // Creation parameters: take effect when the window is made.
  void SetWindowClassName(std::wstring name) { className_ = std::move(name); }
  const std::wstring& WindowClassName() const { return className_; }
  void SetClassStyle(UINT style) { classStyle_ = style; }
  void SetBorder(FormBorder border) { border_ = border; }
  void AddExStyle(DWORD style) { exAdd_ |= style; exRemove_ &= ~style; }
  void RemoveExStyle(DWORD style) { exRemove_ |= style; exAdd_ &= ~style; }
  void RemoveStyle(DWORD style) { styleRemove_ |= style; }

  const std::wstring& Caption() const { return caption_; }
  void SetCaption(std::wstring caption);
  bool AlwaysOnTop() const { return alwaysOnTop_; }
  void SetAlwaysOnTop(bool value);
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool value) { keyPreview_ = value; }
  // Constant alpha for the whole window (a layered window with LWA_ALPHA).
  void SetAlphaBlend(bool on, BYTE value);
  bool AlphaBlendOn() const { return alphaBlend_; }
  BYTE AlphaBlendValue() const { return alphaValue_; }
  // The window region (the window takes the region); an empty one restores the full window.
  void SetRegion(win::UniqueRegion region);
  // Per-pixel-alpha layered painting: the bitmap becomes the window's look at pos.
  bool UpdateLayered(const Bitmap32& bitmap, POINT position, BYTE constantAlpha = 255);

  const GlassFrame& Glass() const { return glass_; }
  void SetGlassFrame(const GlassFrame& glass);
  // Glass is in effect: asked for, and the desktop composes windows.
  bool GlassFrameExtended() const { return glass_.enabled && CompositionEnabled(); }

  void ShowNoActivate();
  void Close();
  bool CloseAllowed() const { return closeAllowed_; }
  void SetCloseAllowed(bool value) { closeAllowed_ = value; }
  bool Showing() const override;

  // The proposed position of a move (WM_WINDOWPOSCHANGING without SWP_NOMOVE), after the
  // default handling; the handler may overwrite x and y.
  std::function<void(Form&, WINDOWPOS&)> OnPositionChanging;
  std::function<void(Form&, bool& canClose)> OnCloseQuery;
  std::function<void(Form&)> OnClose, OnShow, OnHide, OnActivate, OnDeactivate;
  // On activation: gives the keyboard to a control of the form; true when it did, so the
  // form's own window does not take the keyboard first (one focus change instead of two).
  std::function<bool(Form&)> OnActivateFocus;
  // Key preview: keys of any window of the form reach these first (set key to 0 to eat it).
  std::function<void(Form&, WORD& key, ShiftState shift)> OnPreviewKeyDown, OnPreviewKeyUp;
  std::function<void(Form&, wchar_t& ch)> OnPreviewKeyPress;

  // Called by the message loop for key messages of the form's windows; true = eaten.
  bool PreviewKey(MSG& msg);
  // The form a window belongs to (its root window's object), or null.
  static Form* FormOf(HWND hwnd);
  // The form a control is placed on (the root of its parents), or null.
  static Form* FormOf(const Control& control);
  // Whether a control is drawn on its form's glass, so GDI fills there need opaque alpha.
  static bool InGlassPaint(const Control& control);

 protected:
  void FillCreateParams(CreateParams& params) override;
  LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void VisibleChanged() override;
  void HandleCreated() override;
  void PaintWindow(Canvas& canvas) override;
  // The desktop composition state (asked of the window manager).
  virtual bool CompositionEnabled() const;

 private:
  void ExtendFrame();

  std::wstring className_ = L"MenuvoForm";
  std::wstring caption_;
  UINT classStyle_ = CS_DBLCLKS;
  FormBorder border_ = FormBorder::None;
  DWORD exAdd_ = WS_EX_APPWINDOW | WS_EX_CONTROLPARENT;
  DWORD exRemove_ = 0;
  DWORD styleRemove_ = 0;
  bool alwaysOnTop_ = false;
  bool keyPreview_ = false;
  bool alphaBlend_ = false;
  BYTE alphaValue_ = 255;
  bool closeAllowed_ = true;
  bool showNoActivate_ = false;
  GlassFrame glass_;
};

}  // namespace menuvo::ui
