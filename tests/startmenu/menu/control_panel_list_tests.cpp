// The Control Panel list: records from the service checked and collected, and the request to
// a service window that exists at once or only appears after the bounded wait.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "common/protocol/copy_data.h"
#include "common/protocol/messages.h"
#include "common/protocol/names.h"
#include "startmenu/menu/control_panel_list.h"
#include "tests/desktop/companions/desktop_support.h"

namespace menuvo::menu {
namespace {

using namespace std::chrono_literals;
using companions::desktop_test::Listener;

LRESULT Send(HWND receiver, ULONG_PTR code, const void* data, DWORD bytes) {
  COPYDATASTRUCT cds{code, bytes, const_cast<void*>(data)};
  return SendMessageW(receiver, WM_COPYDATA, 0, LPARAM(&cds));
}

TEST(ControlPanelList, CollectsCheckedRecordsAndSortsThemWhenComplete) {
  ControlPanelList list(nullptr, 0);
  ASSERT_TRUE(list.Receiver());
  HWND r = list.Receiver();
  const HICON icon = LoadIconW(nullptr, IDI_APPLICATION);
  const auto mouse = protocol::MakeControlPanelRecord(L"Mouse", icon);
  const auto display = protocol::MakeControlPanelRecord(L"Display", nullptr);
  ASSERT_TRUE(mouse && display);
  protocol::ControlPanelRecord unterminated{};
  for (wchar_t& c : unterminated.name) c = L'x';
  const auto path = protocol::MakePathRecord(L"Mouse");

  struct Case {
    const char* name;
    ULONG_PTR code;
    const void* data;
    DWORD bytes;
    LRESULT result;
  } cases[] = {
      {"item", protocol::kCopyControlPanelItem, &*mouse, sizeof *mouse, 1},
      {"item without icon", protocol::kCopyControlPanelItem, &*display, sizeof *display, 1},
      {"short record", protocol::kCopyControlPanelItem, &*mouse, 100, 0},
      {"name without terminator", protocol::kCopyControlPanelItem, &unterminated,
       sizeof unterminated, 0},
      {"null data", protocol::kCopyControlPanelItem, nullptr, sizeof *mouse, 0},
      {"another code", protocol::kCopyOpenControlPanelItem, path.data(), DWORD(path.size()), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Send(r, c.code, c.data, c.bytes), c.result) << c.name;
  EXPECT_FALSE(list.Complete());
  EXPECT_EQ(Send(r, protocol::kCopyControlPanelDone, nullptr, 0), 1);
  ASSERT_TRUE(list.Complete());
  ASSERT_EQ(list.Entries().size(), 2u);
  EXPECT_EQ(list.Entries()[0].name, L"Display");
  EXPECT_EQ(list.Entries()[1].name, L"Mouse");
  EXPECT_TRUE(list.Entries()[1].icon);
  EXPECT_FALSE(list.Entries()[0].icon);
}

void SendItem(HWND receiver, const wchar_t* name, LRESULT expected) {
  const auto record = protocol::MakeControlPanelRecord(name, nullptr);
  ASSERT_TRUE(record);
  EXPECT_EQ(Send(receiver, protocol::kCopyControlPanelItem, &*record, sizeof *record), expected)
      << "item " << int(name[0]);
}

std::vector<std::wstring> Names(const ControlPanelList& list) {
  std::vector<std::wstring> names;
  for (const auto& entry : list.Entries()) names.push_back(entry.name);
  return names;
}

TEST(ControlPanelList, ASecondSendReplacesTheListInsteadOfAppendingAndRecordsAreBounded) {
  ControlPanelList list(nullptr, 0);
  HWND r = list.Receiver();
  SendItem(r, L"Sound", 1);
  SendItem(r, L"Fonts", 1);
  EXPECT_EQ(Send(r, protocol::kCopyControlPanelDone, nullptr, 0), 1);
  ASSERT_EQ(Names(list), (std::vector<std::wstring>{L"Fonts", L"Sound"}));
  // A stray completion notice changes nothing.
  EXPECT_EQ(Send(r, protocol::kCopyControlPanelDone, nullptr, 0), 0);
  EXPECT_EQ(Names(list).size(), 2u);

  // Records after completion: the old list stays shown until the new one is complete.
  SendItem(r, L"Mouse", 1);
  EXPECT_TRUE(list.Complete());
  EXPECT_EQ(Names(list), (std::vector<std::wstring>{L"Fonts", L"Sound"}));
  EXPECT_EQ(Send(r, protocol::kCopyControlPanelDone, nullptr, 0), 1);
  EXPECT_EQ(Names(list), (std::vector<std::wstring>{L"Mouse"}));

  // A flood stops at the bound.
  for (size_t i = 0; i < ControlPanelList::kMaxEntries; ++i) SendItem(r, L"Item", 1);
  SendItem(r, L"One too many", 0);
  EXPECT_EQ(Send(r, protocol::kCopyControlPanelDone, nullptr, 0), 1);
  EXPECT_EQ(list.Entries().size(), ControlPanelList::kMaxEntries);
}

TEST(ControlPanelList, AsksAServiceWindowThatIsThereAtOnce) {
  Listener service(protocol::kServiceWindowClass, protocol::kServiceWindowCaption,
                   protocol::kMsgSendControlPanelList);
  ControlPanelList list(nullptr, 1000);
  LPARAM receiver = 0;
  ASSERT_TRUE(service.Receive(2s, nullptr, &receiver));
  EXPECT_EQ(HWND(receiver), list.Receiver());
  // A list with items is not asked for again.
  SendItem(list.Receiver(), L"Mouse", 1);
  EXPECT_EQ(Send(list.Receiver(), protocol::kCopyControlPanelDone, nullptr, 0), 1);
  EXPECT_FALSE(service.Receive(2500ms));
}

// A service that gave up on a busy menu sends only the completion notice: the empty list is
// asked for again, a few times at most, and a full answer then replaces it.
TEST(ControlPanelList, AnEmptyAnswerIsAskedForAgainAFewTimes) {
  Listener service(protocol::kServiceWindowClass, protocol::kServiceWindowCaption,
                   protocol::kMsgSendControlPanelList);
  ControlPanelList list(nullptr, 1000);
  const HWND r = list.Receiver();
  for (int answer = 0; answer <= ControlPanelList::kEmptyAnswerRetries; ++answer) {
    ASSERT_TRUE(service.Receive(3s)) << "request " << answer;
    EXPECT_EQ(Send(r, protocol::kCopyControlPanelDone, nullptr, 0), 1);
    EXPECT_TRUE(list.Complete());
    EXPECT_TRUE(list.Entries().empty());
  }
  EXPECT_FALSE(service.Receive(2500ms)) << "no request past the limit";
}

TEST(ControlPanelList, AFullAnswerAfterAnEmptyOneIsShown) {
  Listener service(protocol::kServiceWindowClass, protocol::kServiceWindowCaption,
                   protocol::kMsgSendControlPanelList);
  ControlPanelList list(nullptr, 1000);
  const HWND r = list.Receiver();
  ASSERT_TRUE(service.Receive(3s));
  EXPECT_EQ(Send(r, protocol::kCopyControlPanelDone, nullptr, 0), 1);
  ASSERT_TRUE(service.Receive(3s)) << "asked again";
  SendItem(r, L"Sound", 1);
  SendItem(r, L"Fonts", 1);
  EXPECT_EQ(Send(r, protocol::kCopyControlPanelDone, nullptr, 0), 1);
  EXPECT_EQ(Names(list), (std::vector<std::wstring>{L"Fonts", L"Sound"}));
}

TEST(ControlPanelList, AsksAgainWhenTheServiceWindowAppearsAfterTheWait) {
  ControlPanelList list(nullptr, 200);  // no service window: the wait ends at its bound
  Listener service(protocol::kServiceWindowClass, protocol::kServiceWindowCaption,
                   protocol::kMsgSendControlPanelList);
  LPARAM receiver = 0;
  ASSERT_TRUE(service.Receive(5s, nullptr, &receiver));
  EXPECT_EQ(HWND(receiver), list.Receiver());
  // Asked once: no further requests once it was sent.
  EXPECT_FALSE(service.Receive(2500ms));
}

}  // namespace
}  // namespace menuvo::menu
