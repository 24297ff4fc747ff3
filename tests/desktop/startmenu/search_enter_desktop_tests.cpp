// Enter in the search box with real key input, for typed texts that are no result: an
// environment variable between "%" signs opens its folder in Explorer (or, when undefined,
// the Windows search for the text, or the selected result), "ping " starts a command window
// that runs the text and stays, a network path and a folder open through the shell, and
// anything else opens the Windows search with the text as its query. What began is read
// from the processes that began in the menu's job (their command lines) and from the
// stand-in program's log, for the shell verbs Wine does not carry (the "explore" verb of
// folders, the "search-ms:" protocol), pointed at the stand-in for the test's length.
#include <windows.h>

#include <gtest/gtest.h>

#include <winternl.h>

#include <optional>
#include <shlobj.h>
#include <vector>

#include "common/shell/shortcuts.h"
#include "common/win/registry.h"
#include "tests/desktop/startmenu/search_desktop_helpers.h"

namespace menuvo::startmenu {
namespace {

using namespace desktop_test;
using namespace std::chrono_literals;
using companions::desktop_test::ProcessJob;

std::wstring FakeProgram() { return win::ExeFolder() + L"companion_fake_program.exe"; }

// A shell command key pointed at the stand-in program, which logs "<marker> <target>";
// the key is removed again when the test is over (none of these exists in Wine's prefix).
class StandInCommand {
 public:
  StandInCommand(const std::wstring& removeKey, const std::wstring& commandKey,
                 const std::wstring& marker)
      : removeKey_(removeKey) {
    EXPECT_FALSE(win::RegKey::Open(HKEY_CLASSES_ROOT, commandKey).Valid())
        << "the prefix has its own " << text::WideToUtf8(commandKey);
    const win::RegKey key = win::RegKey::Create(HKEY_CLASSES_ROOT, commandKey);
    EXPECT_TRUE(key.WriteString(L"", L"\"" + FakeProgram() + L"\" " + marker + L" \"%1\""));
  }
  ~StandInCommand() { win::DeleteRegTree(HKEY_CLASSES_ROOT, removeKey_); }

 private:
  std::wstring removeKey_;
};

// The command line of another process, read from its process parameters; empty when the
// process is gone or not set up yet.
std::wstring CommandLineOf(DWORD processId) {
  using Query = NTSTATUS(NTAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);
  const auto query = reinterpret_cast<Query>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess")));
  win::UniqueHandle process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId));
  if (!query || !process) return {};
  PROCESS_BASIC_INFORMATION basic{};
  PEB peb{};
  RTL_USER_PROCESS_PARAMETERS parameters{};
  if (query(process.Get(), ProcessBasicInformation, &basic, sizeof basic, nullptr) != 0 ||
      !ReadProcessMemory(process.Get(), basic.PebBaseAddress, &peb, sizeof peb, nullptr) ||
      !peb.ProcessParameters ||
      !ReadProcessMemory(process.Get(), peb.ProcessParameters, &parameters, sizeof parameters, nullptr))
    return {};
  std::wstring line(parameters.CommandLine.Length / sizeof(wchar_t), L'\0');
  if (!ReadProcessMemory(process.Get(), parameters.CommandLine.Buffer, line.data(),
                         parameters.CommandLine.Length, nullptr))
    return {};
  return line;
}

bool Running(DWORD processId) {
  win::UniqueHandle process(OpenProcess(SYNCHRONIZE, FALSE, processId));
  return process && WaitForSingleObject(process.Get(), 0) == WAIT_TIMEOUT;
}

// The processes that begin in the job from now on, with their command lines.
struct Started {
  DWORD id = 0;
  std::wstring commandLine;
};
class StartedProcesses {
 public:
  explicit StartedProcesses(ProcessJob& job) : job_(job) {}
  // Forgets what began so far (the program itself and its companions).
  void Settle() {
    while (job_.NextStartedProcess(1500ms) != 0) {
    }
  }
  // The first process to begin whose command line contains the part, waited for.
  std::optional<Started> WaitFor(const std::wstring& part, std::chrono::milliseconds limit) {
    std::optional<Started> found;
    WaitUntil([&] {
      while (const DWORD id = job_.NextStartedProcess(0ms)) pending_.push_back(id);
      for (auto at = pending_.begin(); at != pending_.end();) {
        // Its parameters are there a moment after it begins; one already gone has none.
        std::wstring line;
        WaitUntil([&] { return !(line = CommandLineOf(*at)).empty() || !Running(*at); }, 2s);
        seen_.push_back(line);
        const bool match = text::FindNoCase(line, part) != std::wstring::npos;
        if (match && !found) found = Started{*at, line};
        at = pending_.erase(at);
      }
      return found.has_value();
    }, limit);
    return found;
  }
  std::string Seen() const {
    std::string all;
    for (const std::wstring& line : seen_) all += "  " + text::WideToUtf8(line) + "\n";
    return all;
  }

 private:
  ProcessJob& job_;
  std::vector<DWORD> pending_;
  std::vector<std::wstring> seen_;
};

// A network share of the test: Wine serves "\\<server>\<share>\..." from the folder
// "dosdevices\unc\<server>\<share>" of its prefix.
class TestShare {
 public:
  TestShare() {
    const std::wstring config = win::GetEnv(L"WINECONFIGDIR");  // "\??\unix\<prefix>"
    if (config.rfind(L"\\??\\", 0) == 0) root_ = L"\\\\?\\" + config.substr(4) + L"\\dosdevices\\unc\\";
    if (!root_.empty()) win::ForceDirectories(root_ + L"menuvoserver\\share\\Docs");
  }
  ~TestShare() {
    if (root_.empty()) return;
    RemoveDirectoryW((root_ + L"menuvoserver\\share\\Docs").c_str());
    RemoveDirectoryW((root_ + L"menuvoserver\\share").c_str());
    RemoveDirectoryW((root_ + L"menuvoserver").c_str());
  }
  static std::wstring Folder() { return L"\\\\menuvoserver\\share\\Docs"; }

 private:
  std::wstring root_;
};

class SearchEnter : public SearchDesktop {
 protected:
  // Types the text into a freshly opened menu and presses Enter until the condition holds.
  bool Enter(const std::wstring& text, const std::function<bool()>& opened) {
    if (!IsWindowVisible(Menu()) && !OpenMenu()) return false;
    ClearBox();
    TypeIntoBox(text);
    if (!WaitUntil([&] { return BoxText() == text; }, 3s)) return false;
    return PressEnterUntil(opened);
  }
  static bool MenuCloses() { return WaitUntil([] { return !IsWindowVisible(Menu()); }, 3s); }
};

TEST_F(SearchEnter, TypedTextsThatAreNoResultOpenWhatTheirFormAsksFor) {
  const StandInCommand explore(L"Folder\\shell\\explore", L"Folder\\shell\\explore\\command", L"explore");
  const StandInCommand search(L"search-ms", L"search-ms\\shell\\open\\command", L"search");
  const TestShare share;
  ASSERT_TRUE(win::DirectoryExists(TestShare::Folder())) << "Wine does not serve the test's share";
  ProcessJob job;
  Desktop desktop(L"");
  desktop.StartMenuvo(&job);
  StartedProcesses started(job);
  started.Settle();
  auto logged = [&](const std::string& line) {
    return [&desktop, line] { return desktop.Log().find(line) != std::string::npos; };
  };

  // A defined variable: its value opens with the "explore" verb.
  const std::wstring windir = win::GetEnv(L"windir");
  ASSERT_FALSE(windir.empty());
  const std::string explored = "companion_fake_program.exe: explore " + text::WideToUtf8(windir);
  EXPECT_TRUE(Enter(L"%windir%", logged(explored))) << desktop.Log() << Trace();
  EXPECT_TRUE(MenuCloses());

  // Texts without a result: the Windows search, the text percent-encoded, so blanks, "%",
  // "&" and quotes stay part of the query. A known tool's name goes there too while no index
  // reader has run (the tools are known from then on).
  const struct {
    const wchar_t* typed;
    const char* query;
  } searches[] = {{L"%menuvo_no_such_variable%", "%25menuvo_no_such_variable%25"},
                  {L"zqxj wvk&b=\"50%\"", "zqxj%20wvk%26b%3D%2250%25%22"},
                  {L"gpedit", "gpedit"}};
  for (const auto& s : searches) {
    const std::string opened = std::string("companion_fake_program.exe: search search-ms:query=") + s.query;
    EXPECT_TRUE(Enter(s.typed, logged(opened))) << s.query << "\n" << desktop.Log() << Trace();
    EXPECT_EQ(Shown(text::WideToUtf8(s.typed)).find('|'), std::string::npos) << "it has results";
    EXPECT_TRUE(MenuCloses()) << s.query;
  }

  // A network path and an existing folder open through the shell: Wine's Explorer gets them.
  for (const std::wstring& folder : {TestShare::Folder(), std::wstring(L"C:\\users")}) {
    std::optional<Started> explorer;
    EXPECT_TRUE(Enter(folder, [&] { return (explorer = started.WaitFor(L"\"" + folder + L"\"", 0ms)).has_value(); }))
        << text::WideToUtf8(folder) << "\n" << started.Seen() << Trace();
    EXPECT_TRUE(MenuCloses()) << text::WideToUtf8(folder);
    if (!explorer) continue;
    std::printf("began: %ls\n", explorer->commandLine.c_str());
    EXPECT_NE(text::FindNoCase(explorer->commandLine, L"explorer"), std::wstring::npos)
        << text::WideToUtf8(explorer->commandLine);
    // Its folder window, looked at, then closed so the menu opens over nothing.
    if (HWND window = companions::desktop_test::WaitForProcessWindow(explorer->id, 10s)) {
      Screenshot(folder == TestShare::Folder() ? L"search_enter_network_path" : L"search_enter_folder");
      PostMessageW(window, WM_CLOSE, 0, 0);
    }
  }

  // "ping ": a command window that runs the text as typed (nothing expanded or quoted by the
  // menu) and stays. Only what began is checked: the window is closed at once.
  const std::wstring ping = L"ping -n 1 127.0.0.1 & echo %computername%";
  std::optional<Started> console;
  EXPECT_TRUE(Enter(ping, [&] { return (console = started.WaitFor(L"cmd.exe", 0ms)).has_value(); }))
      << started.Seen() << Trace();
  if (console) {
    const std::wstring& line = console->commandLine;
    std::printf("began: %ls\n", line.c_str());
    EXPECT_GE(line.size(), ping.size() + 3);
    EXPECT_EQ(line.substr(line.size() - ping.size() - 3), L"/K " + ping) << text::WideToUtf8(line);
    win::UniqueHandle process(OpenProcess(PROCESS_TERMINATE, FALSE, console->id));
    if (process) TerminateProcess(process.Get(), 0);
  }
  EXPECT_TRUE(MenuCloses());
}

// "%name%" that names no variable, with results: the selected result opens; with none
// selected (Up walked back into the box) nothing opens and the menu stays.
TEST_F(SearchEnter, AnUndefinedVariableWithResultsOpensTheSelectedResultOnly) {
  wchar_t folder[MAX_PATH] = {};
  SHGetFolderPathW(nullptr, CSIDL_PROGRAMS, nullptr, 0, folder);
  const std::wstring link = win::IncludeTrailingBackslash(folder) + L"%Quokka Env%.lnk";
  ASSERT_TRUE(shell::CreateShortcut(FakeProgram(), L"from-the-shortcut", link, L""));
  Desktop desktop(L"");
  desktop.StartMenuvo();
  ASSERT_TRUE(OpenMenu());
  auto opened = [&] { return desktop.Log().find("companion_fake_program.exe: from-the-shortcut") != std::string::npos; };
  const std::wstring text = L"%quokka env%";
  TypeIntoBox(text);
  EXPECT_NE(Shown("%quokka env%").find("|0:%Quokka Env%"), std::string::npos) << Trace();

  const size_t enters = Count("Search Enter:");
  PressKey(VK_UP);
  Pause(300ms);
  PressKey(VK_RETURN);
  if (!WaitUntil([&] { return Count("Search Enter:") > enters; }, 3s)) {
    std::fprintf(stderr, "Up and Enter lost once; pressing again\n");
    FocusBox();
    PressKey(VK_UP);
    Pause(300ms);
    PressKey(VK_RETURN);
  }
  EXPECT_TRUE(WaitUntil([&] { return Count("Search Enter:%quokka env% selected=-1") == 1; }, 3s)) << Trace();
  Pause(1s);
  EXPECT_TRUE(IsWindowVisible(Menu())) << "the menu closed though nothing opened";
  EXPECT_FALSE(opened()) << desktop.Log();
  EXPECT_EQ(BoxText(), text);

  // Down selects the result again; Enter opens it.
  PressKey(VK_DOWN);
  Pause(300ms);
  EXPECT_TRUE(PressEnterUntil(opened)) << desktop.Log() << Trace();
  EXPECT_TRUE(MenuCloses());
  DeleteFileW(link.c_str());
}

}  // namespace
}  // namespace menuvo::startmenu
