// The request and reply messages: what a reader accepts and refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "pellum_abi.h"
#include "wire.h"

namespace menuvo::pellum {
namespace {

TEST(Wire, RequestRoundTrip) {
  // "Start,1" is 7 characters plus the terminator: 8 wide characters, 16 bytes.
  const auto bytes = EncodeRequest(L"Kelvra_Win", L"Start,1", 16);
  const auto request = DecodeRequest(bytes.data(), bytes.size());
  ASSERT_TRUE(request);
  EXPECT_EQ(request->endpoint, L"Kelvra_Win");
  EXPECT_EQ(request->text, L"Start,1");
  EXPECT_EQ(request->textBytes, 16);
}

TEST(Wire, MalformedRequestsAreRefused) {
  // "ab" plus the terminator is 3 wide characters, 6 bytes. Every malformed case below is derived
  // from this valid request.
  const auto good = EncodeRequest(L"E", L"ab", 6);
  // Returns a copy of the valid request with the single byte at offset changed.
  auto with = [&](size_t offset, uint8_t value) {
    auto copy = good;
    copy[offset] = value;
    return copy;
  };
  // One byte short of the encoded length.
  auto truncated = good;
  truncated.resize(truncated.size() - 1);
  // One byte beyond the encoded length.
  auto padded = good;
  padded.push_back(0);
  // One character over the name limit.
  std::vector<uint8_t> longName = EncodeRequest(std::wstring(kMaxNameChars + 1, L'n'), L"a", 4);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  const std::vector<Case> cases = {
      {"empty", {}},
      {"short header", std::vector<uint8_t>(good.begin(), good.begin() + 8)},
      {"wrong magic", with(0, 0)},
      {"odd name count", with(4, 3)},
      {"empty name", EncodeRequest(L"", L"a", 4)},
      {"name too long", longName},
      {"backslash in name", EncodeRequest(L"a\\b", L"a", 4)},
      {"text count larger than the data", with(8, 8)},
      {"missing last byte", truncated},
      {"extra byte", padded},
      {"no terminator", with(good.size() - 2, 'z')},
      {"no text at all", EncodeRequest(L"E", L"", 0)},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(DecodeRequest(c.bytes.data(), c.bytes.size())) << c.what;
  }
  // A null buffer must be refused even when a nonzero length is claimed.
  EXPECT_FALSE(DecodeRequest(nullptr, 40));
}

// DecodeReply's outer optional says whether the message is well formed. The inner optional says
// whether it carries an answer.
TEST(Wire, ReplyRoundTripAndRefusals) {
  const auto yes = EncodeReply(std::wstring(L"yes"));
  auto decoded = DecodeReply(yes.data(), yes.size());
  ASSERT_TRUE(decoded && *decoded);
  EXPECT_EQ(**decoded, L"yes");

  const auto none = EncodeReply(std::nullopt);
  decoded = DecodeReply(none.data(), none.size());
  ASSERT_TRUE(decoded);
  EXPECT_FALSE(*decoded);

  auto earlyTerminator = EncodeReply(std::wstring(L"ab"));
  // Zeroes a wide character inside the counted text, so a terminator appears before the counted
  // end.
  earlyTerminator[12] = 0;
  earlyTerminator[13] = 0;
  auto badFlag = yes;
  badFlag[4] = 7;
  auto bytesWithoutAnswer = none;
  bytesWithoutAnswer[8] = 2;
  // kMaxReplyBytes/2 characters plus the terminator encode to kMaxReplyBytes + 2 bytes.
  const auto tooLong = EncodeReply(std::wstring(kMaxReplyBytes / 2, L'x'));  // +2 over
  const std::vector<uint8_t>* refused[] = {&earlyTerminator, &badFlag, &bytesWithoutAnswer, &tooLong};
  for (const auto* bytes : refused) {
    EXPECT_FALSE(DecodeReply(bytes->data(), bytes->size()));
  }
}

TEST(Wire, HandlerReplyIsTakenOnlyWhenItsCountIsHonest) {
  // The buffer is filled with 'z' so that no stray terminator lies past "yes".
  std::vector<wchar_t> buffer(kReplyBufferBytes / 2, L'z');
  std::wcscpy(buffer.data(), L"yes");
  struct Case {
    int bytes;
    const wchar_t* expected;  // null: refused
  };
  // "yes" plus the terminator is 8 bytes, so 8 and 20 both reach it. A count of 6 stops just
  // before it, 7 is odd, and 0 and -8 are not positive.
  const Case cases[] = {
      {8, L"yes"},    {20, L"yes"},  // a count past the terminator still ends at it
      {0, nullptr},   {-8, nullptr}, {7, nullptr}, {6, nullptr},  // terminator not inside
      {kMaxReplyBytes + 2, nullptr},
  };
  for (const Case& c : cases) {
    const auto taken = TakeHandlerReply(buffer.data(), c.bytes);
    if (c.expected) {
      EXPECT_EQ(taken.value_or(L"<refused>"), c.expected) << c.bytes;
    } else {
      EXPECT_FALSE(taken) << c.bytes;
    }
  }
}

}  // namespace
}  // namespace menuvo::pellum
