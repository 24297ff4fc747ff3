#include "ui/edit.h"

#include <commctrl.h>

#include "ui/reflect.h"

namespace menuvo::ui {

Edit::Edit(Component* owner) : WindowedControl(owner) {
  SetBounds(0, 0, 121, 21);
  SetColor(kColorWindow);
  SetTabStop(true);
}

void Edit::FillCreateParams(CreateParams& params) {
  params.systemClass = WC_EDITW;
  params.caption = text_;
  params.style = WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | ES_AUTOHSCROLL | ES_LEFT;
  params.exStyle = borderless_ ? 0 : WS_EX_CLIENTEDGE;
}

std::wstring Edit::Text() const {
  HWND h = HandleIfCreated();
  if (!h) return text_;
  int length = ::GetWindowTextLengthW(h);
  std::wstring text(size_t(length) + 1, L'\0');
  text.resize(size_t(::GetWindowTextW(h, text.data(), length + 1)));
  return text;
}

void Edit::SetText(const std::wstring& text) {
  text_ = text;
  if (HWND h = HandleIfCreated()) {
    ::SetWindowTextW(h, text.c_str());
  } else if (OnChange) {
    OnChange(*this);
  }
}

void Edit::SelectAll() { SetSelection(0, -1); }

void Edit::SetSelection(int start, int end) {
  if (HWND h = HandleIfCreated()) ::SendMessageW(h, EM_SETSEL, WPARAM(start), LPARAM(end));
}

void Edit::ColorChanged() {
  brush_.Reset();
  Invalidate();
}

LRESULT Edit::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case kReflectBase + WM_COMMAND:
      if (HIWORD(wParam) == EN_CHANGE) {
        text_ = Text();
        if (OnChange) OnChange(*this);
      }
      return 0;
    case kReflectBase + WM_CTLCOLOREDIT:
    case kReflectBase + WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      ::SetTextColor(dc, ToColorRef(GetFont().GetColor()));
      ::SetBkColor(dc, ToColorRef(GetColor()));
      if (!brush_) brush_.Reset(::CreateSolidBrush(ToColorRef(GetColor())));
      return reinterpret_cast<LRESULT>(brush_.Get());
    }
  }
  return WindowedControl::WndProc(msg, wParam, lParam);
}

}  // namespace menuvo::ui
