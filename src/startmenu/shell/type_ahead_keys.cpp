/*
 * Runs TypeAheadQueue inside a low-level keyboard hook on a thread of its own. The constructor
 * starts that thread and waits for it to make its message queue and install the hook. MenuOpening
 * and Release post messages to the thread, and a 20 ms thread timer drives Tick, running only
 * while the queue is waiting. Keys the queue lets go are pressed again with SendInput, marked with
 * kReplayMarker so the hook knows them when they come back. The queue and the timer are touched
 * only on the hook thread, because the system calls a low-level hook on the thread that installed
 * it.
 */
#include "startmenu/shell/type_ahead_keys.h"

#include "common/protocol/names.h"
#include "common/win/handles.h"
#include "common/win/trace.h"

namespace menuvo::startmenu {

namespace {

constexpr UINT kMsgOpening = WM_APP + 1;
constexpr UINT kMsgRelease = WM_APP + 2;
constexpr UINT kMsgTick = WM_APP + 3;
constexpr UINT kTickMs = 20;
constexpr UINT kVkPacket = 0xE7;  // a character typed as such (KEYEVENTF_UNICODE)

// The hook has no place for data of its own: the one instance of this thread.
thread_local TypeAheadKeys* hookOwner = nullptr;

uint64_t Now() { return GetTickCount64(); }

// Builds one SendInput event from a held key. A packet key is sent with KEYEVENTF_UNICODE and no
// virtual key, so its scan field goes out as the character. Any other key keeps its virtual key,
// scan code and extended flag, so it arrives as it was typed.
INPUT InputOf(const HeldKey& key) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.dwExtraInfo = TypeAheadQueue::kReplayMarker;
  input.ki.wScan = key.scan;
  input.ki.dwFlags = key.up ? KEYEVENTF_KEYUP : 0;
  if (key.vk == kVkPacket) {
    input.ki.dwFlags |= KEYEVENTF_UNICODE;
  } else {
    input.ki.wVk = key.vk;
    if (key.flags & LLKHF_EXTENDED) input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
  }
  return input;
}

}  // namespace

TypeAheadKeys::TypeAheadKeys() : started_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
  thread_ = std::thread([this] { Run(); });
  // After 2000 ms the constructor goes on anyway; until threadId_ is set, MenuOpening and Release
  // post nothing.
  if (started_) WaitForSingleObject(started_.Get(), 2000);  // its queue exists before any post
}

TypeAheadKeys::~TypeAheadKeys() {
  // WM_QUIT ends the message loop in Run, which lets go of anything still held before it unhooks.
  if (threadId_) PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
  if (thread_.joinable()) thread_.join();
}

void TypeAheadKeys::MenuOpening() {
  if (threadId_) PostThreadMessageW(threadId_, kMsgOpening, 0, 0);
}

void TypeAheadKeys::Release() {
  if (threadId_) PostThreadMessageW(threadId_, kMsgRelease, 0, 0);
}

void TypeAheadKeys::Run() {
  try {
    MSG msg;
    PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);  // makes the queue
    // threadId_ is set only after the queue exists, so posts from other threads are not lost.
    threadId_ = GetCurrentThreadId();
    hookOwner = this;
    // The program's module and thread 0 make a global hook, which is then called on this thread
    // while it pumps messages.
    HHOOK hook = SetWindowsHookExW(WH_KEYBOARD_LL, &TypeAheadKeys::Hook, GetModuleHandleW(nullptr), 0);
    if (!hook) Trace(L"Type-ahead: no keyboard hook");
    if (started_) SetEvent(started_.Get());
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) OnThreadMessage(msg);
    // Release gives nothing back when the queue is idle or already replaying.
    HandOn(queue_.Release(Now()));
    if (hook) UnhookWindowsHookEx(hook);
    hookOwner = nullptr;
  } catch (...) {
    Trace(L"Type-ahead: the hook thread failed");
  }
}

// Returning 1 eats the key; every other path hands the event on with CallNextHookEx. Exceptions
// are caught here so none crosses the system's callback.
LRESULT CALLBACK TypeAheadKeys::Hook(int code, WPARAM wp, LPARAM lp) {
  if (code == HC_ACTION && hookOwner) {
    try {
      const auto* k = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lp);
      const HeldKey key{uint16_t(k->vkCode), uint16_t(k->scanCode), k->flags,
                        wp == WM_KEYUP || wp == WM_SYSKEYUP};
      TypeAheadQueue& queue = hookOwner->queue_;
      const uint64_t now = Now();
      const bool held = queue.OnKey(key, k->dwExtraInfo, protocol::kSyntheticKeyMarker, now);
      // A deadline that has already passed is handled through the thread's queue at once, rather
      // than at the next timer tick.
      if (queue.Due(now)) PostThreadMessageW(hookOwner->threadId_, kMsgTick, 0, 0);
      hookOwner->KeepTicking();
      if (held) return 1;
    } catch (...) {
    }
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

void TypeAheadKeys::OnThreadMessage(const MSG& msg) {
  const uint64_t now = Now();
  switch (msg.message) {
    case kMsgOpening:
      queue_.MenuOpening(now);
      Trace(L"Type-ahead: the menu is opening at ", int64_t(now));
      break;
    case kMsgRelease: HandOn(queue_.Release(now)); break;
    case kMsgTick:
    // The posted tick and the timer both go to Tick, which lets keys go only once a deadline has
    // passed.
    case WM_TIMER: HandOn(queue_.Tick(now)); break;
  }
  KeepTicking();
}

void TypeAheadKeys::KeepTicking() {
  // The deadlines are watched only while something is held.
  if (queue_.Waiting() && !timer_) timer_ = SetTimer(nullptr, 0, kTickMs, nullptr);
  if (!queue_.Waiting() && timer_) {
    KillTimer(nullptr, timer_);
    timer_ = 0;
  }
}

void TypeAheadKeys::HandOn(const std::vector<HeldKey>& keys) {
  if (keys.empty()) return;
  std::vector<INPUT> inputs;
  inputs.reserve(keys.size());
  for (const HeldKey& key : keys) inputs.push_back(InputOf(key));
  // A single SendInput call keeps the keys in order. Each key comes back through the hook, where
  // its marker counts down inFlight_.
  const UINT sent = SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT));
  Trace(L"Type-ahead: keys handed on:", int(sent), L" at ", int64_t(Now()));
}

}  // namespace menuvo::startmenu
