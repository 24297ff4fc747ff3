// Opening the menu under Wine, and a soak of many openings.
//
//   menu_bench --open N   from the Start button's 0x7EA to the menu on the screen, N times
//                         per style, against showing and painting a blank window of the same
//                         size at the same place in the same run; and the menu's own work
//                         (preparing the show and its first paint, traced by the menu)
//   menu_bench --soak N [EVERY]
//                         N openings and closings per style, rotating through the lists, All
//                         Programs and search views; Menuvo.exe's live GDI and USER objects
//                         and private bytes (counted inside it) at the start, every EVERY
//                         cycles (default 250) and at the end
//   menu_bench --lists N  the opening as --open with 30 pinned and 30 frequent programs and
//                         a Programs tree of 2,000 shortcuts in 300 folders (made in this
//                         prefix's Start Menu), until both lists' captions are on the
//                         screen too; and a click on the All Programs row until the tree
//                         has painted its rows (a WM_PAINT sent to it has been answered) and
//                         until its captions are on the screen, against the blank window
//                         and one 60 Hz frame. With MENU_BENCH_MARKS=1 each click is marked
//                         in Wine's server trace (WINEDEBUG=+server) by atom look-ups named
//                         "menu_bench: click", "switched", "painted", "on screen" and "end",
//                         and each opening by "open", "menu on screen" and "end".
//
// It starts the taskbar stand-in and Menuvo.exe from MENUVO_DIST on a fresh profile.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/common/desktop_bench.h"
#include "bench/menu/screen_probe.h"
#include "common/protocol/messages.h"
#include "common/protocol/names.h"
#include "common/shell/app_frame.h"
#include "common/shell/file_times.h"
#include "common/shell/shortcuts.h"
#include "startmenu/catalogue/usage_logic.h"
#include "common/text/text.h"
#include "common/win/files.h"
#include "common/win/registry.h"
#include "tests/desktop/companions/desktop_support.h"

namespace {

using namespace menuvo;
using bench::Button;
using bench::Median;
using bench::Menu;
using bench::Now;
using bench::Pump;
using bench::ScreenProbes;
using companions::desktop_test::FreshTempFolder;
using companions::desktop_test::Process;
using companions::desktop_test::WaitUntil;
using namespace std::chrono_literals;

COLORREF ScreenPixel(POINT p) {
  HDC screen = GetDC(nullptr);
  const COLORREF c = GetPixel(screen, p.x, p.y);
  ReleaseDC(nullptr, screen);
  return c;
}

// Polls (handling this thread's messages) until the screen pixel is or is not white.
bool WaitForWhite(POINT p, bool white) {
  const double end = Now() + 5000;
  while (Now() < end) {
    Pump();
    if ((ScreenPixel(p) == RGB(255, 255, 255)) == white) return true;
  }
  return false;
}

void WriteStyle(const std::wstring& profile, int style) {
  const std::wstring folder = profile + L"AppData\\LocalLow\\Zorvik\\Menuvo\\";
  win::ForceDirectories(folder);
  WritePrivateProfileStringW(L"Main", L"win8Style", std::to_wstring(style).c_str(),
                             (folder + L"Main.ini").c_str());
}

// A request to Wine's server that names the moment in its trace (a look-up of an atom
// nobody made); nothing unless MENU_BENCH_MARKS=1.
void Mark(const wchar_t* moment) {
  static const bool on = win::GetEnv(L"MENU_BENCH_MARKS") == L"1";
  if (on) GlobalFindAtomW((std::wstring(L"menu_bench: ") + moment).c_str());
}

// Rows' captions start right of this many pixels of their window (small icons, top level).
constexpr int kIconColumn = 26;

bool Toggle(bool shown) {
  PostMessageW(Button(), protocol::kMsgToggleMenu, 0, 0);
  return WaitUntil([&] { return (IsWindowVisible(Menu()) != FALSE) == shown; }, 5s);
}

// The menu's own figures from its trace lines, in order.
std::vector<double> TracedShows(const std::wstring& traceFile) {
  std::ifstream in(text::WideToUtf8(traceFile));
  std::vector<double> out;
  std::string line;
  const std::string mark = "Menu shown and painted, microseconds:";
  while (std::getline(in, line)) {
    const size_t at = line.find(mark);
    if (at != std::string::npos) out.push_back(std::atof(line.c_str() + at + mark.size()) / 1000.0);
  }
  return out;
}

// The menu's opening steps from its trace lines ("request 0.00 reset 0.41 ... | began T"),
// each as the milliseconds since the step before, per step name in order of appearance; and
// per line the request's moment T on the performance counter (0 when the line has none) with
// the steps' own times since the request.
struct StepTimes {
  std::vector<std::string> names;
  std::vector<std::vector<double>> times;
  std::vector<double> began;
  std::vector<std::vector<std::pair<std::string, double>>> lines;
};

StepTimes TracedSteps(const std::wstring& traceFile, size_t skip,
                      const std::string& mark = "Menu opening steps, milliseconds:") {
  std::ifstream in(text::WideToUtf8(traceFile));
  StepTimes out;
  std::string line;
  size_t seen = 0;
  while (std::getline(in, line)) {
    const size_t at = line.find(mark);
    if (at == std::string::npos || seen++ < skip) continue;
    std::istringstream fields(line.substr(at + mark.size()));
    std::string word, name;
    double previous = 0;
    out.began.push_back(0);
    out.lines.emplace_back();
    while (fields >> word) {
      if (word == "|") {
        if (fields >> word && word == "began") fields >> out.began.back();
        break;
      }
      char* end = nullptr;
      const double value = std::strtod(word.c_str(), &end);
      if (end == word.c_str() || *end) {
        name += (name.empty() ? "" : " ") + word;
        continue;
      }
      const auto it = std::find(out.names.begin(), out.names.end(), name);
      const size_t index = size_t(it - out.names.begin());
      if (it == out.names.end()) out.names.push_back(name), out.times.emplace_back();
      out.times[index].push_back(value - previous);
      out.lines.back().emplace_back(name, value);
      previous = value;
      name.clear();
    }
  }
  return out;
}

size_t CountLines(const std::wstring& traceFile, const std::string& mark) {
  std::ifstream in(text::WideToUtf8(traceFile));
  std::string line;
  size_t n = 0;
  while (std::getline(in, line)) n += line.find(mark) != std::string::npos;
  return n;
}

LRESULT CALLBACK BlankProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(w, &ps);
    FillRect(dc, &ps.rcPaint, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EndPaint(w, &ps);
    return 0;
  }
  if (msg == WM_ERASEBKGND) return 1;
  return DefWindowProcW(w, msg, wp, lp);
}

// The style 1 menu's shape: two rounded top corners of radius 11, over the client rectangle
// enlarged by one pixel to the right and below.
HRGN RoundedTopRegion(int width, int height) {
  HRGN rounded = CreateRoundRectRgn(0, 0, width + 1, height + 1, 11, 11);
  HRGN lower = CreateRectRgn(0, 11, width + 1, height + 1);
  CombineRgn(rounded, rounded, lower, RGN_OR);
  DeleteObject(lower);
  return rounded;
}

// Showing and painting a plain window of the menu's size and place; with rounded, shaped
// as the style 1 menu is.
std::vector<double> BlankWindowTimes(const RECT& place, POINT probe, int runs, bool rounded = false) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = &BlankProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"MenuBenchBlank";
  RegisterClassW(&wc);
  HWND w = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, wc.lpszClassName, L"", WS_POPUP,
                           place.left, place.top, place.right - place.left,
                           place.bottom - place.top, nullptr, nullptr, wc.hInstance, nullptr);
  if (rounded) SetWindowRgn(w, RoundedTopRegion(place.right - place.left, place.bottom - place.top), FALSE);
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const double start = Now();
    ShowWindow(w, SW_SHOW);
    if (!WaitForWhite(probe, true)) break;
    times.push_back(Now() - start);
    ShowWindow(w, SW_HIDE);
    WaitForWhite(probe, false);
    Sleep(30);
  }
  DestroyWindow(w);
  return times;
}

struct Session {
  std::wstring profile, trace;
  std::unique_ptr<Process> taskbar, menuvo;
  std::function<void(const std::wstring& profile)> prepare;  // before Menuvo starts
  bool Start(bool census = false) {
    SetEnvironmentVariableW(L"MENUVO_TEST_OBJECT_CENSUS", census ? L"1" : nullptr);
    profile = FreshTempFolder(L"menu_bench_profile");
    trace = FreshTempFolder(L"menu_bench_trace") + L"trace.log";
    SetEnvironmentVariableW(L"USERPROFILE", profile.c_str());
    SetEnvironmentVariableW(L"MENUVO_TRACE_FILE", trace.c_str());
    win::RegKey::Create(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\DWM")
        .WriteDword(L"ColorizationColor", 0xC42D7DD2);
    WriteStyle(profile, 0);
    if (prepare) prepare(profile);
    const std::wstring dist = win::IncludeTrailingBackslash(win::GetEnv(L"MENUVO_DIST"));
    taskbar = std::make_unique<Process>(dist + L"TaskbarDouble.exe", L"--edge bottom");
    Sleep(1500);
    menuvo = std::make_unique<Process>(dist + L"Menuvo.exe", L"");
    if (!WaitUntil([] { return Button() && IsWindowVisible(Button()); }, 20s)) return false;
    // The first toggles wait for the shell hook's answer.
    return WaitUntil([] { return Toggle(true); }, 20s) && Toggle(false);
  }
  void SetStyle(int style) {
    WriteStyle(profile, style);
    SendMessageW(Menu(), protocol::kMsgSettingsChanged, 0, 0);
  }
  ~Session() {
    if (menuvo && Button()) {
      PostMessageW(Button(), protocol::kMsgExitFromButton, 0, 0);
      WaitUntil([&] { return !menuvo->Running(); }, 10s);
    }
  }
};

double OpenFigures(Session& s, int runs, bool lists = false);

// Where the probe saw the menu among the traced steps of each opening (the counter is the
// same clock in both processes): the post's delivery until the menu's request, the request
// until the probe saw the pixels, and the step under way at that moment, most often.
void PrintProbeAmongSteps(const StepTimes& steps, const std::vector<double>& posted,
                          const std::vector<double>& seen) {
  std::vector<double> delivery, after;
  std::vector<std::pair<std::string, int>> during;
  for (size_t i = 0; i < std::min(seen.size(), steps.began.size()); ++i) {
    if (steps.began[i] <= 0) continue;
    delivery.push_back(steps.began[i] - posted[i]);
    const double since = seen[i] - steps.began[i];
    after.push_back(since);
    std::string step = "after the last step";
    for (const auto& [name, at] : steps.lines[i])
      if (at >= since) {
        step = name;
        break;
      }
    auto it = std::find_if(during.begin(), during.end(), [&](const auto& d) { return d.first == step; });
    if (it == during.end()) during.emplace_back(step, 1);
    else ++it->second;
  }
  if (after.empty()) return;
  std::sort(during.begin(), during.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  std::printf("  post to request %.2f, request to seen %.2f; seen during:", Median(delivery), Median(after));
  for (const auto& [step, n] : during) std::printf(" %s %d", step.c_str(), n);
  std::printf("\n");
}

void PrintSteps(const StepTimes& steps) {
  for (size_t i = 1; i < steps.names.size(); ++i)
    std::printf("%s %s %.2f", i % 6 == 1 ? "\n   " : "", steps.names[i].c_str(),
                Median(steps.times[i]));
  std::printf("\n");
}

int RunOpen(int runs) {
  Session s;
  if (!s.Start()) return std::puts("Menuvo did not come up"), 1;
  OpenFigures(s, runs);
  return 0;
}

// Both lists' captions on the screen: the first and last two rows of each list, right of
// the icons.
std::vector<RECT> ListsCaptionAreas() {
  std::vector<RECT> areas;
  for (const wchar_t* name : {L"TreeView_UserPind", L"TreeView_StartProgramLst"}) {
    const std::vector<RECT> strips =
        bench::CaptionStrips(FindWindowExW(Menu(), nullptr, nullptr, name), kIconColumn, 40);
    areas.insert(areas.end(), strips.begin(), strips.end());
  }
  return areas;
}

// Opening figures per style; the blank window's median of the last style. With `lists`, also
// until both lists' captions are on the screen.
double OpenFigures(Session& s, int runs, bool lists) {
  std::printf("opening the menu, %d runs per style (milliseconds, medians)\n", runs);
  double plain = 0;
  RECT place{};
  for (int style : {0, 1}) {
    s.SetStyle(style);
    ScreenProbes captions;
    const auto hidden = captions.Capture(lists ? ListsCaptionAreas() : std::vector<RECT>{});
    Toggle(true);
    Sleep(lists ? 1000 : 300);
    GetWindowRect(Menu(), &place);
    if (lists) captions.Calibrate(ListsCaptionAreas(), hidden, captions.Capture(ListsCaptionAreas()));
    Toggle(false);
    // On the left panel's edge piece, which the window paints itself (the lists are
    // windows of their own and paint apart).
    const POINT probe{place.left + 7, place.top + 100};
    WaitForWhite(probe, false);
    const size_t tracedBefore = TracedShows(s.trace).size();
    const size_t stepsBefore = CountLines(s.trace, "Menu opening steps");
    std::vector<double> times, withLists, posted, seen;
    for (int i = 0; i < runs; ++i) {
      Sleep(30);
      Mark(L"open");
      const double start = Now();
      PostMessageW(Button(), protocol::kMsgToggleMenu, 0, 0);
      if (!WaitForWhite(probe, true)) break;
      const double at = Now();
      times.push_back(at - start);
      posted.push_back(start);
      seen.push_back(at);
      Mark(L"menu on screen");
      if (lists && captions.WaitForMatch()) withLists.push_back(Now() - start);
      Mark(L"end");
      Toggle(false);
      WaitForWhite(probe, false);
    }
    Sleep(300);
    std::vector<double> own = TracedShows(s.trace);
    own.erase(own.begin(), own.begin() + std::min(own.size(), tracedBefore));
    const std::vector<double> blank = BlankWindowTimes(place, probe, runs);
    const double menu = Median(times);
    plain = Median(blank);
    std::printf("style %d (%ldx%ld): menu %.2f   blank window %.2f   ratio %.2fx   menu's own work %.2f\n",
                style, place.right - place.left, place.bottom - place.top, menu, plain,
                plain > 0 ? menu / plain : 0.0, Median(own));
    if (lists)
      std::printf("  with both lists' captions on the screen (%zu of %zu, %zu pixels watched): %.2f   ratio %.2fx\n",
                  withLists.size(), times.size(), captions.Size(), Median(withLists),
                  plain > 0 ? Median(withLists) / plain : 0.0);
    if (style == 1) {
      // The reference above is the goal's; the same window given the menu's shape shows
      // what the shape alone costs Wine.
      const double shaped = Median(BlankWindowTimes(place, probe, runs, true));
      std::printf("  blank window with the menu's rounded region %.2f   ratio %.2fx\n", shaped,
                  shaped > 0 ? menu / shaped : 0.0);
    }
    const StepTimes steps = TracedSteps(s.trace, stepsBefore);
    std::printf("  steps up to the menu's first paint (medians, each since the step before):");
    PrintSteps(steps);
    PrintProbeAmongSteps(steps, posted, seen);
  }
  return plain;
}

// 30 pinned and 30 frequent programs, and 2,000 shortcuts in 300 folders.
void MakeProgramLists(const std::wstring& profile) {
  const std::wstring programs = win::IncludeTrailingBackslash(shell::TAppFrame().UserFolder(8));
  const std::wstring bin = FreshTempFolder(L"menu_bench_programs");
  const std::wstring fake = win::ExeFolder() + L"menu_bench.exe";
  std::wstring pins;
  std::vector<std::wstring> usage;
  for (int i = 0; i < 30; ++i) {
    const std::wstring exe = bin + L"Program" + std::to_wstring(i) + L".exe";
    CopyFileW(fake.c_str(), exe.c_str(), FALSE);
    const std::wstring name = L"Pinned " + std::to_wstring(i) + L".lnk";
    shell::CreateShortcut(exe, L"/pinned", programs + name, L"");
    pins += name + L"\r\n";
    usage.push_back(catalogue::FormatUserDataLine(exe, shell::NowLocal() - i, L"Frequent " + std::to_wstring(i)));
  }
  int made = 0;
  for (int folder = 0; folder < 300; ++folder) {
    const std::wstring dir = programs + L"Suite " + std::to_wstring(folder) + L"\\";
    win::ForceDirectories(dir);
    // Copies of shortcuts the shell made (making each one through the shell takes minutes
    // for 2,000 on a shared machine).
    for (int j = 0; j < 7 && made < 2000; ++j, ++made)
      CopyFileW((programs + L"Pinned " + std::to_wstring(made % 30) + L".lnk").c_str(),
                (dir + L"Tool " + std::to_wstring(j) + L".lnk").c_str(), FALSE);
  }
  const std::wstring data = profile + L"AppData\\LocalLow\\Zorvik\\Menuvo\\";
  win::ForceDirectories(data);
  std::ofstream(text::WideToUtf8(data + L"UserPinData.dat"), std::ios::binary) << text::WideToUtf8(pins);
  std::ofstream(text::WideToUtf8(data + L"UserData.ini"), std::ios::binary)
      << catalogue::EncodeUserDataText(usage);
  for (const wchar_t* key : {L"IconSize", L"recentprogramNumber"})
    WritePrivateProfileStringW(L"Main", key, key[0] == L'I' ? L"0" : L"60", (data + L"Main.ini").c_str());
  std::printf("made %d shortcuts in 300 folders, 30 pinned, 30 in the usage record\n", made);
  std::fflush(stdout);
}

void ClickAllProgramsRow() {
  RECT r{};
  GetWindowRect(Menu(), &r);
  const LPARAM at = MAKELPARAM(130, (r.bottom - r.top) - 79);
  SendMessageW(Menu(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(Menu(), WM_LBUTTONUP, 0, at);
}

int RunLists(int runs) {
  Session s;
  s.prepare = &MakeProgramLists;
  if (!s.Start()) return std::puts("Menuvo did not come up"), 1;
  const double plain = OpenFigures(s, runs, true);
  HWND tree = FindWindowExW(Menu(), nullptr, nullptr, L"TreeView_Program");
  // The tree's captions as they settle, against the lists view at the same place.
  ScreenProbes captions;
  if (tree && Toggle(true)) {
    Sleep(300);
    const std::vector<RECT> areas = bench::CaptionStrips(tree, kIconColumn, 40);
    const auto listsView = captions.Capture(areas);
    ClickAllProgramsRow();
    Sleep(1500);
    captions.Calibrate(areas, listsView, captions.Capture(areas));
    Toggle(false);
  }
  const std::string stepMark = "All Programs steps, milliseconds:";
  const size_t stepsBefore = CountLines(s.trace, stepMark);
  std::vector<double> times, clicks, onScreen;
  for (int i = 0; i < runs && tree; ++i) {
    if (!Toggle(true)) break;
    Sleep(100);
    Mark(L"click");
    const double start = Now();
    ClickAllProgramsRow();
    const double clicked = Now() - start;
    Mark(L"switched");
    SendMessageW(tree, WM_PAINT, 0, 0);
    const double took = Now() - start;
    Mark(L"painted");
    const bool seen = captions.WaitForMatch();
    const double shown = Now() - start;
    Mark(L"on screen");
    if (IsWindowVisible(tree)) times.push_back(took), clicks.push_back(clicked);
    if (seen) onScreen.push_back(shown);
    Mark(L"end");
    Toggle(false);
  }
  std::printf("All Programs (style 1, %zu runs): click to tree painted %.2f (the click %.2f)   blank window %.2f   one 60 Hz frame 16.67\n",
              times.size(), Median(times), Median(clicks), plain);
  std::printf("  click to the tree's captions on the screen: %.2f (%zu of %zu runs, %zu pixels watched)\n",
              Median(onScreen), onScreen.size(), times.size(), captions.Size());
  std::printf("  steps from the row's click to the tree's paint (medians, each since the step before):");
  PrintSteps(TracedSteps(s.trace, stepsBefore, stepMark));
  return 0;
}

// Menuvo's own count of its live objects (GetGuiResources and another process's memory
// figures read 0 under Wine): asked for with a registered message, read from its trace.
std::string Census(const std::wstring& traceFile) {
  static const UINT message = RegisterWindowMessageW(L"Menuvo_TestObjectCensus");
  const std::string mark = "Object census: ";
  const size_t before = CountLines(traceFile, mark);
  PostMessageW(Menu(), message, 0, 0);
  std::string last = "(no answer)";
  WaitUntil([&] { return CountLines(traceFile, mark) > before; }, 5s);
  std::ifstream in(text::WideToUtf8(traceFile));
  std::string line;
  while (std::getline(in, line))
    if (const size_t at = line.find(mark); at != std::string::npos) last = line.substr(at + mark.size());
  while (!last.empty() && (last.back() == '\r' || last.back() == '\n')) last.pop_back();
  return last;
}

void OpenView(int view) {
  if (view == 1) {  // All Programs: a click on its row
    ClickAllProgramsRow();
  } else if (view == 2) {  // search: text in the box
    if (HWND edit = FindWindowExW(Menu(), nullptr, L"Edit", nullptr))
      SendMessageW(edit, WM_SETTEXT, 0, LPARAM(L"soak"));
  }
}

int RunSoak(int runs, int every) {
  Session s;
  if (!s.Start(true)) return std::puts("Menuvo did not come up"), 1;
  std::printf("soak: %d openings per style, views rotating (lists, All Programs, search)\n", runs);
  std::printf("live objects of Menuvo.exe (counted inside it: GDI and menus, icons, image lists\n"
              "and GDI+ images through its own imports; windows as they exist; private bytes)\n");
  std::printf("before any opening: %s\n", Census(s.trace).c_str());
  for (int style : {0, 1}) {
    s.SetStyle(style);
    // One cycle of each view first, so what is made once (caches, first-use objects) is
    // there before the start figure.
    for (int view = 0; view < 3; ++view) {
      Toggle(true);
      OpenView(view);
      Toggle(false);
    }
    const std::string start = Census(s.trace);
    int done = 0;
    std::vector<double> showing, viewing, hiding, settling[3];
    const double began = Now();
    for (int i = 0; i < runs; ++i) {
      double t = Now();
      const bool shown = Toggle(true);
      showing.push_back(Now() - t);
      t = Now();
      if (shown) OpenView(i % 3);
      viewing.push_back(Now() - t);
      t = Now();
      if (!shown || !Toggle(false)) {
        std::printf("  cycle %d: the menu did not %s\n", i, shown ? "hide" : "show");
        break;
      }
      hiding.push_back(Now() - t);
      // Menuvo's UI thread is done with the hide when it answers a message of its own.
      t = Now();
      DWORD_PTR ignored = 0;
      SendMessageTimeoutW(Button(), WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored);
      settling[i % 3].push_back(Now() - t);
      ++done;
      if (done % every == 0) std::printf("  %d cycles: %s\n", done, Census(s.trace).c_str()), std::fflush(stdout);
    }
    const double seconds = (Now() - began) / 1000;
    std::printf("style %d: %d cycles in %.0f s (%.2f per second; medians, ms: show %.1f, view %.1f, hide %.1f)\n"
                "  start %s\n  end   %s\n", style, done, seconds, seconds > 0 ? done / seconds : 0.0,
                Median(showing), Median(viewing), Median(hiding), start.c_str(), Census(s.trace).c_str());
    std::printf("  after the hide, until Menuvo answers (medians, ms): lists %.1f, All Programs %.1f, search %.1f\n",
                Median(settling[0]), Median(settling[1]), Median(settling[2]));
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--open") return RunOpen(std::max(1, std::atoi(argv[2])));
  if (argc == 3 && std::string(argv[1]) == "--lists") return RunLists(std::max(1, std::atoi(argv[2])));
  if ((argc == 3 || argc == 4) && std::string(argv[1]) == "--soak")
    return RunSoak(std::max(1, std::atoi(argv[2])), argc == 4 ? std::max(1, std::atoi(argv[3])) : 250);
  std::puts("usage: menu_bench --open N | --soak N [EVERY] | --lists N");
  return 2;
}
