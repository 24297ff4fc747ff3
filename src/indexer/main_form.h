#pragma once
// TMainForm: the search-index program's main window. It is never shown; it starts the index
// thread when created, runs the handshake when the thread has ended (createfilesystemDone)
// and ends the program on message 0x8136.
#include "indexer_context.h"

namespace menuvo::indexer {

inline constexpr wchar_t kMainFormClass[] = L"TMainForm";

// Creates the hidden window (client area 235 x 129); it starts the index thread at once.
HWND CreateMainForm(IndexerContext& context, HINSTANCE instance);

// The handshake after the build: serve "Index_Hook_Win", send "NTFSEND", exit unless the
// start menu program answered "yes"; exit at once when the index is not ready.
void CreateFileSystemDone(IndexerContext& context);

}  // namespace menuvo::indexer
