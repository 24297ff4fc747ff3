// The menu worked with the keyboard alone on the virtual desktop, with real key input: the
// Windows key through the taskbar double's hand-over, the rings of the lists, All Programs
// and search views, the right column and the power button, Enter and Escape in every view,
// Tab, and the keys typed right after the Windows key. Where the keyboard is comes from the
// program's "Keyboard at:" traces; after every key the focused window must be one the user
// can see. Screenshots of the highlighted places are saved.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <shlobj.h>
#include <tlhelp32.h>
#include <vector>

#include "common/shell/file_times.h"
#include "common/shell/shortcuts.h"
#include "startmenu/catalogue/usage_logic.h"
#include "tests/desktop/startmenu/startmenu_desktop_fixture.h"

namespace menuvo::startmenu {
namespace {

using namespace desktop_test;
using namespace test_input;
using namespace std::chrono_literals;

void Pause(std::chrono::milliseconds time) { WaitUntil([] { return false; }, time); }

void Press(WORD vk, bool shift = false) {
  if (shift)
    PressChord({VK_SHIFT, vk});
  else
    PressKey(vk);
}

std::wstring TextOf(HWND w) {
  wchar_t text[512] = {};
  SendMessageW(w, WM_GETTEXT, 512, LPARAM(text));
  return text;
}

HWND Part(const wchar_t* name) { return FindWindowExW(Menu(), nullptr, nullptr, name); }

HWND MenuFocus() {
  GUITHREADINFO info{sizeof info};
  GetGUIThreadInfo(GetWindowThreadProcessId(Menu(), nullptr), &info);
  return info.hwndFocus;
}

// The keyboard is somewhere the user sees: a shown window of the menu, and no list under
// the search results.
bool FocusShown() {
  HWND focus = MenuFocus();
  if (!focus || !IsWindowVisible(focus)) return false;
  if (focus != Menu() && !IsChild(Menu(), focus)) return false;
  const bool searching = IsWindowVisible(Part(L"pnl_SearchClient"));
  wchar_t cls[32] = {};
  GetClassNameW(focus, cls, 32);
  return !(searching && std::wstring(cls) == WC_TREEVIEWW);
}

class KeyboardDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    trace_ = UseFreshTraceFile(L"menuvo_keys");
    programs_ = KnownFolder(CSIDL_PROGRAMS);
    bin_ = FreshTempFolder(L"menuvo_keys_bin");
    for (const wchar_t* name : {L"Editor.exe", L"Viewer.exe", L"Player.exe"})
      ASSERT_TRUE(CopyFileW((win::ExeFolder() + L"companion_fake_program.exe").c_str(),
                            (bin_ + name).c_str(), FALSE));
    Shortcut(L"Kb Alpha Editor.lnk", L"Editor.exe");
    Shortcut(L"Kb Beta Viewer.lnk", L"Viewer.exe");
    Shortcut(L"Kb Media\\Kb Player.lnk", L"Player.exe");
  }
  void TearDown() override {
    for (const wchar_t* name : {L"Kb Alpha Editor.lnk", L"Kb Beta Viewer.lnk", L"Kb Media\\Kb Player.lnk"})
      DeleteFileW((programs_ + name).c_str());
    RemoveDirectoryW((programs_ + L"Kb Media").c_str());
  }
  static std::wstring KnownFolder(int csidl) {
    wchar_t path[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, csidl, nullptr, 0, path);
    return win::IncludeTrailingBackslash(path);
  }
  void Shortcut(const std::wstring& name, const wchar_t* program) {
    win::ForceDirectories(win::ExtractFileDir(programs_ + name));
    ASSERT_TRUE(shell::CreateShortcut(bin_ + program, L"", programs_ + name, L""));
  }
  // Two pinned programs and one frequent one.
  void SeedStores(const Desktop& d) {
    const std::wstring data = d.Profile() + L"AppData\\LocalLow\\Zorvik\\Menuvo\\";
    win::ForceDirectories(data);
    std::ofstream(text::WideToUtf8(data + L"UserPinData.dat"), std::ios::binary)
        << "Kb Alpha Editor.lnk\r\nKb Beta Viewer.lnk\r\n";
    const std::vector<std::wstring> lines = {catalogue::FormatUserDataLine(
        programs_ + L"Kb Media\\Kb Player.lnk", shell::NowLocal(), L"Kb Player")};
    std::ofstream(text::WideToUtf8(data + L"UserData.ini"), std::ios::binary)
        << catalogue::EncodeUserDataText(lines);
  }
  std::string Trace() const { return ReadText(trace_); }
  size_t Moves() const {
    const std::string all = Trace();
    size_t n = 0;
    for (size_t at = all.find("Keyboard at:"); at != std::string::npos; at = all.find("Keyboard at:", at + 1)) ++n;
    return n;
  }
  // Where the last key left the keyboard.
  std::string At() const {
    const std::string all = Trace();
    const size_t at = all.rfind("Keyboard at:");
    if (at == std::string::npos) return "";
    std::string line = all.substr(at + 12, all.find('\n', at) - at - 12);
    line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
    return line;
  }
  // Presses the key (once more when Wine dropped it) and says where the keyboard went.
  std::string Step(WORD vk, bool shift = false) {
    const size_t before = Moves();
    Press(vk, shift);
    if (!WaitUntil([&] { return Moves() > before || !IsWindowVisible(Menu()); }, 2s)) {
      std::fprintf(stderr, "key %u lost once; pressing again\n", unsigned(vk));
      Press(vk, shift);
      WaitUntil([&] { return Moves() > before || !IsWindowVisible(Menu()); }, 2s);
    }
    Pause(50ms);
    return IsWindowVisible(Menu()) ? At() : "closed";
  }
  // The Windows key, through the taskbar double's hand-over.
  bool OpenWithWindowsKey() {
    if (IsWindowVisible(Menu())) return true;
    Press(VK_LWIN);
    if (!WaitUntil([] { return IsWindowVisible(Menu()) != FALSE; }, 5s)) {
      Press(VK_LWIN);
      if (!WaitUntil([] { return IsWindowVisible(Menu()) != FALSE; }, 5s)) return false;
    }
    return WaitUntil([] { return MenuFocus() == SearchBox(); }, 3s);
  }
  struct Stroke {
    WORD vk;
    bool shift;
    const char* at;      // where the keyboard is after it
    const wchar_t* shot;  // a screenshot of it, or null
  };
  // Each stroke in turn: where the keyboard went, and that the user can see it.
  void Walk(const char* view, std::initializer_list<Stroke> strokes) {
    for (const Stroke& s : strokes) {
      const std::string at = Step(s.vk, s.shift);
      EXPECT_EQ(at, s.at) << view << ", key " << s.vk;
      if (IsWindowVisible(Menu())) {
        EXPECT_TRUE(FocusShown()) << view << " at " << at;
      }
      if (s.shot) Screenshot(s.shot);
    }
  }

  std::wstring trace_, programs_, bin_;
};

TEST_F(KeyboardDesktop, TheWholeRingInEveryViewWithEnterEscapeAndTab) {
  Desktop desktop(L"--edge bottom");
  WriteMainIni(desktop.Profile(), L"win8Style", L"0");
  SeedStores(desktop);
  desktop.StartMenuvo();
  ASSERT_TRUE(WaitUntil([&] { return desktop.HeartbeatAnswered(); }, 5s));
  ASSERT_TRUE(OpenWithWindowsKey());

  // The lists view: Down runs box, pinned rows, frequent row, All Programs, box; Up back.
  Walk("lists", {{VK_DOWN, false, "pinned 0", L"keys_lists_pinned"},
                 {VK_DOWN, false, "pinned 1", nullptr},
                 {VK_DOWN, false, "frequent 0", nullptr},
                 {VK_DOWN, false, "programs", L"keys_lists_all_programs_row"},
                 {VK_DOWN, false, "box", nullptr},
                 {VK_UP, false, "programs", nullptr},
                 {VK_UP, false, "frequent 0", L"keys_lists_frequent"},
                 {VK_UP, false, "pinned 1", nullptr},
                 {VK_UP, false, "pinned 0", nullptr},
                 {VK_UP, false, "box", nullptr},
                 // Sideways: the box leads to the power button, a list to the right column.
                 {VK_RIGHT, false, "power", L"keys_power"},
                 {VK_DOWN, false, "row 0", L"keys_right_row"},
                 // Right on the user's folder row goes back to the left column.
                 {VK_RIGHT, false, "frequent 0", nullptr},
                 {VK_LEFT, false, "row 0", nullptr},
                 {VK_UP, false, "power", nullptr},
                 {VK_LEFT, false, "frequent 0", nullptr},
                 // Tab: right column, power button, box, left column.
                 {VK_TAB, false, "row 0", nullptr},
                 {VK_TAB, false, "power", nullptr},
                 {VK_TAB, false, "box", nullptr},
                 {VK_TAB, false, "pinned 0", nullptr},
                 {VK_TAB, true, "box", nullptr}});
  // Down through the right column passes its rows top down, reaches the power button and
  // wraps to the first row.
  EXPECT_EQ(Step(VK_RIGHT), "power");
  std::vector<int> rows;
  for (int i = 0; i < 25; ++i) {
    const std::string at = Step(VK_DOWN);
    if (at == "power") break;
    ASSERT_EQ(at.rfind("row ", 0), 0u) << at;
    rows.push_back(std::stoi(at.substr(4)));
  }
  ASSERT_GE(rows.size(), 3u);
  EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end()) && std::adjacent_find(rows.begin(), rows.end()) == rows.end());
  EXPECT_EQ(Step(VK_DOWN), "row " + std::to_string(rows.front()));
  EXPECT_EQ(Step(VK_UP), "power");
  EXPECT_EQ(Step(VK_UP), "row " + std::to_string(rows.back()));
  // Enter with nothing highlighted does nothing; on a pinned row it starts the program.
  Walk("lists", {{VK_LEFT, false, "frequent 0", nullptr}, {VK_UP, false, "pinned 1", nullptr},
                 {VK_UP, false, "pinned 0", nullptr}, {VK_UP, false, "box", nullptr}});
  Press(VK_RETURN);
  Pause(500ms);
  EXPECT_TRUE(IsWindowVisible(Menu()));
  Step(VK_DOWN);
  EXPECT_EQ(Step(VK_RETURN), "closed");
  EXPECT_TRUE(WaitUntil([&] { return desktop.Log().find("Editor.exe") != std::string::npos; }, 5s)) << desktop.Log();

  // All Programs: Enter on the row switches, the tree and "Back" take the ring's places,
  // Escape comes back without closing, a second Escape closes.
  ASSERT_TRUE(OpenWithWindowsKey());
  Walk("all programs", {{VK_UP, false, "programs", nullptr}, {VK_RETURN, false, "programs", nullptr}});
  ASSERT_TRUE(WaitUntil([] { return IsWindowVisible(Part(L"TreeView_Program")) != FALSE; }, 3s));
  const std::string last = Step(VK_UP);
  EXPECT_EQ(last.rfind("tree ", 0), 0u) << last;
  Screenshot(L"keys_all_programs_tree");
  Walk("all programs", {{VK_DOWN, false, "programs", L"keys_all_programs_back"},
                        {VK_DOWN, false, "box", nullptr},
                        {VK_DOWN, false, "tree 0", nullptr}});
  Walk("all programs", {{VK_ESCAPE, false, "box", nullptr}});
  EXPECT_TRUE(IsWindowVisible(Menu()));
  EXPECT_FALSE(IsWindowVisible(Part(L"TreeView_Program")));
  EXPECT_EQ(Step(VK_ESCAPE), "closed");

  // Search: Down walks the results (headings passed over) to "See more results" and back to
  // the box; Escape clears the search, a second Escape closes.
  ASSERT_TRUE(OpenWithWindowsKey());
  SendKeys({KeyDown('K'), KeyUp('K'), KeyDown('B'), KeyUp('B'), KeyDown(VK_SPACE), KeyUp(VK_SPACE)});
  ASSERT_TRUE(WaitUntil([] { return TextOf(SearchBox()) == L"kb "; }, 3s)) << text::WideToUtf8(TextOf(SearchBox()));
  ASSERT_TRUE(WaitUntil([&] { return Trace().find("Search shown:kb|") != std::string::npos; }, 10s)) << Trace();
  EXPECT_EQ(Step(VK_DOWN), "result 2");  // the search selected row 1; Down moves on
  Screenshot(L"keys_search_result");
  std::string at;
  for (int i = 0; i < 10 && at != "more"; ++i) at = Step(VK_DOWN);
  EXPECT_EQ(at, "more");
  Screenshot(L"keys_search_more_results");
  Walk("search", {{VK_DOWN, false, "box", nullptr},
                  {VK_UP, false, "more", nullptr},
                  {VK_TAB, false, "box", nullptr},
                  {VK_ESCAPE, false, "box", nullptr}});
  EXPECT_FALSE(IsWindowVisible(Part(L"pnl_SearchClient")));
  EXPECT_EQ(Step(VK_ESCAPE), "closed");

  // The other style draws the same places with its own pictures.
  WriteMainIni(desktop.Profile(), L"win8Style", L"1");
  SendMessageW(Menu(), protocol::kMsgSettingsChanged, 0, 0);
  ASSERT_TRUE(OpenWithWindowsKey());
  Walk("style 1", {{VK_DOWN, false, "pinned 0", L"keys_style1_pinned"},
                   {VK_RIGHT, false, "row 0", L"keys_style1_right_row"},
                   {VK_UP, false, "power", L"keys_style1_power"},
                   {VK_ESCAPE, false, "closed", nullptr}});
}

// A window of another program in front, with a text box of its own: keys that get past the
// menu land there.
class OtherWindow {
 public:
  OtherWindow() {
    window_ = CreateWindowExW(0, L"EDIT", L"Other program", WS_OVERLAPPEDWINDOW | WS_VISIBLE | ES_MULTILINE,
                              600, 100, 400, 300, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  }
  ~OtherWindow() { DestroyWindow(window_); }
  void ToFront() {
    SetWindowTextW(window_, L"");
    SetForegroundWindow(window_);
    SetFocus(window_);
    WaitUntil([&] { return GetForegroundWindow() == window_; }, 2s);
  }
  std::wstring Text() const { return TextOf(window_); }

 private:
  HWND window_ = nullptr;
};

int ProcessesNamed(const wchar_t* name) {
  int count = 0;
  win::UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  PROCESSENTRY32W entry{sizeof entry};
  for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more; more = Process32NextW(snapshot.Get(), &entry))
    if (_wcsicmp(entry.szExeFile, name) == 0) ++count;
  return count;
}

TEST_F(KeyboardDesktop, KeysTypedRightAfterTheWindowsKeyLandInTheBoxAndNowhereElse) {
  Desktop desktop(L"--edge bottom");
  desktop.StartMenuvo();
  const auto buttonShown = std::chrono::steady_clock::now();
  ASSERT_TRUE(WaitUntil([&] { return desktop.HeartbeatAnswered(); }, 5s));
  OtherWindow other;
  const int notepads = ProcessesNamed(L"notepad.exe");

  // In the Start button's first seconds on the taskbar the menu opens and keeps the keyboard
  // (the button used to take the foreground five seconds after it showed).
  other.ToFront();
  ASSERT_TRUE(OpenWithWindowsKey());
  WaitUntil([] { return false; }, std::chrono::duration_cast<std::chrono::milliseconds>(
                                      buttonShown + 6500ms - std::chrono::steady_clock::now()));
  EXPECT_EQ(GetForegroundWindow(), Menu());
  EXPECT_EQ(MenuFocus(), SearchBox());
  EXPECT_EQ(Step(VK_ESCAPE), "closed");

  // "notepad" at 15 characters a second, right after the Windows key, with another program
  // in front: all of it in the search box, in order, and nothing run.
  for (int run = 0; run < 3; ++run) {
    other.ToFront();
    PressKey(VK_LWIN);
    for (const char ch : std::string("notepad")) {
      PressKey(WORD(toupper(ch)));
      Pause(std::chrono::milliseconds(1000 / 15));
    }
    EXPECT_TRUE(WaitUntil([] { return IsWindowVisible(Menu()) && TextOf(SearchBox()) == L"notepad"; }, 5s))
        << "run " << run << ": box \"" << text::WideToUtf8(TextOf(SearchBox())) << "\"\n" << Trace();
    EXPECT_EQ(other.Text(), L"") << "run " << run;
    Screenshot(L"keys_typed_after_windows_key");
    Step(VK_ESCAPE);  // the search goes
    EXPECT_EQ(Step(VK_ESCAPE), "closed");
  }
  EXPECT_EQ(ProcessesNamed(L"notepad.exe"), notepads);
  EXPECT_EQ(Trace().find("Search Enter:"), std::string::npos);
}

}  // namespace
}  // namespace menuvo::startmenu
