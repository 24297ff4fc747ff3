/*
 * Holds the handlers for the two served endpoints. AnswerSearchHook checks the endpoint name and
 * writes "yes" through WriteHandlerReply, while OnIndexHookMessage only posts the indexer's exit
 * message.
 */
#include "common/protocol/hook_handlers.h"

#include <cwchar>

#include "common/protocol/messages.h"
#include "common/protocol/names.h"
#include "common/text/text.h"
#include "common/win/trace.h"

namespace menuvo::protocol {

bool WriteHandlerReply(wchar_t* reply, int* replyBytes, std::wstring_view text) {
  const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  // For example "yes" needs 8 bytes; at most 2047 characters fit within the 4096-byte limit.
  if (!reply || !replyBytes || bytes > 4096) return false;
  text.copy(reply, text.size());
  reply[text.size()] = L'\0';
  *replyBytes = int(bytes);
  return true;
}

bool AnswerSearchHook(const wchar_t* endpoint, wchar_t* reply, int* replyBytes) {
  Trace(L"Received NTFSEND");
  if (!endpoint) return false;
  // The name is read for at most 64 units, so an unterminated argument is never scanned beyond
  // them.
  const std::wstring_view name(endpoint, wcsnlen(endpoint, 64));
  if (!text::EqualsNoCase(name, kSearchHookWin)) return false;
  return WriteHandlerReply(reply, replyBytes, kReplyYes);
}

void OnIndexHookMessage(HWND indexerMainWindow) {
  Trace(L"Received Exit");
  PostMessageW(indexerMainWindow, kMsgIndexerExit, 0, 0);
}

}  // namespace menuvo::protocol
