#pragma once
// The binary interface of Pellum.dll: three undecorated exports. Texts are null-terminated
// UTF-16; byte counts include the terminator.
#include <windows.h>

namespace menuvo::pellum {

// Reply buffers handed to Func and to handlers are 16384 bytes; replies are at most 4096.
inline constexpr int kReplyBufferBytes = 16384;
inline constexpr int kMaxReplyBytes = 4096;
// Largest message text Func accepts, terminator included.
inline constexpr int kMaxTextBytes = 4096;
// Longest endpoint name, in characters.
inline constexpr int kMaxNameChars = 200;

// Called on a server thread for each message: endpoint the message was sent to, message
// text and its byte count, reply buffer (kReplyBufferBytes) and the reply's byte count
// (0 on entry; a handler that answers sets it to (characters + 1) * 2).
using Handler = void(WINAPI*)(const wchar_t* endpoint, const wchar_t* text, int textBytes,
                              wchar_t* reply, int* replyBytes);

using ServerFn = BOOL(WINAPI*)(const wchar_t* name, Handler handler);
using FuncFn = BOOL(WINAPI*)(const wchar_t* target, const wchar_t* text, int textBytes,
                             wchar_t* reply, int* replySize);
using ClearFn = void(WINAPI*)(const wchar_t* name);

}  // namespace menuvo::pellum
