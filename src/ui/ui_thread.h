#pragma once
// The UI thread: its message loop, and the hand-over of work from other threads. Workers
// never touch windows; they post (PostToUi) or send and wait (SendToUi) a function that runs
// on the UI thread. Exceptions thrown by handed-over work are caught and traced there.
#include <windows.h>

#include <exception>
#include <functional>

namespace menuvo::ui {

// Makes the calling thread the UI thread (once, before any hand-over).
void InitUiThread();
bool IsUiThread();
// A hidden message-only window of the UI thread (timers, hand-over).
HWND UtilityWindow();

// Runs fn on the UI thread later. False when there is no UI thread to take it.
bool PostToUi(std::function<void()> fn);
// Runs fn on the UI thread and waits until it ran (directly when called on it). False when
// there is no UI thread.
bool SendToUi(std::function<void()> fn);

// Runs the message loop until QuitMessageLoop; returns its exit code.
int RunMessageLoop();
void QuitMessageLoop(int exitCode = 0);
// Hands pending messages to the windows and returns (long operations call this between steps).
// A quit among them is left for the main loop; false then.
bool ProcessMessages();
// Dispatches one message the way the loop does (key preview of forms included).
void DispatchUiMessage(MSG& msg);

// Where errors of event handlers go (timer handlers, handed-over work). The default traces
// them. A handler must not throw.
void SetErrorHandler(std::function<void(std::exception_ptr)> handler);
void ReportError(std::exception_ptr error);

}  // namespace menuvo::ui
