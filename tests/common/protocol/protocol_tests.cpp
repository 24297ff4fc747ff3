// Texts, records and the two endpoint handlers of the inter-program protocol.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/messaging/pellum_client.h"
#include "common/protocol/copy_data.h"
#include "common/protocol/hook_handlers.h"
#include "common/protocol/messages.h"
#include "common/protocol/names.h"
#include "common/protocol/texts.h"
#include "common/win/files.h"

namespace menuvo::protocol {
namespace {

// WithSession joins a command text and a session number with a comma. ParseSession accepts only
// canonical unsigned decimal: no sign, space, leading zero, hex or non-ASCII digit, and nothing
// above 4294967295. For example, 4294967296 is one past the largest 32-bit value and is refused.
TEST(Texts, SessionNumbersArePlainDecimal) {
  EXPECT_EQ(WithSession(kTextStartSession, 0), L"Start,0");
  EXPECT_EQ(WithSession(kTextKillSession, 12), L"Kill,12");
  EXPECT_EQ(WithSession(kTextRestartMenuvo, 4294967295u), L"RestartMenuvo,4294967295");
  struct Case {
    const wchar_t* text;
    bool ok;
    uint32_t value;
  };
  const Case cases[] = {
      {L"0", true, 0},        {L"7", true, 7},          {L"4294967295", true, 4294967295u},
      {L"", false, 0},        {L"01", false, 0},        {L"-1", false, 0},
      {L"+1", false, 0},      {L" 1", false, 0},        {L"1 ", false, 0},
      {L"0x1", false, 0},     {L"4294967296", false, 0}, {L"99999999999", false, 0},
      {L"1a", false, 0},      {L"\x0661", false, 0},     // Arabic-Indic digit one
  };
  for (const Case& c : cases) {
    const auto parsed = ParseSession(c.text);
    EXPECT_EQ(parsed.has_value(), c.ok) << testing::PrintToString(std::wstring(c.text));
    if (c.ok && parsed) {
      EXPECT_EQ(*parsed, c.value);
    }
  }
}

// A request is a command, optionally followed by a comma and a session. Kill alone and Kill with a
// session parse to different commands, while Start and RestartMenuvo must have a session. Names
// match case-sensitively, and any trailing space, empty session or second comma is refused.
TEST(Texts, CompanionRequests) {
  using C = CompanionCommand;
  struct Case {
    const wchar_t* text;
    bool ok;
    C command;
    int session;  // -1: none
  };
  const Case cases[] = {
      {L"Kill", true, C::Kill, -1},
      {L"Kill,3", true, C::KillSession, 3},
      {L"Start,0", true, C::Start, 0},
      {L"RestartMenuvo,1", true, C::RestartMenuvo, 1},
      {L"Search", true, C::Search, -1},
      {L"DisEnable", true, C::DisEnable, -1},
      {L"Enable", true, C::Enable, -1},
      {L"Start,", false, C::Start, -1},
      {L"Start,01", false, C::Start, -1},
      {L"Start,1,2", false, C::Start, -1},
      {L"Start", false, C::Start, -1},
      {L"kill", false, C::Kill, -1},
      {L"Search ", false, C::Search, -1},
      {L"", false, C::Kill, -1},
  };
  for (const Case& c : cases) {
    const auto request = ParseCompanionRequest(c.text);
    // ASSERT stops at the first case whose acceptance is wrong, since reading the request further
    // would be meaningless.
    ASSERT_EQ(request.has_value(), c.ok) << testing::PrintToString(std::wstring(c.text));
    if (!c.ok) continue;
    EXPECT_EQ(request->command, c.command);
    EXPECT_EQ(request->session.has_value(), c.session >= 0);
    if (c.session >= 0) {
      EXPECT_EQ(*request->session, uint32_t(c.session));
    }
  }
}

TEST(CopyData, PathRecordHasTerminatorAndSixZeroBytes) {
  const auto record = MakePathRecord(L"C:\\a.lnk");
  // "C:\a.lnk" is 8 UTF-16 units, so 16 bytes of text. The 8 bytes after it are a two-byte
  // terminator and six more zero bytes, 24 bytes in all.
  ASSERT_EQ(record.size(), 8u * 2 + 8);
  EXPECT_EQ(std::memcmp(record.data(), L"C:\\a.lnk", 16), 0);
  for (size_t i = 16; i < record.size(); ++i) EXPECT_EQ(record[i], 0) << i;
  COPYDATASTRUCT cds{kCopyShowProperties, DWORD(record.size()),
                     const_cast<uint8_t*>(record.data())};
  // The record built above must read back as the same path when the expected code matches.
  EXPECT_EQ(ReadPathRecord(&cds, kCopyShowProperties).value_or(L"<refused>"), L"C:\\a.lnk");
  // A 40000-character path yields no record at all instead of a truncated one.
  EXPECT_TRUE(MakePathRecord(std::wstring(40000, L'x')).empty());
}

TEST(CopyData, PathRecordValidation) {
  const std::vector<uint8_t> good = MakePathRecord(L"Mouse");
  std::vector<wchar_t> noTerminator(20, L'x');
  std::vector<uint8_t> huge(70000, 0);
  struct Case {
    const char* what;
    ULONG_PTR code;
    DWORD bytes;
    const void* data;
  };
  // Each case breaks exactly one rule against an otherwise valid record: code, pointer,
  // terminator, odd byte count, zero size, or a size far too large. The last case claims far more
  // bytes than the buffer holds.
  const Case cases[] = {
      {"wrong code", kCopyItemRightClick, DWORD(good.size()), good.data()},
      {"null pointer", kCopyOpenControlPanelItem, DWORD(good.size()), nullptr},
      {"no terminator", kCopyOpenControlPanelItem, 40, noTerminator.data()},
      {"odd size", kCopyOpenControlPanelItem, 7, good.data()},
      {"empty", kCopyOpenControlPanelItem, 0, good.data()},
      {"huge cbData", kCopyOpenControlPanelItem, DWORD(huge.size()), huge.data()},
      {"cbData far past the data", kCopyOpenControlPanelItem, 0x7FFFFFFF, good.data()},
  };
  for (const Case& c : cases) {
    COPYDATASTRUCT cds{c.code, c.bytes, const_cast<void*>(c.data)};
    EXPECT_FALSE(ReadPathRecord(&cds, kCopyOpenControlPanelItem)) << c.what;
  }
  // A null COPYDATASTRUCT pointer is refused as well.
  EXPECT_FALSE(ReadPathRecord(nullptr, kCopyOpenControlPanelItem));
}

TEST(CopyData, ControlPanelRecordValidation) {
  // The icon is only carried as a value and must come back unchanged; it is never used as a real
  // handle.
  const HICON icon = reinterpret_cast<HICON>(intptr_t(0x10ABC));
  const auto record = MakeControlPanelRecord(L"Power Options", icon);
  ASSERT_TRUE(record);
  COPYDATASTRUCT cds{kCopyControlPanelItem, sizeof *record, const_cast<ControlPanelRecord*>(&*record)};
  const auto item = ReadControlPanelRecord(&cds);
  ASSERT_TRUE(item);
  EXPECT_EQ(item->name, L"Power Options");
  EXPECT_EQ(item->icon, icon);

  ControlPanelRecord unterminated;
  std::fill(std::begin(unterminated.name), std::end(unterminated.name), L'n');
  unterminated.icon = 0;
  std::vector<uint8_t> big(4096, 0);
  struct Case {
    const char* what;
    ULONG_PTR code;
    DWORD bytes;
    const void* data;
  };
  // The size-based cases take 524 bytes as the record's length: "short" is four bytes less and
  // "long" far more. "Wrong code" keeps that size so only the code is at fault.
  const Case cases[] = {
      {"wrong code", kCopyControlPanelDone, 524, &*record},
      {"short", kCopyControlPanelItem, 520, &*record},
      {"long", kCopyControlPanelItem, 4096, big.data()},
      {"null pointer", kCopyControlPanelItem, 524, nullptr},
      {"name without terminator", kCopyControlPanelItem, 524, &unterminated},
  };
  for (const Case& c : cases) {
    COPYDATASTRUCT bad{c.code, c.bytes, const_cast<void*>(c.data)};
    EXPECT_FALSE(ReadControlPanelRecord(&bad)) << c.what;
  }
  // A name of 260 characters is refused while 259 is accepted, which leaves room for the
  // terminator in the name field.
  EXPECT_FALSE(MakeControlPanelRecord(std::wstring(260, L'a'), nullptr));
  EXPECT_TRUE(MakeControlPanelRecord(std::wstring(259, L'a'), nullptr));
  COPYDATASTRUCT done{kCopyControlPanelDone, 0, nullptr};
  // The done notice is recognised by its code alone, with no data; an item record is not taken for
  // it.
  EXPECT_TRUE(IsControlPanelDone(&done));
  EXPECT_FALSE(IsControlPanelDone(&cds));
}

// The endpoint name is compared case-insensitively, and only an exact name answers. Null, empty,
// longer and different names do not.
TEST(Handlers, SearchHookAnswersOnlyToItsOwnName) {
  struct Case {
    const wchar_t* endpoint;
    bool answers;
  };
  const Case cases[] = {{L"Search_Hook_Win", true}, {L"search_hook_win", true},
                        {L"Index_Hook_Win", false}, {L"Search_Hook_Win2", false},
                        {L"", false},              {nullptr, false}};
  for (const Case& c : cases) {
    std::vector<wchar_t> reply(8192, L'#');
    int bytes = 0;
    EXPECT_EQ(AnswerSearchHook(c.endpoint, reply.data(), &bytes), c.answers);
    if (c.answers) {
      EXPECT_EQ(std::wstring(reply.data()), L"yes");
      // "yes" plus its terminator is 4 UTF-16 units, reported as 8 bytes.
      EXPECT_EQ(bytes, 8);
    } else {
      EXPECT_EQ(bytes, 0);
      // A refusal writes nothing: the reply keeps its fill character and the byte count stays
      // zero.
      EXPECT_EQ(reply[0], L'#');
    }
  }
}

// Adapts AnswerSearchHook to the handler signature that PellumLibrary::Serve takes. The message
// text and its length are ignored.
void WINAPI SearchHook(const wchar_t* endpoint, const wchar_t*, int, wchar_t* reply,
                       int* replyBytes) {
  AnswerSearchHook(endpoint, reply, replyBytes);
}

TEST(Handlers, SearchHookThroughPellum) {
  // Loads the messaging library from the folder named by MENUVO_DIST.
  messaging::PellumLibrary pellum(win::GetEnv(L"MENUVO_DIST"));
  ASSERT_TRUE(pellum.Serve(kSearchHookWin, SearchHook));
  EXPECT_EQ(pellum.Send(kSearchHookWin, kTextNtfsEnd).value_or(L""), L"yes");
  // The endpoint is addressed in upper case, so the name lookup on the sending side is
  // case-insensitive too.
  EXPECT_EQ(pellum.Send(L"SEARCH_HOOK_WIN", kTextNtfsEnd).value_or(L""), L"yes");
  pellum.StopServing(kSearchHookWin);
  // Not served any more: the sender sees an empty reply.
  EXPECT_EQ(pellum.SendText(kSearchHookWin, kTextNtfsEnd), L"");
}

TEST(Handlers, IndexHookPostsTheExitMessage) {
  // A message-only window, under HWND_MESSAGE, is enough to receive posted messages without
  // showing anything.
  HWND window = CreateWindowExW(0, L"STATIC", L"Seekra", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  OnIndexHookMessage(window);
  MSG msg;
  // The peek is filtered to the exit message alone, so other traffic for the window cannot satisfy
  // it.
  EXPECT_TRUE(PeekMessageW(&msg, window, kMsgIndexerExit, kMsgIndexerExit, PM_REMOVE));
  DestroyWindow(window);
}

TEST(Handlers, ReplyLongerThan4096BytesIsNotWritten) {
  std::vector<wchar_t> reply(8192, L'#');
  int bytes = 0;
  // 2047 characters plus the terminator are 2048 units, which is exactly 4096 bytes and still
  // fits.
  EXPECT_TRUE(WriteHandlerReply(reply.data(), &bytes, std::wstring(2047, L'a')));
  EXPECT_EQ(bytes, 4096);
  bytes = 0;
  // One more character needs 4098 bytes, so nothing is written and the count stays zero.
  EXPECT_FALSE(WriteHandlerReply(reply.data(), &bytes, std::wstring(2048, L'a')));
  EXPECT_EQ(bytes, 0);
}

}  // namespace
}  // namespace menuvo::protocol
