#pragma once
// What the two endpoints served by this system do with a message, apart from the plumbing
// that registers them. Both run on a messaging thread.
#include <windows.h>

#include <string_view>

namespace menuvo::protocol {

// Copies a reply into a handler's buffer and sets its byte count, terminator included.
// Replies longer than 4096 bytes are refused (nothing written, false).
bool WriteHandlerReply(wchar_t* reply, int* replyBytes, std::wstring_view text);

// "Search_Hook_Win": answers "yes" only when the message was sent to that endpoint (its first
// handler argument equals the name, ignoring case); otherwise answers nothing. True when it
// answered, that is when the caller should start its index reader.
bool AnswerSearchHook(const wchar_t* endpoint, wchar_t* reply, int* replyBytes);

// "Index_Hook_Win": any message means the search-index program is to exit; posts its exit
// message to its main window.
void OnIndexHookMessage(HWND indexerMainWindow);

}  // namespace menuvo::protocol
