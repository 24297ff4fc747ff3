// Servira64.exe opening the Control Panel item the menu chose, across real processes: the
// received name only selects an entry of its fixed table, and anything else is refused
// without starting a process.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "common/protocol/copy_data.h"
#include "common/protocol/messages.h"
#include "common/protocol/names.h"
#include "common/text/text.h"
#include "common/win/files.h"
#include "common/win/handles.h"
#include "desktop_support.h"

namespace menuvo::companions::desktop_test {
namespace {

using namespace std::chrono_literals;

std::wstring DistExe(const wchar_t* name) { return win::GetEnv(L"MENUVO_DIST") + L"\\" + name; }

// The id in "... as process N", or 0.
DWORD ProcessIdIn(const std::string& line) {
  const size_t at = line.rfind(" as process ");
  return at == std::string::npos ? 0 : DWORD(std::stoul(line.substr(at + 12)));
}

struct Refusal {
  const char* what;
  std::vector<uint8_t> data;  // copied as the record's data
  DWORD bytes;                // cbData as sent
  bool nullData;              // lpData null, whatever bytes says
  const char* logged;
};

std::vector<Refusal> Refusals() {
  auto named = [](const wchar_t* name) { return protocol::MakePathRecord(name); };
  std::vector<uint8_t> huge((protocol::kMaxRecordPathChars + 16) * 2, 0);
  for (size_t i = 0; i + 2 < huge.size(); i += 2) huge[i] = 'x';  // terminated at the very end
  const std::vector<uint8_t> unterminated = {'a', 0, 'b', 0, 'c', 0};
  const auto power = named(L"Power Options");
  std::vector<Refusal> cases = {
      {"unknown item", named(L"Registry Editor"), 0, false, "Servira64: refused item Registry Editor"},
      {"a command in the name", named(L"Power Options\" & calc.exe & \""), 0, false,
       "Servira64: refused item Power Options\" & calc.exe & \""},
      {"a path as the name", named(L"C:\\windows\\system32\\calc.exe"), 0, false,
       "Servira64: refused item C:\\windows\\system32\\calc.exe"},
      {"odd size", power, DWORD(power.size() - 1), false, "Servira64: refused record 3532"},
      {"no terminator", unterminated, 0, false, "Servira64: refused record 3532"},
      {"huge", huge, 0, false, "Servira64: refused record 3532"},
      {"null data", power, DWORD(power.size()), true, "Servira64: refused record 3532"},
      {"empty", power, 0, true, "Servira64: refused record 3532"},
  };
  for (auto& c : cases) {
    if (!c.nullData && c.bytes == 0) c.bytes = DWORD(c.data.size());
  }
  return cases;
}

// The lower-case image path of a running process, or empty when it is gone already.
std::wstring ImageNameOf(DWORD id) {
  win::UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
  wchar_t path[MAX_PATH] = {};
  DWORD size = MAX_PATH;
  if (!process || !QueryFullProcessImageNameW(process.Get(), 0, path, &size)) return {};
  CharLowerW(path);
  return path;
}

LRESULT SendOpenRecord(HWND service, const Refusal& c) {
  COPYDATASTRUCT cds{protocol::kCopyOpenControlPanelItem, c.bytes,
                     c.nullData ? nullptr : const_cast<uint8_t*>(c.data.data())};
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(service, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds),
                           SMTO_ABORTIFHUNG, 10000, &result)) {
    return -1;
  }
  return LRESULT(result);
}

TEST(ServiraOpensControlPanelItems, RefusesWhatIsNotATableItemAndStartsOnlyTheChosenOne) {
  const std::wstring log = UseFreshCompanionLog(L"servira_open");
  ProcessJob job;
  Process servira(DistExe(L"Servira64.exe"), L"", &job);
  ASSERT_EQ(job.NextStartedProcess(10s), servira.Id());
  HWND service = WaitForWindow(protocol::kServiceWindowClass, protocol::kServiceWindowCaption);
  ASSERT_NE(service, nullptr);

  for (const Refusal& c : Refusals()) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SendOpenRecord(service, c), 0);
    EXPECT_EQ(LastLogLine(log), c.logged);
  }

  // The window still serves, and the chosen item is the first process it ever started.
  const auto chosen = protocol::MakePathRecord(L"power options");
  EXPECT_EQ(protocol::SendRecord(service, nullptr, protocol::kCopyOpenControlPanelItem,
                                 chosen.data(), chosen.size()), 1);
  const std::string line = LastLogLine(log);
  EXPECT_EQ(line.rfind("Servira64: open Power Options: started control.exe "
                       "/name Microsoft.PowerOptions as process ", 0), 0u) << line;
  const DWORD started = ProcessIdIn(line);
  EXPECT_NE(started, 0u);
  // In a fresh prefix Wine may start a helper of its own for the service's first shell call;
  // besides that, nothing a refused request names may have been started before the chosen one.
  bool chosenStarted = false;
  for (DWORD id; !chosenStarted && (id = job.NextStartedProcess(10s)) != 0;) {
    chosenStarted = id == started;
    if (chosenStarted) continue;
    const std::wstring name = ImageNameOf(id);
    std::fprintf(stderr, "another process in the job: %lu %ls\n", id, name.c_str());
    for (const wchar_t* refused : {L"calc.exe", L"control.exe", L"regedit.exe"})
      EXPECT_EQ(name.find(refused), std::wstring::npos) << id;
  }
  EXPECT_TRUE(chosenStarted);
  EXPECT_TRUE(servira.Running());
}

// The caption of the first visible window of the process, waited for.
std::wstring ProcessWindowCaption(DWORD process) {
  wchar_t caption[256] = {};
  if (HWND w = WaitForProcessWindow(process)) GetWindowTextW(w, caption, 256);
  return caption;
}

// The service and a file it is asked about.
class ServiraFileRequests : public testing::Test {
 protected:
  void SetUp() override {
    log_ = UseFreshCompanionLog(L"servira_file");
    file_ = FreshTempFolder(L"servira_file") + L"Notes.txt";
    ASSERT_TRUE(win::WriteFileAtomic(file_, "notes"));
    servira_ = std::make_unique<Process>(DistExe(L"Servira64.exe"), L"");
    service_ = WaitForWindow(protocol::kServiceWindowClass, protocol::kServiceWindowCaption);
    ASSERT_NE(service_, nullptr);
  }

  // Sends the file's record; its result, or -1 when the sender was kept waiting.
  LRESULT Send(ULONG_PTR code) {
    const auto record = protocol::MakePathRecord(file_);
    COPYDATASTRUCT cds{code, DWORD(record.size()), const_cast<uint8_t*>(record.data())};
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(service_, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds),
                             SMTO_NORMAL, 3000, &result)) {
      return -1;
    }
    return LRESULT(result);
  }

  std::wstring log_, file_;
  std::unique_ptr<Process> servira_;
  HWND service_ = nullptr;
};

TEST_F(ServiraFileRequests, PropertiesShowTheFilesSheetOnceTheSenderHasItsAnswer) {
  EXPECT_EQ(Send(protocol::kCopyShowProperties), 1);
  EXPECT_NE(ReadLog(log_).find("Servira64: properties " + text::WideToUtf8(file_) + "\n"),
            std::string::npos) << ReadLog(log_);
  const std::wstring caption = ProcessWindowCaption(servira_->Id());
  EXPECT_NE(caption.find(L"Notes.txt"), std::wstring::npos) << text::WideToUtf8(caption);
  SaveScreenshot(L"companions", L"servira_properties");
}

TEST_F(ServiraFileRequests, ARightClickedItemGetsTheShellsContextMenu) {
  // The sender gets its answer at once; the menu comes up afterwards, at the pointer, and
  // Esc closes it without a command.
  SetCursorPos(300, 200);
  EXPECT_EQ(Send(protocol::kCopyItemRightClick), 1);
  HWND popup = WaitForWindow(L"#32768", nullptr);
  ASSERT_TRUE(popup && WaitUntil([&] { return IsWindowVisible(popup) != FALSE; })) << ReadLog(log_);
  DWORD owner = 0;
  GetWindowThreadProcessId(popup, &owner);
  EXPECT_EQ(owner, servira_->Id());
  RECT at{};
  GetWindowRect(popup, &at);
  EXPECT_EQ(at.left, 300);
  EXPECT_EQ(at.top, 200);
  SaveScreenshot(L"companions", L"servira_item_menu");
  PressKey(VK_ESCAPE);
  EXPECT_TRUE(WaitUntil([&] { return LastLogLine(log_) == "Servira64: menu closed"; }))
      << ReadLog(log_);

  // Its Properties command is carried out by the shell.
  EXPECT_EQ(Send(protocol::kCopyItemRightClick), 1);
  popup = WaitForWindow(L"#32768", nullptr);
  ASSERT_TRUE(popup && WaitUntil([&] { return IsWindowVisible(popup) != FALSE; }));
  PressKey('P');
  EXPECT_TRUE(WaitUntil([&] { return LastLogLine(log_) == "Servira64: menu chose properties"; }))
      << ReadLog(log_);
  EXPECT_NE(ProcessWindowCaption(servira_->Id()).find(L"Notes.txt"), std::wstring::npos);
}

}  // namespace
}  // namespace menuvo::companions::desktop_test
