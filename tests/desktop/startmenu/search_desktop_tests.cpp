// Search as you type on the virtual desktop, with real key input into the menu's search box:
// web addresses at once, one search per burst of typing, the same text searched twice, drive
// roots completed, Control Panel entries before any index, Enter and a right click on
// results, and the whole index hand-over with the real search-index program. What the list
// shows is read from the program's "Search shown:" traces; screenshots are saved.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <shlobj.h>

#include "common/shell/shortcuts.h"
#include "tests/desktop/startmenu/drop_target_window.h"
#include "tests/desktop/startmenu/search_desktop_helpers.h"
#include "ui/drag_drop.h"

namespace menuvo::startmenu {
namespace {

using namespace desktop_test;
using namespace std::chrono_literals;
using companions::desktop_test::DragFromTo;

HWND FindChildNamed(HWND parent, const wchar_t* name);

std::wstring StartMenuPrograms() {
  wchar_t path[MAX_PATH] = {};
  SHGetFolderPathW(nullptr, CSIDL_PROGRAMS, nullptr, 0, path);
  return win::IncludeTrailingBackslash(path);
}

// "Quokka Tool" in the user's Start Menu for the time of a test.
class QuokkaShortcut {
 public:
  QuokkaShortcut() : path_(StartMenuPrograms() + L"Quokka Tool.lnk") {
    made_ = shell::CreateShortcut(win::ExeFolder() + L"companion_fake_program.exe", L"", path_, L"");
  }
  ~QuokkaShortcut() { DeleteFileW(path_.c_str()); }
  bool Made() const { return made_; }

 private:
  std::wstring path_;
  bool made_ = false;
};

// Menuvo in that menu style, its menu open with the keys going to the search box.
bool OpenMenuInStyle(Desktop& desktop, int style) {
  WriteMainIni(desktop.Profile(), L"win8Style", std::to_wstring(style).c_str());
  desktop.StartMenuvo();
  return OpenMenu();
}

TEST_F(SearchDesktop, TypingSearchesTheStartMenuControlPanelAndTheDriveBeforeAnyIndex) {
  const std::wstring programs = StartMenuPrograms();
  ASSERT_TRUE(shell::CreateShortcut(win::ExeFolder() + L"companion_fake_program.exe", L"",
                                    programs + L"Quokka Tool.lnk", L""));
  Desktop desktop(L"");
  desktop.StartMenuvo();
  ASSERT_TRUE(OpenMenu());
  ASSERT_TRUE(SearchBox());

  // A web address is one Internet item at once, without a search.
  TypeIntoBox(L"www.");
  EXPECT_NE(Shown("www.", 3s).find("|7:www."), std::string::npos) << Trace();
  Screenshot(L"search_web_address");
  EXPECT_EQ(Count("Search started:"), 0u);
  ClearBox();

  // Three quick characters: one search, for the whole text.
  TypeIntoBox(L"quo");
  const std::string quokka = Shown("quo");
  EXPECT_NE(quokka.find("|0:Quokka Tool"), std::string::npos) << Trace();
  EXPECT_EQ(Count("Search started:q\n") + Count("Search started:qu\n"), 0u) << Trace();
  EXPECT_EQ(Count("Search started:quo\n"), 1u) << Trace();
  Screenshot(L"search_quokka");
  // The steps' painted moment is the one the paint ended, as the painted line's: no trace
  // written after it is counted in.
  const std::string all = Trace();
  const size_t steps = all.rfind("Search steps, microseconds:quo ");
  const size_t paint = all.rfind("Search painted, microseconds:quo ");
  ASSERT_NE(steps, std::string::npos);
  ASSERT_NE(paint, std::string::npos);
  const size_t done = all.find(" done=", paint), painted = all.find(" painted=", steps);
  EXPECT_EQ(std::atoll(all.c_str() + done + 6), std::atoll(all.c_str() + painted + 9))
      << all.substr(paint, all.find('\n', paint) - paint) << "\n"
      << all.substr(steps, all.find('\n', steps) - steps);

  // The same text again searches again.
  FocusBox();
  PressKey(VK_BACK);
  if (!WaitUntil([] { return BoxText() == L"qu"; }, 2s)) {
    std::fprintf(stderr, "Backspace lost once; pressing again\n");
    SayWhereKeysGo();
    FocusBox();
    PressKey(VK_BACK);
  }
  ASSERT_TRUE(WaitUntil([] { return BoxText() == L"qu"; }, 2s));
  TypeIntoBox(L"o");
  ASSERT_TRUE(WaitUntil([] { return BoxText() == L"quo"; }, 2s));
  EXPECT_TRUE(WaitUntil([&] { return Count("Search started:quo\n") == 2; }, 5s)) << Trace();

  // Enter opens the selected program (the first row of Programs).
  auto launched = [&] { return desktop.Log().find("companion_fake_program.exe") != std::string::npos; };
  EXPECT_TRUE(PressEnterUntil(launched)) << desktop.Log() << Trace();
  EXPECT_NE(Trace().find("ShellMyProgramByEnter="), std::string::npos);

  // Control Panel entries are found before the index was ever opened.
  ASSERT_TRUE(OpenMenu());
  ClearBox();
  TypeIntoBox(L"mouse");
  const std::string mouse = Shown("mouse");
  EXPECT_NE(mouse.find("|1:Mouse"), std::string::npos) << Trace();
  Screenshot(L"search_mouse_control_panel");

  // A drive root lists up to 26 of its entries, folders first.
  ClearBox();
  TypeIntoBox(L"C:\\");
  const std::string root = Shown("C:\\");
  std::vector<std::string> names;
  for (size_t at = root.find("|-1:"); at != std::string::npos; at = root.find("|-1:", at + 1)) {
    size_t end = root.find('|', at + 4);
    if (end == std::string::npos) end = root.rfind(" selected=");
    names.push_back(root.substr(at + 4, end - at - 4));
  }
  EXPECT_FALSE(names.empty()) << root;
  EXPECT_LE(names.size(), 26u);
  bool sawFile = false;
  for (const std::string& name : names) {
    const DWORD a = GetFileAttributesA(("C:\\" + name).c_str());
    ASSERT_NE(a, INVALID_FILE_ATTRIBUTES) << name;
    const bool folder = a & FILE_ATTRIBUTE_DIRECTORY;
    if (!folder) sawFile = true;
    EXPECT_FALSE(folder && sawFile) << "a folder after a file: " << name;
  }
  Screenshot(L"search_drive_root");
  DeleteFileW((programs + L"Quokka Tool.lnk").c_str());
}

// Dark (text) pixels in the screen rectangle.
int DarkPixels(const RECT& area) {
  int dark = 0;
  for (uint32_t pixel : companions::desktop_test::CaptureScreen(area)) {
    const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    if (r + g + b < 3 * 128) ++dark;
  }
  return dark;
}

class SearchingLabel : public SearchDesktop, public ::testing::WithParamInterface<int> {};

TEST_P(SearchingLabel, ShowsWhileASlowSearchRuns) {
  const int style = GetParam();
  SetEnvironmentVariableW(L"MENUVO_SEARCH_SLOW_MS", L"4000");
  const QuokkaShortcut quokka;
  ASSERT_TRUE(quokka.Made());
  Desktop desktop(L"");
  ASSERT_TRUE(OpenMenuInStyle(desktop, style));
  TypeIntoBox(L"quo");
  ASSERT_TRUE(WaitUntil([&] { return Count("Search started:quo\n") == 1; }, 5s)) << Trace();
  Pause(1000ms);  // well inside the slow search
  // The label's place: the result panel at (9, 10) of the menu, the label 20 below its top.
  const RECT menu = RectOf(Menu());
  const RECT label{menu.left + 9, menu.top + 30, menu.left + 250, menu.top + 48};
  Screenshot(L"search_searching_label_style" + std::to_wstring(style));
  EXPECT_GT(DarkPixels(label), 20) << "\"Searching...\" is not on the screen";
  // The results take its place.
  EXPECT_NE(Shown("quo").find("|0:Quokka Tool"), std::string::npos) << Trace();
  // Typing on over shown results: the label comes back while the next search runs.
  TypeIntoBox(L"k");
  ASSERT_TRUE(WaitUntil([&] { return Count("Search started:quok\n") == 1; }, 5s)) << Trace();
  Pause(1000ms);
  Screenshot(L"search_searching_label_again_style" + std::to_wstring(style));
  EXPECT_GT(DarkPixels(label), 20) << "\"Searching...\" is not on the screen the second time";
  EXPECT_NE(Shown("quok").find("|0:Quokka Tool"), std::string::npos) << Trace();
  // A new text while a search runs stops that search before its next result: nothing of it
  // is shown, and the new text's search comes.
  TypeIntoBox(L"x");
  ASSERT_TRUE(WaitUntil([&] { return Count("Search started:quokx\n") == 1; }, 5s)) << Trace();
  FocusBox();
  PressKey(VK_BACK);
  if (!WaitUntil([] { return BoxText() == L"quok"; }, 2s)) {
    std::fprintf(stderr, "Backspace lost once; pressing again\n");
    FocusBox();
    PressKey(VK_BACK);
  }
  ASSERT_TRUE(WaitUntil([&] { return Count("Search started:quok\n") == 2; }, 5s)) << Trace();
  EXPECT_TRUE(WaitUntil([&] { return Count("Search shown:quok|") == 2; }, 10s)) << Trace();
  EXPECT_EQ(Count("Search shown:quokx"), 0u) << Trace();
  SetEnvironmentVariableW(L"MENUVO_SEARCH_SLOW_MS", nullptr);
}
INSTANTIATE_TEST_SUITE_P(BothStyles, SearchingLabel, ::testing::Values(0, 1));

// Pixels of the area that differ from the area's first column in the same screen row: the
// highlighted row is one picture stretched sideways, so anything drawn on it stands out.
int PixelsUnlikeTheFirstColumn(const RECT& area) {
  const std::vector<uint32_t> pixels = companions::desktop_test::CaptureScreen(area);
  const int width = area.right - area.left;
  auto channel = [](uint32_t p, int shift) { return int((p >> shift) & 0xFF); };
  int unlike = 0;
  for (size_t at = 0; at < pixels.size(); ++at) {
    const uint32_t first = pixels[at - at % size_t(width)];
    for (int shift : {0, 8, 16})
      if (std::abs(channel(pixels[at], shift) - channel(first, shift)) > 40) {
        ++unlike;
        break;
      }
  }
  return unlike;
}

class MoreResultsRow : public SearchDesktop, public ::testing::WithParamInterface<int> {};

TEST_P(MoreResultsRow, HighlightedShowsNoRightColumnCaptionThrough) {
  const int style = GetParam();
  const QuokkaShortcut quokka;
  ASSERT_TRUE(quokka.Made());
  Desktop desktop(L"");
  ASSERT_TRUE(OpenMenuInStyle(desktop, style));
  TypeIntoBox(L"quo");
  EXPECT_NE(Shown("quo").find("|0:Quokka Tool"), std::string::npos) << Trace();
  // The row lies 48 pixels above the search frame, which ends 18 above the window's foot;
  // the right column's lowest rows ("Help and Support") share its height in the other views.
  const RECT menu = RectOf(Menu());
  const RECT row{menu.left + 13, menu.bottom - 96, menu.right - 13, menu.bottom - 61};
  // Left of the row's logo: nothing but the row's own background.
  const RECT rowStart{row.left + 2, row.top + 10, row.left + 8, row.bottom - 10};
  const std::vector<uint32_t> before = companions::desktop_test::CaptureScreen(rowStart);
  // Right of the row's own logo and caption only the highlight itself may show.
  const RECT plain{row.left + 130, row.top + 6, row.right - 30, row.bottom - 6};
  const std::wstring name = L"search_more_results_highlighted_style" + std::to_wstring(style);
  // The pointer on the caption, then at the row's far end, where the right column's rows lie
  // in the other views: the whole row is highlighted and nothing shows through it.
  for (const int x : {row.left + 60, row.right - 20}) {
    MoveCursor(POINT{x, (row.top + row.bottom) / 2});
    Pause(500ms);
    Screenshot(name + (x == row.left + 60 ? L"_caption" : L"_end"));
    EXPECT_TRUE(companions::desktop_test::CaptureScreen(rowStart) != before)
        << "the row is not highlighted with the pointer at x " << x - row.left;
    EXPECT_LT(PixelsUnlikeTheFirstColumn(plain), 10)
        << "something shows through the highlighted row, pointer at x " << x - row.left;
  }
}
INSTANTIATE_TEST_SUITE_P(BothStyles, MoreResultsRow, ::testing::Values(0, 1));

TEST_F(SearchDesktop, AResultIsDraggedOutAndAShortPressAndReleaseOpensIt) {
  const std::wstring programs = StartMenuPrograms();
  const std::wstring link = programs + L"Quokka Tool.lnk";
  ASSERT_TRUE(shell::CreateShortcut(win::ExeFolder() + L"companion_fake_program.exe", L"", link, L""));
  Desktop desktop(L"");
  desktop.StartMenuvo();
  ASSERT_TRUE(OpenMenu());
  TypeIntoBox(L"quokka");
  ASSERT_NE(Shown("quokka").find("|0:Quokka Tool"), std::string::npos) << Trace();
  HWND list = FindChildNamed(Menu(), L"RdListViewSearch");
  ASSERT_TRUE(list);
  const RECT r = RectOf(list);
  const POINT row{r.left + 60, r.top + 25 + 12};  // under the Programs header

  // Dragged onto a window that takes drops (of this test: Wine's folder windows take none):
  // the shell's object of the shortcut itself, offered as a copy or a link; nothing opens.
  {
    DropTargetWindow target;
    ASSERT_TRUE(target.Registered());
    DragFromTo(row, target.DropPoint());
    target.WaitForDrop(3s);
    Screenshot(L"search_result_dragged_out");
    ASSERT_EQ(target.Dropped().size(), 1u) << Trace();
    EXPECT_EQ(text::ToLower(target.Dropped()[0]), text::ToLower(link));
    EXPECT_EQ(target.Offered(), DWORD(DROPEFFECT_COPY | DROPEFFECT_LINK));
    EXPECT_EQ(desktop.Log().find("companion_fake_program.exe"), std::string::npos)
        << "the drag opened the result";
  }

  // A press and release that stays inside the drag rectangle is a click: the result opens.
  if (!IsWindowVisible(Menu())) {
    ASSERT_TRUE(OpenMenu());
  }
  ClearBox();
  TypeIntoBox(L"quokka");
  ASSERT_NE(Shown("quokka").find("|0:Quokka Tool"), std::string::npos) << Trace();
  const SIZE within = ui::DragThreshold();
  auto launched = [&] { return desktop.Log().find("companion_fake_program.exe") != std::string::npos; };
  DragFromTo(row, POINT{row.x + within.cx, row.y + within.cy});
  if (!WaitUntil(launched, 5s)) {
    std::fprintf(stderr, "short drag changed nothing; once more\n");
    if (!IsWindowVisible(Menu())) {
      ASSERT_TRUE(OpenMenu());
    }
    DragFromTo(row, POINT{row.x + within.cx, row.y + within.cy});
  }
  EXPECT_TRUE(WaitUntil(launched, 10s)) << desktop.Log() << Trace();
  EXPECT_NE(Trace().find("ShellMyProgramByMouseDown="), std::string::npos);
  DeleteFileW(link.c_str());
}

// Results of a few queries in each style (style 1 with large text), saved to be looked at;
// a shortcut made after a search is found by the next one.
class SearchScreens : public SearchDesktop, public ::testing::WithParamInterface<int> {};

TEST_P(SearchScreens, ResultsOfAFewQueriesAndAShortcutMadeBetweenSearches) {
  const int style = GetParam();
  const std::wstring programs = StartMenuPrograms();
  ASSERT_TRUE(shell::CreateShortcut(win::ExeFolder() + L"companion_fake_program.exe", L"",
                                    programs + L"Quokka Tool.lnk", L""));
  DeleteFileW((programs + L"Quokka Two.lnk").c_str());
  Desktop desktop(L"");
  WriteMainIni(desktop.Profile(), L"win8Style", std::to_wstring(style).c_str());
  if (style == 1) WriteMainIni(desktop.Profile(), L"FontSize", L"1");
  desktop.StartMenuvo();
  ASSERT_TRUE(OpenMenu());
  const std::wstring suffix = L"_style" + std::to_wstring(style) + (style == 1 ? L"_large" : L"");
  const struct {
    const wchar_t* text;
    const char* key;
    const char* expected;
    const wchar_t* name;
  } queries[] = {{L"quo", "quo", "|0:Quokka Tool", L"search_results_program"},
                 {L"mouse", "mouse", "|1:Mouse", L"search_results_control_panel"},
                 {L"C:\\w", "C:\\w", "|-1:", L"search_results_completion"}};
  for (const auto& q : queries) {
    ClearBox();
    TypeIntoBox(q.text);
    EXPECT_NE(Shown(q.key).find(q.expected), std::string::npos) << q.key << "\n" << Trace();
    Screenshot(q.name + suffix);
  }
  // The walks keep the Start Menu between searches: a change below it is seen.
  ASSERT_TRUE(shell::CreateShortcut(win::ExeFolder() + L"companion_fake_program.exe", L"",
                                    programs + L"Quokka Two.lnk", L""));
  ClearBox();
  TypeIntoBox(L"quokka");
  const std::string both = Shown("quokka");
  EXPECT_NE(both.find("|0:Quokka Tool"), std::string::npos) << both;
  EXPECT_NE(both.find("|0:Quokka Two"), std::string::npos) << both;
  Screenshot(L"search_results_two_programs" + suffix);
  for (const wchar_t* name : {L"Quokka Tool.lnk", L"Quokka Two.lnk"})
    DeleteFileW((programs + name).c_str());
}
INSTANTIATE_TEST_SUITE_P(BothStyles, SearchScreens, ::testing::Values(0, 1));

HWND FindChildNamed(HWND parent, const wchar_t* name) {
  struct Find {
    const wchar_t* name;
    HWND found;
  } find{name, nullptr};
  EnumChildWindows(parent, [](HWND w, LPARAM p) -> BOOL {
    auto* f = reinterpret_cast<Find*>(p);
    wchar_t text[64] = {};
    GetWindowTextW(w, text, 64);
    if (wcscmp(text, f->name) != 0) return TRUE;
    f->found = w;
    return FALSE;
  }, LPARAM(&find));
  return find.found;
}

// A popup menu window of any process is showing.
bool PopupMenuShowing() {
  HWND menu = FindWindowW(L"#32768", nullptr);
  return menu && IsWindowVisible(menu);
}

size_t Occurrences(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

void MakeFile(const std::wstring& path) {
  win::ForceDirectories(win::ExtractFileDir(path));
  ASSERT_TRUE(win::WriteFileAtomic(path, "x"));
}

TEST_F(SearchDesktop, TheIndexIsHandedOverAndTheNextSearchReadsIt) {
  const std::wstring tree = FreshTempFolder(L"menuvo_index_tree");
  const std::wstring startMenu = tree + L"ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\";
  win::ForceDirectories(startMenu);
  for (int i = 1; i <= 5; ++i)
    ASSERT_TRUE(shell::CreateShortcut(win::ExeFolder() + L"companion_fake_program.exe", L"",
                                      startMenu + L"Xyzzy " + std::to_wstring(i) + L".lnk", L""));
  for (const wchar_t* file : {L"Tools\\xyzzy1.exe", L"Tools\\xyzzy2.exe", L"Tools\\xyzzy3.exe",
                              L"Tools\\Tasquel.exe", L"Tools\\tasquelhelp.exe", L"Docs\\xyzzy notes.txt"})
    MakeFile(tree + file);
  const std::wstring indexFile = FreshTempFolder(L"menuvo_index_file") + L"VolumeIndex.dat";
  SetEnvironmentVariableW(L"MENUVO_INDEX_ROOTS", tree.c_str());
  SetEnvironmentVariableW(L"MENUVO_INDEX_FILE", indexFile.c_str());
  SetEnvironmentVariableW(L"MENUVO_INDEX_REQUEST_MS", L"2000");

  Desktop desktop(L"");
  Process companion(Dist() + L"Kelvra.exe", L"");  // serves "Kelvra_Win": starts Trawlix.exe
  desktop.StartMenuvo();
  ASSERT_TRUE(WaitUntil([&] { return Trace().find("NTIndexAppExit") != std::string::npos; }, 90s))
      << Trace() << desktop.Log();
  EXPECT_NE(Trace().find("Send NTFSBEGIN"), std::string::npos);
  EXPECT_NE(Trace().find("TIdx Re=1"), std::string::npos) << Trace();
  EXPECT_NE(desktop.Log().find("started Trawlix.exe /service"), std::string::npos) << desktop.Log();
  EXPECT_TRUE(WaitUntil([&] { return Trace().find("Trawlix Exit") != std::string::npos; }, 10s))
      << "the search-index program did not end on Exit";
  EXPECT_TRUE(win::FileExists(indexFile));

  ASSERT_TRUE(OpenMenu());
  TypeIntoBox(L"xyzzy");
  const std::string found = Shown("xyzzy");
  // Five shortcuts, then one program of each program category at most; the file from the index.
  EXPECT_EQ(Occurrences(found, "|0:Xyzzy "), 5u) << found;
  EXPECT_LE(Occurrences(found, ".exe"), 2u) << found;
  EXPECT_GE(Occurrences(found, ".exe"), 1u) << found;
  EXPECT_NE(found.find("|6:xyzzy notes.txt"), std::string::npos) << found;
  Screenshot(L"search_index_xyzzy");
  // A right click on a program reports its path to the service program.
  {
    HWND list = FindChildNamed(Menu(), L"RdListViewSearch");
    ASSERT_TRUE(list);
    const RECT r = RectOf(list);
    auto reported = [&] { return desktop.Log().find("right click ") != std::string::npos; };
    MoveCursor({r.left + 60, r.top + 23 * 2 + 11});
    MouseButtons({MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP});
    if (!WaitUntil(reported, 3s)) {
      std::fprintf(stderr, "right click lost once; clicking again\n");
      MouseButtons({MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP});
    }
    EXPECT_TRUE(WaitUntil(reported, 5s)) << desktop.Log();
    EXPECT_NE(desktop.Log().find("Xyzzy 2.lnk"), std::string::npos) << desktop.Log();
    // The service program shows the item's shell menu; it is closed again.
    if (WaitUntil(PopupMenuShowing, 5s)) {
      PressKey(VK_ESCAPE);
      if (!WaitUntil([] { return !PopupMenuShowing(); }, 3s)) PressKey(VK_ESCAPE);
      EXPECT_TRUE(WaitUntil([] { return !PopupMenuShowing(); }, 3s));
    }
  }
  // The item's shell menu took the foreground and left it with no window: the menu closes a
  // moment later (unless the foreground comes back to it), then it is opened again.
  WaitUntil([] { return !IsWindowVisible(Menu()) || GetForegroundWindow() == Menu(); }, 2s);
  ASSERT_TRUE(OpenMenu());

  // The search-index program's own file never shows; its neighbour does.
  ClearBox();
  TypeIntoBox(L"tasquel");
  const std::string own = Shown("tasquel");
  EXPECT_EQ(own.find("Tasquel.exe"), std::string::npos) << own;
  EXPECT_NE(own.find("tasquelhelp.exe"), std::string::npos) << own;

  // Control Panel entries come from the index now; a right click shows their one-entry menu.
  ClearBox();
  TypeIntoBox(L"mouse");
  EXPECT_NE(Shown("mouse").find("|1:Mouse"), std::string::npos) << Trace();
  HWND list = FindChildNamed(Menu(), L"RdListViewSearch");
  ASSERT_TRUE(list);
  RECT r = RectOf(list);
  MoveCursor({r.left + 60, r.top + 23 + 11});
  MouseButtons({MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP});
  if (!WaitUntil(PopupMenuShowing, 3s)) {
    std::fprintf(stderr, "right click lost once; clicking again\n");
    MouseButtons({MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP});
  }
  EXPECT_TRUE(WaitUntil(PopupMenuShowing, 5s));
  Screenshot(L"search_control_panel_menu");
  PressKey(VK_ESCAPE);
  WaitUntil([] { return !PopupMenuShowing(); }, 3s);

  // Enter with a known tool's name and no results starts the tool, once the reader ran.
  ClearBox();
  TypeIntoBox(L"notepad");
  EXPECT_EQ(Shown("notepad").find("|"), std::string::npos);  // nothing in the test's tree
  EXPECT_TRUE(PressEnterUntil([&] { return Trace().find("F2=notepad.exe") != std::string::npos; }, 5s))
      << Trace();
  HWND notepad = nullptr;
  EXPECT_TRUE(WaitUntil([&] { return (notepad = FindWindowW(L"Notepad", nullptr)) != nullptr; }, 15s));
  if (notepad) PostMessageW(notepad, WM_CLOSE, 0, 0);
  SetEnvironmentVariableW(L"MENUVO_INDEX_REQUEST_MS", nullptr);
}

}  // namespace
}  // namespace menuvo::startmenu
