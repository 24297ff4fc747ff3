#include "ui/hint_bubble.h"

#include <commctrl.h>

namespace menuvo::ui {

namespace {

constexpr int kBelowPointer = 20;  // under the cursor, never over the row it points at

TTTOOLINFOW Tool(HWND owner) {
  TTTOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
  tool.hwnd = owner;
  tool.uId = 1;
  return tool;
}

}  // namespace

HintBubble::~HintBubble() {
  if (tip_ && ::IsWindow(tip_)) ::DestroyWindow(tip_);
}

bool HintBubble::Ensure(HWND owner) {
  if (tip_ && ::IsWindow(tip_) && owner == owner_) return true;
  if (tip_ && ::IsWindow(tip_)) ::DestroyWindow(tip_);
  // Owned by no window: an owner would move it along at each of its own z-order changes;
  // the bubble is topmost and comes to the top whenever it appears.
  tip_ = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                           WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0, 0, 0, nullptr, nullptr,
                           ::GetModuleHandleW(nullptr), nullptr);
  owner_ = owner;
  if (!tip_) return false;
  TTTOOLINFOW tool = Tool(owner);
  tool.lpszText = const_cast<wchar_t*>(L"");
  ::SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  ::SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, 600);
  return true;
}

void HintBubble::Show(HWND owner, const std::wstring& text, POINT screen) {
  if (text.empty()) {
    Hide();
    return;
  }
  if (!owner || !Ensure(owner)) return;
  text_ = text;
  TTTOOLINFOW tool = Tool(owner_);
  tool.lpszText = text_.data();
  ::SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  ::SendMessageW(tip_, TTM_TRACKPOSITION, 0, MAKELPARAM(screen.x, screen.y + kBelowPointer));
  ::SendMessageW(tip_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
}

void HintBubble::Hide() {
  text_.clear();
  if (!tip_ || !::IsWindow(tip_)) return;
  TTTOOLINFOW tool = Tool(owner_);
  ::SendMessageW(tip_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
}

bool HintBubble::Visible() const { return tip_ && ::IsWindow(tip_) && ::IsWindowVisible(tip_); }

}  // namespace menuvo::ui
