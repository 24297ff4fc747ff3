#include "control_panel_list.h"

#include <algorithm>

#include "common/protocol/copy_data.h"
#include "common/protocol/messages.h"
#include "common/protocol/names.h"
#include "common/win/trace.h"

namespace menuvo::menu {

namespace {

constexpr wchar_t kReceiverClass[] = L"TControlPanelManage";
constexpr UINT_PTR kRetryTimer = 1;
constexpr UINT kRetryMs = 1000;
constexpr DWORD kPollMs = 100;

HWND FindService() {
  return FindWindowW(protocol::kServiceWindowClass, protocol::kServiceWindowCaption);
}

void WaitForService(DWORD waitMs) {
  const ULONGLONG end = GetTickCount64() + waitMs;
  while (!FindService() && GetTickCount64() < end) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, kPollMs, QS_ALLINPUT);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        PostQuitMessage(int(msg.wParam));
        return;
      }
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
}

}  // namespace

ControlPanelList::ControlPanelList(HWND parent, DWORD waitMs) {
  static const ATOM atom = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &ControlPanelList::WndProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kReceiverClass;
    return RegisterClassExW(&wc);
  }();
  (void)atom;
  window_.Reset(CreateWindowExW(0, kReceiverClass, L"", parent ? WS_CHILD : WS_POPUP, 0, 0, 0,
                                0, parent, nullptr, GetModuleHandleW(nullptr), this));
  if (!window_) return;
  WaitForService(waitMs);
  if (!Request()) Trace(L"Service window not there yet; the Control Panel list is asked for later");
}

ControlPanelList::~ControlPanelList() {
  if (window_) SetWindowLongPtrW(window_.Get(), GWLP_USERDATA, 0);
}

bool ControlPanelList::Request() {
  if (!window_) return false;
  if (HWND service = FindService()) {
    PostMessageW(service, protocol::kMsgSendControlPanelList, 0, LPARAM(window_.Get()));
    incoming_.clear();  // the answer to this request replaces whatever came before it
    receiving_ = true;
    if (pending_) KillTimer(window_.Get(), kRetryTimer);
    pending_ = false;
    return true;
  }
  if (!pending_) SetTimer(window_.Get(), kRetryTimer, kRetryMs, nullptr);
  pending_ = true;
  return false;
}

bool ControlPanelList::OnCopyData(const COPYDATASTRUCT* data) {
  if (auto item = protocol::ReadControlPanelRecord(data)) {
    receiving_ = true;
    if (incoming_.size() >= kMaxEntries) return false;
    ControlPanelEntry entry;
    entry.name = std::move(item->name);
    if (item->icon) entry.icon.Reset(CopyIcon(item->icon));
    incoming_.push_back(std::move(entry));
    return true;
  }
  if (protocol::IsControlPanelDone(data)) {
    if (!receiving_) return false;  // a second notice without a new list in between
    // Ordinal order of the names, as the service's 260-character fields compare.
    std::sort(incoming_.begin(), incoming_.end(),
              [](const ControlPanelEntry& a, const ControlPanelEntry& b) { return a.name < b.name; });
    entries_ = std::move(incoming_);
    incoming_.clear();
    receiving_ = false;
    complete_ = true;
    if (entries_.empty() && emptyAnswers_ < kEmptyAnswerRetries) {
      ++emptyAnswers_;
      Trace(L"The Control Panel list came empty; asked for again");
      if (!pending_) SetTimer(window_.Get(), kRetryTimer, kRetryMs, nullptr);
      pending_ = true;
    }
    return true;
  }
  return false;
}

LRESULT CALLBACK ControlPanelList::WndProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lp);
    SetWindowLongPtrW(window, GWLP_USERDATA, LONG_PTR(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<ControlPanelList*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self) {
    try {
      if (msg == WM_COPYDATA)
        return self->OnCopyData(reinterpret_cast<const COPYDATASTRUCT*>(lp)) ? 1 : 0;
      if (msg == WM_TIMER && wp == kRetryTimer) {
        self->Request();
        return 0;
      }
    } catch (...) {
      Trace(L"TControlPanelManage: error in message ", msg);
      return 0;
    }
  }
  return DefWindowProcW(window, msg, wp, lp);
}

}  // namespace menuvo::menu
