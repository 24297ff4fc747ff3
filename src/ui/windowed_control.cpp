/*
 * Ties each WindowedControl to a window that is made on first use from CreateParams: either a
 * registered class painted by this code, or a system class whose procedure is replaced and kept in
 * systemProc_. Both procedures find the object through the HWND map and go through SafeWndProc
 * into the virtual WndProc. WndProc routes mouse messages to windowless children, paints
 * owner-painted windows through a back buffer, and reflects the notifications a parent gets back
 * to the child control at kReflectBase + msg. Handle() makes the parent's window first, and a
 * window's child windows are made after it.
 */
#include "ui/windowed_control.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <unordered_map>

#include "common/win/trace.h"
#include "ui/canvas.h"
#include "ui/reflect.h"

namespace menuvo::ui {

namespace {

// Which object owns which window, looked up for every message the windows get. Kept in
// memory: a window property costs a round trip to Wine's server at every look-up, and the
// look-ups of one paint of a custom-drawn list add up to a frame. Never destroyed, so that
// windows going away late at exit still find it.
class WindowObjects {
 public:
  void Add(HWND hwnd, WindowedControl* control) {
    std::lock_guard<std::mutex> hold(lock_);
    objects_[hwnd] = control;
  }
  // Erases only when the entry still names this control, so a handle already reused by another
  // control keeps its entry.
  void Remove(HWND hwnd, const WindowedControl* control) {
    std::lock_guard<std::mutex> hold(lock_);
    const auto found = objects_.find(hwnd);
    if (found != objects_.end() && found->second == control) objects_.erase(found);
  }
  WindowedControl* Find(HWND hwnd) const {
    std::lock_guard<std::mutex> hold(lock_);
    const auto found = objects_.find(hwnd);
    return found == objects_.end() ? nullptr : found->second;
  }

 private:
  mutable std::mutex lock_;
  std::unordered_map<HWND, WindowedControl*> objects_;
};

WindowObjects& Objects() {
  static auto* objects = new WindowObjects;
  return *objects;
}

// Only client-area button and move messages; these are the ones RouteMouse handles.
bool IsMouseMessage(UINT msg) {
  switch (msg) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MBUTTONDBLCLK:
      return true;
  }
  return false;
}

}  // namespace

WindowedControl::WindowedControl(Component* owner) : Control(owner) {}

WindowedControl::~WindowedControl() {
  DestroyHandle();
  for (Control* child : children_) child->parent_ = nullptr;
  children_.clear();
  hover_ = capture_ = nullptr;
}

WindowedControl* WindowedControl::FromHandle(HWND hwnd) {
  if (!hwnd) return nullptr;
  return Objects().Find(hwnd);
}

void WindowedControl::FillCreateParams(CreateParams& params) {
  params.className = L"MenuvoControl";
  params.style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
}

// Makes the window on first use; the result is still null when creation fails or a child has no
// parent window.
HWND WindowedControl::Handle() {
  if (!hwnd_) CreateHandle();
  return hwnd_;
}

// The bounds are filled in before FillCreateParams, so an override can change them. Asking the
// parent for its Handle() makes the parent's window first.
void WindowedControl::CreateHandle() {
  CreateParams params;
  params.bounds = BoundsRect();
  FillCreateParams(params);
  HWND parentWindow = params.parent;
  if (Parent()) parentWindow = Parent()->Handle();
  if ((params.style & WS_CHILD) && !parentWindow) return;
  if (Visible() && (params.style & WS_CHILD)) params.style |= WS_VISIBLE;
  if (!Enabled()) params.style |= WS_DISABLED;
  HINSTANCE instance = ::GetModuleHandleW(nullptr);
  const wchar_t* className = params.systemClass;
  if (!className) {
    // Each class name is registered once per process; a class already registered elsewhere under
    // the same name is accepted.
    static std::set<std::wstring> registered;
    if (!registered.count(params.className)) {
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof(wc);
      wc.style = params.classStyle;
      wc.lpfnWndProc = &WindowedControl::ClassProc;
      wc.hInstance = instance;
      wc.hCursor = params.cursor ? params.cursor : ::LoadCursorW(nullptr, IDC_ARROW);
      wc.lpszClassName = params.className.c_str();
      if (!::RegisterClassExW(&wc) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        Trace(L"RegisterClass Failed:", params.className);
        return;
      }
      registered.insert(params.className);
    }
    className = params.className.c_str();
  }
  // Only windows of the class registered here are painted by this code; system controls paint
  // themselves.
  ownerPainted_ = params.systemClass == nullptr;
  const RECT& b = params.bounds;
  // Only the registered class gets the object pointer: ClassProc attaches at WM_NCCREATE, so
  // messages sent during creation already reach the object. A system-class window is attached only
  // after it exists, so the object misses those messages.
  HWND made = ::CreateWindowExW(params.exStyle, className, params.caption.c_str(), params.style,
                                b.left, b.top, RectWidth(b), RectHeight(b), parentWindow,
                                nullptr, instance, ownerPainted_ ? this : nullptr);
  if (!made) {
    Trace(L"CreateWindowEx Failed:", ::GetLastError(), L" ", className);
    return;
  }
  if (!ownerPainted_) {
    Attach(made);
    // Our procedure in front of the system's, found by the window: the common controls'
    // subclassing looks its chain up in a window property at every message, a round trip to
    // Wine's server each time.
    systemProc_ = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(
        made, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowedControl::SubclassProc)));
    ::SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(GetFont().Handle()), FALSE);
  }
  // After the window exists: the HandleCreated hook, then the child windows, then docking of
  // aligned children into the new client area.
  HandleCreated();
  CreateChildHandles();
  RealignControls();
}

void WindowedControl::CreateChildHandles() {
  // Iterates a copy, so the list may change while the children make their windows.
  for (Control* child : std::vector<Control*>(children_))
    if (child->IsWindowed()) static_cast<WindowedControl*>(child)->Handle();
}

void WindowedControl::DestroyHandle() {
  if (hwnd_) ::DestroyWindow(hwnd_);
  // WM_NCDESTROY detaches; a window destroyed from outside is already detached.
  if (hwnd_) Detach();
}

void WindowedControl::Attach(HWND hwnd) {
  hwnd_ = hwnd;
  Objects().Add(hwnd, this);
}

void WindowedControl::Detach() {
  if (!hwnd_) return;
  // Another procedure put in front of ours later stays; ours then forwards to the class's.
  if (systemProc_ && reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hwnd_, GWLP_WNDPROC)) ==
                         &WindowedControl::SubclassProc)
    ::SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(systemProc_));
  systemProc_ = nullptr;
  Objects().Remove(hwnd_, this);
  hwnd_ = nullptr;
  hover_ = capture_ = nullptr;
  trackingLeave_ = false;
}

// Detach runs after WM_NCDESTROY has been handled, so the object still sees the last message of
// its window.
LRESULT CALLBACK WindowedControl::ClassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    if (auto* self = static_cast<WindowedControl*>(create->lpCreateParams)) self->Attach(hwnd);
  }
  WindowedControl* self = FromHandle(hwnd);
  if (!self) return ::DefWindowProcW(hwnd, msg, wParam, lParam);
  LRESULT result = self->SafeWndProc(msg, wParam, lParam);
  if (msg == WM_NCDESTROY) self->Detach();
  return result;
}

// A window that still carries this procedure but is no longer mapped to an object is handed to its
// class's own procedure.
LRESULT CALLBACK WindowedControl::SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  WindowedControl* self = FromHandle(hwnd);
  if (!self) {
    const auto classProc = reinterpret_cast<WNDPROC>(::GetClassLongPtrW(hwnd, GCLP_WNDPROC));
    return classProc ? ::CallWindowProcW(classProc, hwnd, msg, wParam, lParam)
                     : ::DefWindowProcW(hwnd, msg, wParam, lParam);
  }
  LRESULT result = self->SafeWndProc(msg, wParam, lParam);
  if (msg == WM_NCDESTROY) self->Detach();
  return result;
}

// OnMessage may take a message first and supply its result. An exception is traced and the message
// then gets default handling, except a reflected message, which answers 0.
LRESULT WindowedControl::SafeWndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  try {
    LRESULT result = 0;
    if (OnMessage && OnMessage(msg, wParam, lParam, result)) return result;
    return WndProc(msg, wParam, lParam);
  } catch (const std::exception& e) {
    Trace(L"WndProc Error:", msg, L" ", std::wstring(e.what(), e.what() + strlen(e.what())));
  } catch (...) {
    Trace(L"WndProc Error:", msg);
  }
  return msg >= kReflectBase && msg < kReflectBase + 0x400 ? 0 : DefaultProc(msg, wParam, lParam);
}

LRESULT WindowedControl::DefaultProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!hwnd_) return 0;
  // A reflected message left unhandled goes to the parent's default procedure as the original
  // message, so kReflectBase + WM_NOTIFY becomes WM_NOTIFY.
  if (msg >= kReflectBase && msg < kReflectBase + 0x400) {
    HWND parent = ::GetParent(hwnd_);
    return parent ? ::DefWindowProcW(parent, msg - kReflectBase, wParam, lParam) : 0;
  }
  if (systemProc_) return ::CallWindowProcW(systemProc_, hwnd_, msg, wParam, lParam);
  return ::DefWindowProcW(hwnd_, msg, wParam, lParam);
}

LRESULT WindowedControl::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (IsMouseMessage(msg)) {
    RouteMouse(msg, wParam, lParam);
    // Owner-painted windows consume mouse messages; a system control also gets them, so it keeps
    // its own behaviour.
    return ownerPainted_ ? 0 : DefaultProc(msg, wParam, lParam);
  }
  switch (msg) {
    case WM_PAINT:
      if (ownerPainted_) {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(hwnd_, &ps);
        PaintAll(dc, ps.rcPaint);
        ::EndPaint(hwnd_, &ps);
        return 0;
      }
      break;
    case WM_PRINTCLIENT:
      if (ownerPainted_) {
        PaintAll(reinterpret_cast<HDC>(wParam), ClientRect());
        return 0;
      }
      break;
    case WM_ERASEBKGND:
      if (ownerPainted_) return 1;
      break;
    case WM_MOUSELEAVE: {
      trackingLeave_ = false;
      POINT cursor;
      ::GetCursorPos(&cursor);
      ::ScreenToClient(hwnd_, &cursor);
      RECT client;
      ::GetClientRect(hwnd_, &client);
      // If the window has the capture and the cursor is still inside, the leave is not taken as
      // real: tracking is asked for again and the hover stays.
      if (::GetCapture() == hwnd_ && ::PtInRect(&client, cursor)) {
        TrackLeave();
        return 0;
      }
      SetHover(nullptr);
      return ownerPainted_ ? 0 : DefaultProc(msg, wParam, lParam);
    }
    case WM_CAPTURECHANGED:
      // lParam names the window gaining the capture; if that is another window, the captured child
      // and any pending click are forgotten.
      if (reinterpret_cast<HWND>(lParam) != hwnd_) {
        capture_ = nullptr;
        leftClickPending_ = false;
      }
      break;
    case WM_CONTEXTMENU:
      if (reinterpret_cast<HWND>(wParam) == hwnd_ && (GetPopupMenu() || OnContextPopup)) {
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // An lParam of -1 comes from the keyboard and carries no point, so the menu opens at the
        // client origin.
        if (lParam == -1) p = ClientToScreen(POINT{0, 0});
        ContextPopup(ScreenToClient(p));
        return 0;
      }
      // Owner-painted windows stop the message here, so default processing does not pass it on to
      // the parent.
      if (ownerPainted_) return 0;
      break;
    case WM_SIZE:
    case WM_MOVE: {
      RECT r;
      ::GetWindowRect(hwnd_, &r);
      // The window rect is mapped into the parent's client coordinates for a child window, the
      // same mapping BoundsChanged uses.
      if (HWND parent = ::GetParent(hwnd_); parent && (::GetWindowLongW(hwnd_, GWL_STYLE) & WS_CHILD))
        ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
      if (!(r == BoundsRect())) {
        RECT old = BoundsRect();
        // The base Control::SetBounds stores the rect the window now has, so moves made by the
        // system or the user show up in the bounds.
        Control::SetBounds(r.left, r.top, RectWidth(r), RectHeight(r));
        (void)old;
      }
      if (msg == WM_SIZE) RealignControls();
      break;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_CHAR:
      HandleKey(msg, wParam);
      // A key handler that set the key or character to 0 swallows the message.
      if (wParam == 0) return 0;
      break;
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSCROLLBAR:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_DRAWITEM:
    case WM_MEASUREITEM: {
      // A parent receives these messages about its child controls; the child that ReflectTarget
      // picks gets them as kReflectBase + msg, and its return value is the answer.
      HWND child = ReflectTarget(msg, wParam, lParam);
      if (child && child != hwnd_)
        if (WindowedControl* target = FromHandle(child))
          return target->SafeWndProc(kReflectBase + msg, wParam, lParam);
      break;
    }
  }
  return DefaultProc(msg, wParam, lParam);
}

// Handlers take the key or character by reference; whatever they leave is written back into wParam
// for the rest of WndProc.
void WindowedControl::HandleKey(UINT msg, WPARAM& wParam) {
  if (msg == WM_CHAR) {
    if (!OnKeyPress) return;
    wchar_t ch = static_cast<wchar_t>(wParam);
    OnKeyPress(*this, ch);
    wParam = ch;
    return;
  }
  auto& handler = (msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN) ? OnKeyDown : OnKeyUp;
  if (!handler) return;
  WORD key = static_cast<WORD>(wParam);
  handler(*this, key, ShiftFromKeyboard());
  wParam = key;
}

// ---- painting ----

void WindowedControl::PaintWindow(Canvas& canvas) {
  if (GetColor() != kColorNone) canvas.FillRect(ClientRect(), GetColor());
}

// Draws into a back buffer the size of the client area, which is remade only when that size
// changes. Only area is then copied to dc, in one BitBlt.
void WindowedControl::PaintAll(HDC dc, const RECT& area) {
  RECT client = ClientRect();
  if (client.right <= 0 || client.bottom <= 0) return;
  if (backBuffer_.Width() != client.right || backBuffer_.Height() != client.bottom)
    backBuffer_ = Bitmap32(client.right, client.bottom);
  HDC mem = backBuffer_.Dc();
  if (!mem) return;
  {
    Canvas canvas(mem);
    canvas.IntersectClip(area);
    PaintWindow(canvas);
  }
  for (Control* child : std::vector<Control*>(children_)) {
    // Windowless, visible children still in the list whose bounds meet area are painted in list
    // order, so later children paint over earlier ones; each paints with its own top-left corner
    // as the origin.
    if (child->IsWindowed() || !child->Visible() || !HasChild(child)) continue;
    RECT overlap;
    if (!::IntersectRect(&overlap, &child->BoundsRect(), &area)) continue;
    Canvas canvas(mem);
    canvas.IntersectClip(overlap);
    canvas.OffsetOrigin(child->Left(), child->Top());
    // A child's exception is traced, and the remaining children still paint.
    try {
      child->Paint(canvas);
    } catch (...) {
      Trace(L"Paint Error:", child->Name());
    }
  }
  ::BitBlt(dc, area.left, area.top, RectWidth(area), RectHeight(area), mem, area.left, area.top,
           SRCCOPY);
}

Bitmap32 WindowedControl::RenderToBitmap() {
  RECT client = ClientRect();
  Bitmap32 out(client.right, client.bottom);
  if (!out.Empty()) PaintAll(out.Dc(), client);
  ::GdiFlush();
  return out;
}

RECT WindowedControl::ClientRect() const {
  RECT r{0, 0, Width(), Height()};
  if (hwnd_) ::GetClientRect(hwnd_, &r);
  return r;
}

void WindowedControl::Invalidate() {
  if (hwnd_) ::InvalidateRect(hwnd_, nullptr, FALSE);
}

void WindowedControl::InvalidateRect(const RECT& rect) {
  // A windowless child's change while this window or one it sits in is hidden needs no
  // paint: showing the window paints all of it. Under Wine each invalidation is a round
  // trip to the server, and a show's reset changes many children of the hidden menu.
  if (hwnd_ && ::IsWindowVisible(hwnd_)) ::InvalidateRect(hwnd_, &rect, FALSE);
}

// ---- children ----

void WindowedControl::AddChild(Control* child) {
  // A child added to a window that already exists gets its own window at once; otherwise
  // CreateChildHandles makes it later.
  children_.push_back(child);
  if (hwnd_ && child->IsWindowed()) static_cast<WindowedControl*>(child)->Handle();
}

// Forgets the child as hover or capture target and gives up the mouse capture taken for it.
void WindowedControl::RemoveChild(Control* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
  if (hover_ == child) hover_ = nullptr;
  if (capture_ == child) {
    capture_ = nullptr;
    leftClickPending_ = false;
    if (hwnd_ && ::GetCapture() == hwnd_) ::ReleaseCapture();
  }
}

bool WindowedControl::HasChild(const Control* child) const {
  return std::find(children_.begin(), children_.end(), child) != children_.end();
}

// The list order is both paint order and hit-test order: front puts the child last, where it
// paints on top and is found first.
void WindowedControl::ChildZOrder(Control* child, bool front) {
  if (!HasChild(child)) return;
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
  if (front)
    children_.push_back(child);
  else
    children_.insert(children_.begin(), child);
  if (child->IsWindowed()) {
    if (HWND h = static_cast<WindowedControl*>(child)->HandleIfCreated())
      ::SetWindowPos(h, front ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  } else {
    child->Invalidate();
  }
}

Control* WindowedControl::WindowlessAt(POINT p, bool allowDisabled) const {
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    Control* c = *it;
    if (c->IsWindowed() || !c->Visible() || (!allowDisabled && !c->Enabled())) continue;
    if (!::PtInRect(&c->BoundsRect(), p)) continue;
    // HitTest gets coordinates relative to the child: a child at left 10, top 5 tested at (15, 8)
    // gets (5, 3).
    if (c->HitTest(p.x - c->Left(), p.y - c->Top())) return c;
  }
  return nullptr;
}

// Gives each visible aligned child, in list order, a strip of what is left of the client area.
// With a 200 by 100 client, a Top child 20 high gets (0,0)-(200,20), a Left child 50 wide then
// gets (0,20)-(50,100), and a Client child gets the rest, (50,20)-(200,100).
void WindowedControl::RealignControls() {
  RECT rest = ClientRect();
  for (Control* c : children_) {
    if (!c->Visible()) continue;
    RECT r = c->BoundsRect();
    switch (c->GetAlign()) {
      case Align::Top:
        r = MakeRect(rest.left, rest.top, RectWidth(rest), c->Height());
        rest.top += c->Height();
        break;
      case Align::Bottom:
        r = MakeRect(rest.left, rest.bottom - c->Height(), RectWidth(rest), c->Height());
        rest.bottom -= c->Height();
        break;
      case Align::Left:
        r = MakeRect(rest.left, rest.top, c->Width(), RectHeight(rest));
        rest.left += c->Width();
        break;
      case Align::Right:
        r = MakeRect(rest.right - c->Width(), rest.top, c->Width(), RectHeight(rest));
        rest.right -= c->Width();
        break;
      case Align::Client:
        r = rest;
        break;
      default:
        continue;
    }
    if (!(r == c->BoundsRect())) {
      Align keep = c->align_;
      c->align_ = Align::None;  // no recursion while placing
      c->SetBounds(r.left, r.top, RectWidth(r), RectHeight(r));
      c->align_ = keep;
    }
  }
}

// ---- state changes ----

void WindowedControl::BoundsChanged(const RECT& oldBounds) {
  // Moves the window only when it differs from the bounds, so bounds taken over from WM_SIZE or
  // WM_MOVE cause no further move.
  if (hwnd_) {
    const RECT& b = BoundsRect();
    RECT now;
    ::GetWindowRect(hwnd_, &now);
    if (HWND parent = ::GetParent(hwnd_); parent && (::GetWindowLongW(hwnd_, GWL_STYLE) & WS_CHILD))
      ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&now), 2);
    if (!(now == b))
      ::SetWindowPos(hwnd_, nullptr, b.left, b.top, RectWidth(b), RectHeight(b),
                     SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (Parent() && GetAlign() != Align::None && GetAlign() != Align::Custom)
    Parent()->RealignControls();
  // Own children are docked again, and OnResize fires, only when the size changed, not on a plain
  // move.
  if (RectWidth(oldBounds) != Width() || RectHeight(oldBounds) != Height()) {
    RealignControls();
    if (OnResize) OnResize(*this);
  }
}

// While this call runs, VisibleChanged sees deferErase_ and shows or hides the window with
// SWP_DEFERERASE instead of ShowWindow.
void WindowedControl::SetVisibleDeferringErase(bool visible) {
  deferErase_ = true;
  SetVisible(visible);
  deferErase_ = false;
}

void WindowedControl::VisibleChanged() {
  if (hwnd_ && deferErase_) {
    // The keyboard goes to the parent, as a hide by ShowWindow would send it.
    HWND focus = ::GetFocus();
    if (!Visible() && focus && (focus == hwnd_ || ::IsChild(hwnd_, focus))) ::SetFocus(::GetParent(hwnd_));
    ::SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_DEFERERASE |
                       (Visible() ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
  } else if (hwnd_) {
    ::ShowWindow(hwnd_, Visible() ? SW_SHOWNA : SW_HIDE);
  }
  // Aligned controls take space only while visible, so the parent docks its children again.
  if (Parent() && GetAlign() != Align::None && GetAlign() != Align::Custom)
    Parent()->RealignControls();
}

void WindowedControl::EnabledChanged() {
  if (hwnd_) ::EnableWindow(hwnd_, Enabled());
  Invalidate();
}

// System controls get the font with a redraw; every child is told through ParentFontChanged.
void WindowedControl::FontChanged() {
  if (hwnd_ && !ownerPainted_)
    ::SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(GetFont().Handle()), TRUE);
  for (Control* child : children_) child->ParentFontChanged(GetFont());
  Invalidate();
}

// Without a window, one is made only if the new parent already has one. With a window, it moves
// under the new parent's window, or is destroyed when there is no parent window to hold it.
void WindowedControl::ParentChanged() {
  if (!hwnd_) {
    if (Parent() && Parent()->HandleAllocated()) Handle();
    return;
  }
  if (Parent() && Parent()->Handle())
    ::SetParent(hwnd_, Parent()->Handle());
  else
    DestroyHandle();
}

void WindowedControl::SetFocus() {
  if (Handle()) ::SetFocus(hwnd_);
}

bool WindowedControl::Focused() const { return hwnd_ && ::GetFocus() == hwnd_; }

// ---- mouse routing ----

void WindowedControl::TrackLeave() {
  // One leave request at a time: trackingLeave_ stays set until WM_MOUSELEAVE, PointerGone or
  // Detach clears it.
  if (trackingLeave_ || !hwnd_) return;
  TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, hwnd_, 0};
  trackingLeave_ = ::TrackMouseEvent(&track) != FALSE;
}

void WindowedControl::UpdateHover(POINT p) {
  RECT client = ClientRect();
  if (!::PtInRect(&client, p)) {
    SetHover(nullptr);
    return;
  }
  // Disabled children still count for hover, although clicks skip them.
  Control* under = WindowlessAt(p, true);
  SetHover(under ? under : this);
}

void WindowedControl::PointerGone() {
  SetHover(nullptr);
  trackingLeave_ = false;  // the next move asks for the leave afresh
}

// The old target gets MouseLeave before the new one gets MouseEnter. A target no longer in the
// list gets neither call, and MouseEnter is skipped if MouseLeave has already moved the hover
// elsewhere.
void WindowedControl::SetHover(Control* control) {
  if (control == hover_) return;
  Control* old = hover_;
  hover_ = control;
  if (old && (old == this || HasChild(old))) old->MouseLeave();
  if (control && hover_ == control && (control == this || HasChild(control))) control->MouseEnter();
}

void WindowedControl::RouteMouse(UINT msg, WPARAM wParam, LPARAM lParam) {
  POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ShiftState shift = ShiftFromMouseWParam(wParam);
  // alive tells whether a target is still this window or one of its children, since a handler may
  // remove it; local makes coordinates relative to a windowless target.
  auto alive = [this](Control* c) { return c == this || HasChild(c); };
  auto local = [&p](Control* c) { return POINT{p.x - (c->IsWindowed() ? 0 : c->Left()),
                                               p.y - (c->IsWindowed() ? 0 : c->Top())}; };
  auto underMouse = [&]() -> Control* {
    Control* c = WindowlessAt(p, false);
    return c ? c : this;
  };

  if (msg == WM_MOUSEMOVE) {
    TrackLeave();
    UpdateHover(p);
    // A captured child gets every move, even moves outside its bounds.
    Control* target = capture_ ? capture_ : underMouse();
    if (alive(target)) {
      POINT l = local(target);
      target->MouseMove(shift, l.x, l.y);
    }
    return;
  }

  MouseButton button = MouseButton::Left;
  if (msg == WM_RBUTTONDOWN || msg == WM_RBUTTONUP || msg == WM_RBUTTONDBLCLK) button = MouseButton::Right;
  if (msg == WM_MBUTTONDOWN || msg == WM_MBUTTONUP || msg == WM_MBUTTONDBLCLK) button = MouseButton::Middle;
  bool isDouble = msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK;
  bool isDown = isDouble || msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN;

  if (isDown) {
    Control* target = capture_ ? capture_ : underMouse();
    // Only owner-painted windows take the capture; a system control handles its own.
    if (ownerPainted_) {
      capture_ = target;
      ::SetCapture(hwnd_);
    }
    // A single left press arms the click and a double-click disarms it, so the release after a
    // double-click fires no Click.
    if (button == MouseButton::Left) leftClickPending_ = !isDouble;
    POINT l = local(target);
    if (isDouble && button == MouseButton::Left) {
      target->DblClick();
      if (!alive(target)) return;
    }
    target->MouseDown(button, shift | (isDouble ? kDouble : 0), l.x, l.y);
    return;
  }

  Control* target = capture_ ? capture_ : underMouse();
  POINT l = local(target);
  if (button == MouseButton::Left && leftClickPending_) {
    leftClickPending_ = false;
    // Click fires only when the release is inside the target: for a target 80 wide, a release at
    // local x 85 fires none.
    if (l.x >= 0 && l.y >= 0 && l.x < target->Width() && l.y < target->Height()) target->Click();
  }
  if (!alive(target)) return;
  target->MouseUp(button, shift, l.x, l.y);
  // Only a capture we took is ours to release: a system control (a button) holds its own
  // until it has handled the release, and loses its pressed state when it goes early.
  if ((wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == 0 && ownerPainted_) {
    // The wParam of a release holds the buttons still down, so the capture ends only when the last
    // button is up.
    capture_ = nullptr;
    if (hwnd_ && ::GetCapture() == hwnd_) ::ReleaseCapture();
  }
  // A right release opens the target's context popup, but only in owner-painted windows.
  if (button == MouseButton::Right && ownerPainted_ && alive(target)) target->ContextPopup(l);
}

}  // namespace menuvo::ui
