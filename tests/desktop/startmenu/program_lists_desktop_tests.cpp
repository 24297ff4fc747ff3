// The pinned and frequent lists and All Programs on the virtual desktop, with real
// shortcuts made by the shell in this run's prefix and real mouse input: launching records
// the start and starts the program, a short drag is a click, a pinned row dragged onto
// another swaps them (kept after a restart), unpinning and pinning move rows between the
// lists, the question about a missing target, and the merged All Programs tree.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iostream>
#include <tuple>
#include <vector>

#include "common/shell/file_times.h"
#include "common/shell/shortcuts.h"
#include "common/text/text.h"
#include "startmenu/catalogue/usage_logic.h"
#include "startmenu/menu/program_lists_logic.h"
#include "tests/desktop/startmenu/drop_target_window.h"
#include "tests/desktop/startmenu/startmenu_desktop_fixture.h"

namespace menuvo::startmenu {
namespace {

using namespace desktop_test;
using namespace std::chrono_literals;
using companions::desktop_test::DragFromTo;

HWND Part(const wchar_t* name) { return FindWindowExW(Menu(), nullptr, nullptr, name); }
void Pause(std::chrono::milliseconds time) { WaitUntil([] { return false; }, time); }

bool OpenMenu() {
  if (IsWindowVisible(Menu())) return true;
  PostMessageW(Button(), protocol::kMsgToggleMenu, 0, 0);
  const bool shown = WaitUntil([] { return IsWindowVisible(Menu()) != FALSE; }, 5s);
  Pause(700ms);  // painted
  return shown;
}

std::wstring KnownFolder(REFKNOWNFOLDERID id) {
  PWSTR path = nullptr;
  std::wstring out;
  if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_CREATE, nullptr, &path))) out = path;
  CoTaskMemFree(path);
  return win::IncludeTrailingBackslash(out);
}

// The rows of a tree in Menuvo's process, read through a buffer in that process.
class RemoteTree {
 public:
  struct Row {
    HTREEITEM item;
    std::wstring text;
    int level;
    bool expanded;
    RECT rect;  // screen coordinates
  };
  explicit RemoteTree(HWND tree) : tree_(tree) {
    DWORD pid = 0;
    GetWindowThreadProcessId(tree, &pid);
    process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (process_) remote_ = VirtualAllocEx(process_, nullptr, 4096, MEM_COMMIT, PAGE_READWRITE);
  }
  ~RemoteTree() {
    if (remote_) VirtualFreeEx(process_, remote_, 0, MEM_RELEASE);
    if (process_) CloseHandle(process_);
  }
  std::vector<Row> Rows() {
    std::vector<Row> rows;
    Walk(Next(nullptr, TVGN_ROOT), 0, rows);
    return rows;
  }
  std::vector<std::wstring> Texts() {
    std::vector<std::wstring> texts;
    for (const Row& row : Rows()) texts.push_back(row.text);
    return texts;
  }
  const Row* Find(const std::wstring& text) {
    rows_ = Rows();
    for (const Row& row : rows_)
      if (row.text == text) return &row;
    return nullptr;
  }
  std::wstring SelectedText() {
    HTREEITEM selected = Next(nullptr, TVGN_CARET);
    for (const Row& row : Rows())
      if (row.item == selected) return row.text;
    return {};
  }

 private:
  HTREEITEM Next(HTREEITEM item, UINT how) {
    return reinterpret_cast<HTREEITEM>(SendMessageW(tree_, TVM_GETNEXTITEM, how, LPARAM(item)));
  }
  void Walk(HTREEITEM item, int level, std::vector<Row>& rows) {
    for (; item; item = Next(item, TVGN_NEXT)) {
      Row row{item, {}, level, false, {}};
      auto* base = static_cast<char*>(remote_);
      TVITEMW query{};
      query.mask = TVIF_TEXT | TVIF_STATE | TVIF_HANDLE;
      query.hItem = item;
      query.stateMask = TVIS_EXPANDED;
      query.pszText = reinterpret_cast<wchar_t*>(base + 1024);
      query.cchTextMax = 512;
      WriteProcessMemory(process_, base, &query, sizeof query, nullptr);
      SendMessageW(tree_, TVM_GETITEMW, 0, LPARAM(base));
      wchar_t text[512] = {};
      ReadProcessMemory(process_, base, &query, sizeof query, nullptr);
      ReadProcessMemory(process_, base + 1024, text, sizeof text - 2, nullptr);
      row.text = text;
      row.expanded = (query.state & TVIS_EXPANDED) != 0;
      RECT rect{};
      WriteProcessMemory(process_, base, &item, sizeof item, nullptr);  // TVM_GETITEMRECT's input
      if (SendMessageW(tree_, TVM_GETITEMRECT, FALSE, LPARAM(base))) {
        ReadProcessMemory(process_, base, &rect, sizeof rect, nullptr);
        MapWindowPoints(tree_, nullptr, reinterpret_cast<POINT*>(&rect), 2);
        row.rect = rect;
      }
      rows.push_back(row);
      if (row.expanded) Walk(Next(item, TVGN_CHILD), level + 1, rows);
    }
  }
  HWND tree_;
  HANDLE process_ = nullptr;
  void* remote_ = nullptr;
  std::vector<Row> rows_;
};

POINT RowPoint(const RECT& r) { return POINT{r.left + 60, (r.top + r.bottom) / 2}; }

HWND QuestionBox(const std::wstring& caption) { return FindWindowW(L"#32770", caption.c_str()); }

void AnswerQuestion(HWND box, int button) {
  HWND control = GetDlgItem(box, button);
  ASSERT_TRUE(control);
  ClickAt(CenterOf(control));
  if (!WaitUntil([&] { return !IsWindow(box); }, 3s)) {
    ClickAt(CenterOf(control));
    WaitUntil([&] { return !IsWindow(box); }, 3s);
  }
}

// The popup menu shown on the desktop. Wine makes a menu's window hidden and empty at the
// top left corner and sizes, places and shows it only once the menu is measured: a click
// aimed from the window before that lands beside the menu and closes it unchosen.
HWND ShownPopup() {
  HWND w = nullptr;
  while ((w = FindWindowExW(nullptr, w, L"#32768", nullptr)) != nullptr) {
    const RECT r = RectOf(w);
    if (IsWindowVisible(w) && r.right > r.left && r.bottom > r.top) return w;
  }
  return nullptr;
}

// A right click on the row that opens its menu. Wine now and then drops injected input:
// a click that opened nothing is given once more.
bool RightClickForPopup(POINT at) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    MoveCursor(at);
    Pause(200ms);
    MouseButtons({MOUSEEVENTF_RIGHTDOWN});
    MouseButtons({MOUSEEVENTF_RIGHTUP});
    if (WaitUntil([] { return ShownPopup() != nullptr; }, 3s)) return true;
  }
  return false;
}

// The middle of the popup's n-th item (all items alike high).
POINT PopupItemPoint(HWND popup, int index, int items) {
  const RECT r = RectOf(popup);
  const int h = (r.bottom - r.top - 6) / items;
  return POINT{r.left + 40, r.top + 3 + h * index + h / 2};
}

// A click on the n-th item of the popup shown; true once `done` holds. A click Wine lost
// leaves the menu open with nothing chosen, and only then is the item clicked once more: a
// menu that closed has chosen its item or none, and a second click could apply it twice.
bool ClickPopupItem(int index, int items, const std::function<bool()>& done) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    HWND popup = ShownPopup();
    if (!popup) break;
    const POINT at = PopupItemPoint(popup, index, items);
    ClickAt(at);
    // Generous: on a busy machine the menu can take seconds to read a click it did get.
    if (WaitUntil([&] { return done() || ShownPopup() == nullptr; }, 5s) && done()) return true;
    if (ShownPopup() == nullptr) break;
    std::printf("click on the popup's item at %ld,%ld was lost: once more\n", at.x, at.y);
  }
  return WaitUntil(done, 3s);
}

// The newest line of the usage record (UTF-16 with a byte-order mark).
std::string FirstLine(const std::wstring& path) {
  const std::wstring all = catalogue::DecodeUserDataText(ReadText(path));
  return text::WideToUtf8(all.substr(0, all.find_first_of(L"\r\n")));
}

class ProgramListsDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    userPrograms_ = KnownFolder(FOLDERID_Programs);
    commonPrograms_ = KnownFolder(FOLDERID_CommonPrograms);
    bin_ = FreshTempFolder(L"menuvo_programs");
    for (const wchar_t* name : {L"Editor.exe", L"Viewer.exe", L"Player.exe", L"Doomed.exe",
                                L"Solitaire.exe", L"ToolA.exe", L"ToolB.exe"})
      ASSERT_TRUE(CopyFileW((win::ExeFolder() + L"companion_fake_program.exe").c_str(),
                            (bin_ + name).c_str(), FALSE));
    Shortcut(userPrograms_ + L"Alpha Editor.lnk", L"Editor.exe");
    Shortcut(userPrograms_ + L"Beta Viewer.lnk", L"Viewer.exe");
    Shortcut(userPrograms_ + L"Gone Tool.lnk", L"Doomed.exe");
    Shortcut(userPrograms_ + L"Media\\Player.lnk", L"Player.exe");
    Shortcut(userPrograms_ + L"Games\\Puzzles\\Solitaire.lnk", L"Solitaire.exe");
    Shortcut(userPrograms_ + L"Tools\\Tool A.lnk", L"ToolA.exe");
    Shortcut(commonPrograms_ + L"Tools\\Tool B.lnk", L"ToolB.exe");
    // A name outside the system code page.
    Shortcut(userPrograms_ + L"\u03a9mega \u2713 Suite.lnk", L"ToolA.exe");
    win::ForceDirectories(userPrograms_ + L"Empty");
    win::ForceDirectories(userPrograms_ + L"Old");
    Shortcut(userPrograms_ + L"Old\\Fresh.lnk", L"Player.exe");
    MakeOld(userPrograms_ + L"Old");
  }
  void TearDown() override {
    for (const wchar_t* name : {L"Alpha Editor.lnk", L"Beta Viewer.lnk", L"Gone Tool.lnk",
                                L"Player.lnk", L"\u03a9mega \u2713 Suite.lnk"})
      DeleteFileW((userPrograms_ + name).c_str());
    for (const wchar_t* folder : {L"Media", L"Games", L"Tools", L"Empty", L"Old"})
      RemoveTree(userPrograms_ + folder);
    RemoveTree(commonPrograms_ + L"Tools");
  }
  void Shortcut(const std::wstring& lnk, const wchar_t* program) {
    win::ForceDirectories(win::ExtractFileDir(lnk));
    ASSERT_TRUE(shell::CreateShortcut(bin_ + program, L"", lnk, L"")) << text::WideToUtf8(lnk);
  }
  static void MakeOld(const std::wstring& folder) {
    win::UniqueHandle h(CreateFileW(folder.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER t{{now.dwLowDateTime, now.dwHighDateTime}};
    t.QuadPart -= 3ULL * 24 * 3600 * 10000000ULL;  // three days ago
    FILETIME old{t.LowPart, t.HighPart};
    SetFileTime(h.Get(), &old, &old, &old);
  }
  static void RemoveTree(const std::wstring& folder) {
    SHFILEOPSTRUCTW op{};
    std::wstring from = folder + L'\0';
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = FOF_NO_UI;
    SHFileOperationW(&op);
  }
  std::wstring DataFolder(const Desktop& d) const {
    return d.Profile() + L"AppData\\LocalLow\\Zorvik\\Menuvo\\";
  }
  void SeedStores(const Desktop& d) {
    const std::wstring data = DataFolder(d);
    win::ForceDirectories(data);
    std::ofstream(text::WideToUtf8(data + L"UserPinData.dat"), std::ios::binary)
        << "Alpha Editor.lnk\r\nBeta Viewer.lnk\r\nGone Tool.lnk\r\n";
    const std::vector<std::wstring> lines = {
        catalogue::FormatUserDataLine(userPrograms_ + L"Media\\Player.lnk", shell::NowLocal(), L"Player")};
    const std::string bytes = catalogue::EncodeUserDataText(lines);
    std::ofstream(text::WideToUtf8(data + L"UserData.ini"), std::ios::binary) << bytes;
  }

  std::wstring userPrograms_, commonPrograms_, bin_;
};

TEST_F(ProgramListsDesktop, LaunchDragSwapUnpinPinAndTheMissingTargetQuestion) {
  Desktop desktop(L"--edge bottom");
  WriteMainIni(desktop.Profile(), L"win8Style", L"0");
  SeedStores(desktop);
  desktop.StartMenuvo();
  ASSERT_TRUE(WaitUntil([&] { return desktop.HeartbeatAnswered(); }, 5s));
  ASSERT_TRUE(OpenMenu());
  Screenshot(L"lists_style0_large");
  RemoteTree pinned(Part(L"TreeView_UserPind"));
  RemoteTree frequent(Part(L"TreeView_StartProgramLst"));
  ASSERT_EQ(pinned.Texts(), (std::vector<std::wstring>{L"Alpha Editor", L"Beta Viewer", L"Gone Tool"}));
  ASSERT_EQ(frequent.Texts(), (std::vector<std::wstring>{L"Player"}));
  const std::wstring usage = DataFolder(desktop) + L"UserData.ini";

  // A click on a pinned row records the start, closes the menu and starts the program.
  ASSERT_TRUE(ClickUntil(RowPoint(pinned.Find(L"Alpha Editor")->rect),
                         [&] { return desktop.Log().find("Editor.exe") != std::string::npos; }, 6s));
  EXPECT_FALSE(IsWindowVisible(Menu()));
  EXPECT_NE(FirstLine(usage).find("Alpha Editor.lnk"), std::string::npos) << FirstLine(usage);

  // The frequent list: the same.
  ASSERT_TRUE(OpenMenu());
  ASSERT_TRUE(ClickUntil(RowPoint(frequent.Find(L"Player")->rect),
                         [&] { return desktop.Log().find("Player.exe") != std::string::npos; }, 6s));
  EXPECT_NE(FirstLine(usage).find("Player.lnk"), std::string::npos) << FirstLine(usage);

  // A drag that stays inside the system's drag rectangle is a click.
  ASSERT_TRUE(OpenMenu());
  const POINT beta = RowPoint(pinned.Find(L"Beta Viewer")->rect);
  const int within = std::min(GetSystemMetrics(SM_CXDRAG), GetSystemMetrics(SM_CYDRAG));
  std::cout << "drag rectangle half-size " << within << "\n";
  auto viewerStarted = [&] { return desktop.Log().find("Viewer.exe") != std::string::npos; };
  DragFromTo(beta, POINT{beta.x + within, beta.y + within});
  if (!WaitUntil(viewerStarted, 4s)) {
    std::cout << "short drag changed nothing (menu visible " << IsWindowVisible(Menu())
              << ", selected " << text::WideToUtf8(pinned.SelectedText()) << "): once more\n";
    DragFromTo(beta, POINT{beta.x + within, beta.y + within});
  }
  EXPECT_TRUE(WaitUntil(viewerStarted, 6s));

  // A pinned row dragged onto another swaps the two, and the order is saved.
  ASSERT_TRUE(OpenMenu());
  DragFromTo(RowPoint(pinned.Find(L"Alpha Editor")->rect), RowPoint(pinned.Find(L"Beta Viewer")->rect));
  EXPECT_EQ(pinned.Texts(), (std::vector<std::wstring>{L"Beta Viewer", L"Alpha Editor", L"Gone Tool"}));
  const std::wstring pinFile = DataFolder(desktop) + L"UserPinData.dat";
  EXPECT_TRUE(WaitUntil([&] { return ReadText(pinFile).rfind("Beta Viewer.lnk", 0) == 0; }, 3s))
      << ReadText(pinFile);

  // A target that is gone: No launches all the same (the start is recorded), Yes unpins.
  ASSERT_TRUE(DeleteFileW((bin_ + L"Doomed.exe").c_str()));
  ClickAt(RowPoint(pinned.Find(L"Gone Tool")->rect));
  HWND box = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (box = QuestionBox(L"Gone Tool.lnk")) != nullptr; }, 5s));
  Screenshot(L"lists_missing_target_question");
  AnswerQuestion(box, IDNO);
  // Read after the write, not during it: a reader holding the file would make the record's
  // replacement fail.
  Pause(1500ms);
  EXPECT_NE(FirstLine(usage).find("Gone Tool.lnk"), std::string::npos) << FirstLine(usage);
  EXPECT_EQ(pinned.Texts().size(), 3u);

  ASSERT_TRUE(OpenMenu());
  const RECT before = RectOf(Menu());
  const int frequentBefore = RectOf(Part(L"TreeView_StartProgramLst")).bottom -
                             RectOf(Part(L"TreeView_StartProgramLst")).top;
  ClickAt(RowPoint(pinned.Find(L"Gone Tool")->rect));
  ASSERT_TRUE(WaitUntil([&] { return (box = QuestionBox(L"Gone Tool.lnk")) != nullptr; }, 5s));
  // While the box opens, Wine can keep the foreground on no window for seconds on a busy
  // machine before the box takes it: the menu waits for the answer all the same.
  SetForegroundWindow(GetDesktopWindow());
  Pause(800ms);
  AnswerQuestion(box, IDYES);
  EXPECT_TRUE(WaitUntil([&] { return pinned.Texts().size() == 2; }, 3s));
  EXPECT_EQ(ReadText(pinFile).find("Gone Tool.lnk"), std::string::npos) << ReadText(pinFile);
  EXPECT_EQ(GetFileAttributesW((userPrograms_ + L"Gone Tool.lnk").c_str()), INVALID_FILE_ATTRIBUTES);
  const RECT after = RectOf(Menu());
  EXPECT_EQ(after.bottom - after.top,
            menu::HeightAfterUnpin(before.bottom - before.top, frequentBefore, 40, 2));
  EXPECT_EQ(after.bottom, before.bottom) << "the window still stands on the taskbar";
  // After a Yes the menu stays open and has the keyboard again.
  Pause(600ms);
  ASSERT_TRUE(IsWindowVisible(Menu())) << "the menu hid itself after the question";
  EXPECT_TRUE(WaitUntil([] { return GetForegroundWindow() == Menu(); }, 2s));

  // The foreground passing through no window on its way back to the menu (what a click on
  // the box's button can do under Wine) leaves the menu open.
  SetForegroundWindow(GetDesktopWindow());
  SetForegroundWindow(Menu());
  Pause(800ms);
  ASSERT_TRUE(IsWindowVisible(Menu())) << "a passing loss of the foreground closed the menu";

  // Unpin from the row's menu: the row leaves the pinned list, the window follows.
  const RECT beforeUnpin = RectOf(Menu());
  ASSERT_TRUE(RightClickForPopup(RowPoint(pinned.Find(L"Alpha Editor")->rect)));
  Screenshot(L"lists_pinned_row_menu");
  // Run as administrator, Unpin from Start Menu, Properties
  EXPECT_TRUE(ClickPopupItem(1, 3, [&] { return pinned.Texts() == std::vector<std::wstring>{L"Beta Viewer"}; }))
      << pinned.Texts().size();
  EXPECT_EQ(RectOf(Menu()).bottom, beforeUnpin.bottom);
  Screenshot(L"lists_after_unpin");

  // Pin from the frequent list: the program moves up into the pinned list.
  ASSERT_TRUE(RightClickForPopup(RowPoint(frequent.Find(L"Player")->rect)));
  // Run as administrator, Pin to Start Menu, Remove, separator, Properties
  EXPECT_TRUE(ClickPopupItem(1, 5, [&] { return pinned.Find(L"Player") != nullptr; }));
  EXPECT_EQ(frequent.Find(L"Player"), nullptr);
  EXPECT_NE(GetFileAttributesW((userPrograms_ + L"Player.lnk").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_NE(ReadText(pinFile).find("Player.lnk"), std::string::npos);
  Screenshot(L"lists_after_pin");

  // The order survives a restart.
  PostMessageW(Button(), protocol::kMsgExitFromButton, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return !desktop.Menuvo()->Running(); }, 10s));
  desktop.StartMenuvo();
  Pause(2s);  // the Start button takes clicks once the taskbar hook has answered
  if (!OpenMenu()) {
    ASSERT_TRUE(OpenMenu());
  }
  RemoteTree again(Part(L"TreeView_UserPind"));
  EXPECT_EQ(again.Texts(), (std::vector<std::wstring>{L"Beta Viewer", L"Player"}));

  // A program dragged out of the menu is the shell's file object of its shortcut, offered
  // as a link, to whatever window takes drops in another process (Wine's folder windows
  // take none, so a window of this test stands in for one).
  {
    DropTargetWindow target;
    ASSERT_TRUE(target.Registered());
    if (!IsWindowVisible(Menu())) {
      ASSERT_TRUE(OpenMenu());
    }
    DragFromTo(RowPoint(again.Find(L"Beta Viewer")->rect), target.DropPoint());
    target.WaitForDrop(3s);
    Screenshot(L"lists_dragged_out");
    ASSERT_EQ(target.Dropped().size(), 1u);
    EXPECT_EQ(text::ToLower(target.Dropped()[0]), text::ToLower(userPrograms_ + L"Beta Viewer.lnk"));
    EXPECT_EQ(target.Offered(), DWORD(DROPEFFECT_LINK));
    EXPECT_EQ(again.Texts(), (std::vector<std::wstring>{L"Beta Viewer", L"Player"}));

    // Another program taking the foreground closes the menu.
    if (!IsWindowVisible(Menu())) {
      ASSERT_TRUE(OpenMenu());
    }
    SetForegroundWindow(target.Handle());
    EXPECT_TRUE(WaitUntil([] { return !IsWindowVisible(Menu()); }, 3s))
        << "the menu stays while another program has the foreground";
  }
}

TEST_F(ProgramListsDesktop, AllProgramsMergesOpensChainsMarksNewFoldersAndSwitchesOnHover) {
  Desktop desktop(L"--edge bottom");
  WriteMainIni(desktop.Profile(), L"win8Style", L"1");
  WriteMainIni(desktop.Profile(), L"IconSize", L"0");
  SeedStores(desktop);
  desktop.StartMenuvo();
  ASSERT_TRUE(WaitUntil([&] { return desktop.HeartbeatAnswered(); }, 5s));
  ASSERT_TRUE(OpenMenu());
  RemoteTree pinned(Part(L"TreeView_UserPind"));
  MoveCursor(RowPoint(pinned.Find(L"Beta Viewer")->rect));  // hover selects the row
  Pause(500ms);
  EXPECT_EQ(pinned.SelectedText(), L"Beta Viewer");
  Screenshot(L"lists_style1_small");

  // Resting on the All Programs row for a second switches to the tree.
  HWND programs = Part(L"TreeView_Program");
  const RECT row = RectOf(Part(L"TreeView_Program"));
  const RECT menuRect = RectOf(Menu());
  const POINT allPrograms{menuRect.left + 80, menuRect.bottom - 18 - 30 - 13 - 17};
  MoveCursor(allPrograms);
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(programs) != FALSE; }, 3s));
  MoveCursor(POINT{row.right - 20, row.top + 2});
  RemoteTree tree(programs);
  const std::vector<std::wstring> top = tree.Texts();
  for (const wchar_t* name : {L"Alpha Editor", L"Beta Viewer", L"Empty", L"Games", L"Media",
                              L"Old", L"Tools", L"\u03a9mega \u2713 Suite"})
    EXPECT_NE(std::find(top.begin(), top.end(), name), top.end()) << text::WideToUtf8(name);
  // Programs first, then folders.
  EXPECT_LT(std::find(top.begin(), top.end(), L"Beta Viewer"), std::find(top.begin(), top.end(), L"Empty"));

  // Folders open in place; a folder holding one folder opens that one too.
  ASSERT_TRUE(ClickUntil(RowPoint(tree.Find(L"Games")->rect), [&] { return tree.Find(L"Solitaire") != nullptr; }));
  EXPECT_TRUE(tree.Find(L"Puzzles")->expanded);
  EXPECT_EQ(tree.Find(L"Solitaire")->level, 2);
  // The user's and all users' folder of one name show both sets of programs.
  ASSERT_TRUE(ClickUntil(RowPoint(tree.Find(L"Tools")->rect), [&] { return tree.Find(L"Tool B") != nullptr; }));
  EXPECT_NE(tree.Find(L"Tool A"), nullptr);
  ASSERT_TRUE(ClickUntil(RowPoint(tree.Find(L"Empty")->rect), [&] { return tree.Find(L"(None)") != nullptr; }));
  MoveCursor(POINT{row.right + 40, row.top + 5});  // off the tree: no row selected
  Pause(400ms);
  MoveCursor(RowPoint(tree.Find(L"Solitaire")->rect));
  Pause(200ms);
  MoveCursor(POINT{row.right + 40, row.top + 5});
  Pause(400ms);
  Screenshot(L"all_programs_style1");

  // New folders on the warm colour; an old one keeps the plain background.
  auto pixelRightOf = [](const RECT& r) {
    HDC screen = GetDC(nullptr);
    const COLORREF c = GetPixel(screen, r.right - 8, (r.top + r.bottom) / 2);
    ReleaseDC(nullptr, screen);
    return c;
  };
  EXPECT_EQ(pixelRightOf(tree.Find(L"Media")->rect), menu::kNewProgramColor);
  EXPECT_NE(pixelRightOf(tree.Find(L"Old")->rect), menu::kNewProgramColor);

  // The "(None)" row does nothing.
  ClickAt(RowPoint(tree.Find(L"(None)")->rect));
  Pause(500ms);
  EXPECT_TRUE(IsWindowVisible(Menu()));

  // Resting on "Back" returns to the lists.
  MoveCursor(allPrograms);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(programs) && IsWindowVisible(Part(L"TreeView_UserPind")); }, 3s));

  // A click on a program in the tree starts it.
  MoveCursor(POINT{row.right + 40, row.top + 5});
  Pause(300ms);
  ClickAt(allPrograms);
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(programs) != FALSE; }, 3s));
  ASSERT_TRUE(ClickUntil(RowPoint(tree.Find(L"Media")->rect), [&] { return tree.Find(L"Player") != nullptr; }));
  ASSERT_TRUE(ClickUntil(RowPoint(tree.Find(L"Player")->rect),
                         [&] { return desktop.Log().find("Player.exe") != std::string::npos; }, 6s));

  // The lists with large icons in this style, and with small ones in the other.
  for (const auto& [style, size, name] : {std::tuple{L"1", L"1", L"lists_style1_large"},
                                          std::tuple{L"0", L"0", L"lists_style0_small"}}) {
    WriteMainIni(desktop.Profile(), L"win8Style", style);
    WriteMainIni(desktop.Profile(), L"IconSize", size);
    SendMessageW(Menu(), protocol::kMsgSettingsChanged, 0, 0);
    ASSERT_TRUE(OpenMenu());
    EXPECT_EQ(pinned.Texts(), (std::vector<std::wstring>{L"Alpha Editor", L"Beta Viewer", L"Gone Tool"}));
    Screenshot(name);
    PostMessageW(Button(), protocol::kMsgToggleMenu, 0, 0);
    WaitUntil([] { return !IsWindowVisible(Menu()); }, 3s);
  }
}

}  // namespace
}  // namespace menuvo::startmenu
