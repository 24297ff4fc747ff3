/*
 * A hidden window drives the indexer's whole lifetime. WM_CREATE starts the index thread. The
 * thread's done message joins it and runs CreateFileSystemDone, which either posts the exit
 * message or serves the hook, sends NTFSEND and arms a 30 s exit timer. The exit message destroys
 * the window; WM_DESTROY stops serving, uninitialises the index and posts the quit that ends
 * wWinMain's loop. The context pointer travels in through lpCreateParams and is kept in
 * GWLP_USERDATA.
 */
#include "main_form.h"

#include "common/protocol/hook_handlers.h"
#include "common/protocol/messages.h"
#include "common/protocol/names.h"
#include "common/text/text.h"
#include "common/win/trace.h"
#include "index_thread.h"

namespace menuvo::indexer {
namespace {

// Pellum handlers carry no user data: the one main window of the process is kept here.
std::atomic<HWND> g_exitTarget{nullptr};

// After its "yes" the start menu program opens the index and sends "Exit" within moments.
// If it dies in between, the wait must still end: this process holds the single-instance
// mutex, and every later build would be refused while it lives.
constexpr UINT_PTR kExitWaitTimer = 1;
// 30000 ms, that is 30 seconds, after a "yes" before the program ends itself.
constexpr UINT kExitWaitMs = 30000;

void WINAPI OnIndexHook(const wchar_t*, const wchar_t*, int, wchar_t*, int*) {
  protocol::OnIndexHookMessage(g_exitTarget.load());
}

void DispatchPending() {
  MSG msg;
  // Drains the whole queue while the index thread waits in SendMessageTimeoutW.
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {  // keep it for the main loop
      // Peeking removed the quit; posting it again lets wWinMain's GetMessageW loop still see it
      // and end.
      PostQuitMessage(int(msg.wParam));
      return;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void FormDestroy(IndexerContext& context) {
  Trace(L"FormDestroy");
  try {
    // Serving stops before the index is uninitialised, so the hook cannot be reached while the
    // index is being released.
    context.pellum.StopServing(protocol::kIndexHookWin);
    context.index.UnInitialize();
  } catch (...) {
  }
}

LRESULT CALLBACK WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null for messages that arrive before WM_NCCREATE stores the pointer; only WM_DESTROY checks
  // for null, and the other cases come after WM_NCCREATE.
  auto* context = reinterpret_cast<IndexerContext*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  try {
    switch (message) {
      case WM_NCCREATE: {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, LONG_PTR(create->lpCreateParams));
        // Falls through to DefWindowProcW, which returns TRUE; returning 0 here would abort window
        // creation.
        break;
      }
      case WM_CREATE:
        context->mainWindow = window;
        g_exitTarget = window;
        context->indexReady = false;
        StartIndexThread(*context);
        return 0;
      case kMsgIndexThreadDone:
        // Joining first leaves the thread object unjoinable, so the later join in wWinMain is
        // skipped.
        if (context->indexThread.joinable()) context->indexThread.join();
        CreateFileSystemDone(*context);
        return 0;
      case kMsgDispatchPending:
        DispatchPending();
        return 0;
      case WM_TIMER:
        // Other timer ids go on to DefWindowProcW.
        if (wParam != kExitWaitTimer) break;
        // Killed first so the timeout fires once only.
        KillTimer(window, kExitWaitTimer);
        Trace(L"No Exit after NTFSEND, ending");
        PostMessageW(window, protocol::kMsgIndexerExit, 0, 0);
        return 0;
      case protocol::kMsgIndexerExit:
        Trace(L"Trawlix Exit");
        DestroyWindow(window);
        return 0;
      case WM_DESTROY:
        if (context) FormDestroy(*context);
        PostQuitMessage(0);
        return 0;
    }
  } catch (...) {
  }
  // Also reached when a handler throws, because the catch block falls through to here.
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

HWND CreateMainForm(IndexerContext& context, HINSTANCE instance) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = WndProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  if (!wc.hIcon) wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kMainFormClass;
  // The result is not checked; if registration fails, CreateWindowExW fails and the caller exits.
  RegisterClassExW(&wc);
  RECT bounds{0, 0, 235, 129};
  // Turns the 235 x 129 client area into the outer window size for the style used.
  AdjustWindowRectEx(&bounds, WS_OVERLAPPEDWINDOW, FALSE, 0);
  // &context becomes lpCreateParams, which WM_NCCREATE stores for WndProc.
  return CreateWindowExW(0, kMainFormClass, protocol::kIndexerWindowCaption, WS_OVERLAPPEDWINDOW,
                         CW_USEDEFAULT, CW_USEDEFAULT, bounds.right - bounds.left,
                         bounds.bottom - bounds.top, nullptr, nullptr, instance, &context);
}

void CreateFileSystemDone(IndexerContext& context) {
  // A failed build exits at once, without serving the hook or contacting the start menu program.
  if (!context.indexReady) {
    PostMessageW(context.mainWindow, protocol::kMsgIndexerExit, 0, 0);
    return;
  }
  // Serving begins before NTFSEND is sent, so the hook is already reachable when the start menu
  // program reacts.
  context.pellum.Serve(protocol::kIndexHookWin, OnIndexHook);
  const std::wstring reply = context.pellum.SendText(protocol::kSearchHookWin, protocol::kTextNtfsEnd);
  Trace(L"createfilesystemDone NTFSEND=", reply);
  // Any reply other than "yes", ignoring case (an empty one included), ends the program.
  if (!text::EqualsNoCase(reply, protocol::kReplyYes)) {
    PostMessageW(context.mainWindow, protocol::kMsgIndexerExit, 0, 0);
    return;
  }
  // Without the timer nothing would end the wait, so a failed SetTimer exits at once.
  if (!SetTimer(context.mainWindow, kExitWaitTimer, kExitWaitMs, nullptr))
    PostMessageW(context.mainWindow, protocol::kMsgIndexerExit, 0, 0);
}

}  // namespace menuvo::indexer
