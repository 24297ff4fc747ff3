// Search as you type under Wine: keystroke-to-results latency after the typing pause.
//
//   search_bench --make-start-menu      2,000 shortcuts (copies of a few the shell made, to
//                                       system programs) in 300 folders of the all-users
//                                       Start Menu of this prefix
//   search_bench --index FILE [--runs N] with the volume index FILE handed over and opened
//   search_bench --fallback [--runs N]   without any index: Control Panel, the Start Menu
//                                       walks and the Windows folder
//
// It starts the taskbar stand-in and Menuvo.exe from MENUVO_DIST on a fresh profile, opens
// the menu and puts each query into the search box N times (the box emptied in between). For
// --index it plays the companion and the search-index program of the hand-over: it serves
// "Kelvra_Win", answers "Search" by sending "NTFSEND" from "Index_Hook_Win"'s side, and waits
// for Menuvo's "Exit". Figures come from Menuvo's own trace: from the moment the worker is
// handed the text (the end of the pause) to the list painted with the first rows and with
// the finished search.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/desktop_bench.h"
#include "common/messaging/pellum_client.h"
#include "common/protocol/messages.h"
#include "common/protocol/names.h"
#include "common/shell/app_frame.h"
#include "common/shell/shortcuts.h"
#include "common/text/text.h"
#include "common/win/files.h"
#include "tests/common/win/unelevated_run.h"
#include "tests/desktop/companions/desktop_support.h"

namespace {

using namespace menuvo;
using bench::Button;
using bench::Menu;
using bench::Percentile;
using companions::desktop_test::FreshTempFolder;
using companions::desktop_test::Process;
using companions::desktop_test::WaitUntil;
using namespace std::chrono_literals;

std::wstring Dist() { return win::IncludeTrailingBackslash(win::GetEnv(L"MENUVO_DIST")); }

// One letter, two letters, a word and a name found once in the benchmark's tree.
struct Query {
  const char* kind;
  const wchar_t* text;
};
const Query kQueries[] = {{"one letter", L"e"}, {"two letters", L"no"}, {"word", L"report"},
                          {"rare", L"5987baf1"}};

const wchar_t* const kWords[] = {
    L"Report", L"Invoice", L"Photo", L"Budget", L"Notes", L"Meeting", L"Project", L"Backup",
    L"Setup", L"Update", L"Driver", L"Network", L"Audio", L"Video", L"Display", L"Printer",
    L"Config", L"Settings", L"Library", L"Service", L"Client", L"Server", L"Manager", L"Helper",
    L"Studio", L"Editor", L"Viewer", L"Player", L"Recorder", L"Scanner", L"Monitor", L"Console"};

int MakeStartMenu() {
  const std::wstring programs =
      win::IncludeTrailingBackslash(shell::TAppFrame().CommonFolder(3)) + L"Programs\\";
  wchar_t windows[MAX_PATH] = {};
  GetWindowsDirectoryW(windows, MAX_PATH);
  const std::wstring system = win::IncludeTrailingBackslash(windows) + L"system32\\";
  const std::wstring targets[] = {system + L"notepad.exe", system + L"regedit.exe",
                                  system + L"winver.exe",  system + L"cmd.exe",
                                  system + L"taskmgr.exe", system + L"control.exe",
                                  system + L"write.exe",   win::IncludeTrailingBackslash(windows) + L"explorer.exe"};
  const std::wstring models = FreshTempFolder(L"search_bench_models");
  std::vector<std::wstring> made;
  for (size_t i = 0; i < std::size(targets); ++i) {
    const std::wstring lnk = models + L"model" + std::to_wstring(i) + L".lnk";
    if (shell::CreateShortcut(targets[i], L"", lnk, L"")) made.push_back(lnk);
  }
  if (made.empty()) return std::puts("the shell made no shortcut"), 1;
  int count = 0;
  for (int folder = 0; folder < 300 && count < 2000; ++folder) {
    const std::wstring dir = programs + kWords[folder % std::size(kWords)] + L" Suite " +
                             std::to_wstring(folder) + L"\\";
    win::ForceDirectories(dir);
    // Copies of shortcuts the shell made: making 2,000 through the shell takes minutes.
    for (int j = 0; j < 7 && count < 2000; ++j, ++count) {
      const std::wstring name = std::wstring(kWords[(folder * 7 + j) % std::size(kWords)]) + L" " +
                                kWords[(folder + j * 5) % std::size(kWords)] + L" " +
                                std::to_wstring(count) + L".lnk";
      CopyFileW(made[size_t(count) % made.size()].c_str(), (dir + name).c_str(), FALSE);
    }
  }
  std::printf("made %d shortcuts in 300 folders under %ls\n", count, programs.c_str());
  return 0;
}

// The index hand-over from the companion's and the search-index program's side.
std::atomic<bool> g_searchAsked{false}, g_exitAsked{false};

void WINAPI OnCompanion(const wchar_t*, const wchar_t* text, int, wchar_t*, int*) {
  if (text && std::wstring(text) == protocol::kTextSearch) g_searchAsked = true;
}
void WINAPI OnIndexHook(const wchar_t*, const wchar_t* text, int, wchar_t*, int*) {
  if (text && std::wstring(text) == protocol::kTextExit) g_exitAsked = true;
}

std::string ReadAll(const std::wstring& path) {
  std::ifstream in(text::WideToUtf8(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Timing {
  double first = -1, done = 0;  // milliseconds
  int rows = 0;
};

// The last "Search painted" line of the key and how many there are.
size_t PaintedLines(const std::string& trace, const std::string& key, Timing* last) {
  const std::string mark = "Search painted, microseconds:" + key + " first=";
  size_t n = 0, at = trace.find(mark), lastAt = std::string::npos;
  for (; at != std::string::npos; at = trace.find(mark, at + 1)) ++n, lastAt = at;
  if (last && lastAt != std::string::npos) {
    long long first = -1, done = 0;
    int rows = 0;
    std::sscanf(trace.c_str() + lastAt + mark.size(), "%lld done=%lld rows=%d", &first, &done, &rows);
    *last = Timing{first < 0 ? -1.0 : double(first) / 1000.0, double(done) / 1000.0, rows};
  }
  return n;
}

// The worker's and the window's steps of the last search of the key, in milliseconds after
// the hand-over: started, queried, ruled, posted, received, inserted, painted.
constexpr int kStepCount = 7;
const char* const kStepNames[kStepCount] = {"started", "queried", "ruled",   "posted",
                                            "received", "inserted", "painted"};
bool LastSteps(const std::string& trace, const std::string& key, double (&steps)[kStepCount]) {
  const std::string mark = "Search steps, microseconds:" + key + " started=";
  const size_t at = trace.rfind(mark);
  if (at == std::string::npos) return false;
  long long v[kStepCount] = {};
  if (std::sscanf(trace.c_str() + at + mark.size(),
                  "%lld queried=%lld ruled=%lld posted=%lld received=%lld inserted=%lld painted=%lld",
                  &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]) != kStepCount)
    return false;
  for (int i = 0; i < kStepCount; ++i) steps[i] = double(v[i]) / 1000.0;
  return true;
}

class Session {
 public:
  bool Start(const std::wstring& indexFile) {
    const std::wstring profile = FreshTempFolder(L"search_bench_profile");
    trace_ = FreshTempFolder(L"search_bench_trace") + L"trace.log";
    SetEnvironmentVariableW(L"USERPROFILE", profile.c_str());
    SetEnvironmentVariableW(L"MENUVO_TRACE_FILE", trace_.c_str());
    if (!indexFile.empty()) {
      SetEnvironmentVariableW(L"MENUVO_INDEX_FILE", indexFile.c_str());
      SetEnvironmentVariableW(L"MENUVO_INDEX_REQUEST_MS", L"1000");
      pellum_ = std::make_unique<messaging::PellumLibrary>(Dist());
      if (!pellum_->Loaded() || !pellum_->Serve(protocol::kKelvraWin, &OnCompanion) ||
          !pellum_->Serve(protocol::kIndexHookWin, &OnIndexHook))
        return std::puts("cannot serve the companion's endpoints"), false;
    }
    taskbar_ = std::make_unique<Process>(Dist() + L"TaskbarDouble.exe", L"--edge bottom");
    Sleep(1500);
    menuvo_ = std::make_unique<Process>(Dist() + L"Menuvo.exe", L"");
    if (!WaitUntil([] { return Button() && IsWindowVisible(Button()); }, 20s)) return false;
    return indexFile.empty() || HandOverIndex();
  }
  ~Session() {
    if (menuvo_ && Button()) {
      PostMessageW(Button(), protocol::kMsgExitFromButton, 0, 0);
      WaitUntil([&] { return !menuvo_->Running(); }, 10s);
    }
  }

  bool OpenMenu() {
    auto shown = [] { return IsWindowVisible(Menu()) != FALSE; };
    // The first toggles wait for the shell hook's answer.
    return WaitUntil([&] {
      PostMessageW(Button(), protocol::kMsgToggleMenu, 0, 0);
      return WaitUntil(shown, 2s);
    }, 20s);
  }

  // Puts the text into the box and waits for its search's painted line.
  bool Search(const std::wstring& text, Timing& timing, double (&steps)[kStepCount]) {
    HWND box = FindWindowExW(Menu(), nullptr, L"Edit", nullptr);
    if (!box) return false;
    SetWindowTextW(box, L"");
    Sleep(400);  // past the pause: the empty text's turn is over
    const std::string key = text::WideToUtf8(text);
    const size_t before = PaintedLines(ReadAll(trace_), key, nullptr);
    SetWindowTextW(box, text.c_str());
    if (!WaitUntil([&] { return PaintedLines(ReadAll(trace_), key, &timing) > before; }, 15s))
      return false;
    // A build that does not trace its steps (an older one, to compare with) has none.
    if (!LastSteps(ReadAll(trace_), key, steps)) std::fill(std::begin(steps), std::end(steps), -1.0);
    return true;
  }

 private:
  bool HandOverIndex() {
    if (!WaitUntil([] { return g_searchAsked.load(); }, 30s))
      return std::puts("Menuvo never asked for the index"), false;
    const auto answer = pellum_->Send(protocol::kSearchHookWin, protocol::kTextNtfsEnd);
    if (answer.value_or(L"") != L"yes") return std::puts("Menuvo did not take the index"), false;
    if (!WaitUntil([] { return g_exitAsked.load(); }, 60s))
      return std::puts("Menuvo did not open the index"), false;
    if (!WaitUntil([&] { return ReadAll(trace_).find("TIdx Re=") != std::string::npos; }, 5s) ||
        ReadAll(trace_).find("TIdx Re=1") == std::string::npos)
      return std::puts("the index could not be opened"), false;
    return true;
  }

  std::wstring trace_;
  std::unique_ptr<messaging::PellumLibrary> pellum_;
  std::unique_ptr<Process> taskbar_, menuvo_;
};

int RunQueries(const std::wstring& indexFile, int runs) {
  Session session;
  if (!session.Start(indexFile)) return std::puts("Menuvo did not come up"), 1;
  if (!session.OpenMenu()) return std::puts("the menu did not open"), 1;
  std::printf("%s, %d runs per query (milliseconds from the worker handed the text to the list "
              "painted; one 60 Hz frame = 16.67)\n",
              indexFile.empty() ? "without an index (fallback)" : "with the index opened", runs);
  std::printf("%-12s %-10s %6s %9s %9s %9s %9s %9s %9s\n", "query", "text", "rows", "first p50",
              "first p95", "done p50", "done p95", "work p50", "work p95");
  std::string stepTable;
  for (const Query& q : kQueries) {
    Timing warm;
    double steps[kStepCount];
    session.Search(q.text, warm, steps);  // icons and caches filled once, as after the first use
    std::vector<double> first, done, work, step[kStepCount];
    int rows = 0;
    for (int i = 0; i < runs; ++i) {
      Timing t;
      if (!session.Search(q.text, t, steps)) {
        std::printf("  %ls: no painted search within 15 s\n", q.text);
        break;
      }
      if (t.first >= 0) first.push_back(t.first);
      done.push_back(t.done);
      // From the worker's start to the list painted: the wake-up of the worker left out.
      work.push_back(steps[0] >= 0 ? steps[kStepCount - 1] - steps[0] : t.done);
      for (int k = 0; k < kStepCount; ++k) step[k].push_back(steps[k]);
      rows = t.rows;
    }
    std::printf("%-12s %-10ls %6d %9.2f %9.2f %9.2f %9.2f %9.2f %9.2f\n", q.kind, q.text, rows,
                Percentile(first, 0.5), Percentile(first, 0.95), Percentile(done, 0.5),
                Percentile(done, 0.95), Percentile(work, 0.5), Percentile(work, 0.95));
    char line[256];
    std::snprintf(line, sizeof line, "%-10ls", q.text);
    stepTable += line;
    for (int k = 0; k < kStepCount; ++k) {
      std::snprintf(line, sizeof line, " %8.2f", Percentile(step[k], 0.5));
      stepTable += line;
    }
    stepTable += "\n";
    std::fflush(stdout);
  }
  std::printf("\nmedian moment of each step, milliseconds after the hand-over:\n%-10s", "text");
  for (const char* name : kStepNames) std::printf(" %8s", name);
  std::printf("\n%s", stepTable.c_str());
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  // The index file and the hand-over's pace are test seams, closed to elevated programs.
  if (const auto code = test::RunAgainUnelevated()) return int(*code);
  std::wstring index;
  bool fallback = false, makeStartMenu = false;
  int runs = 30;
  for (int i = 1; i < argc; ++i) {
    const std::wstring a = argv[i];
    if (a == L"--make-start-menu") makeStartMenu = true;
    else if (a == L"--fallback") fallback = true;
    else if (a == L"--index" && i + 1 < argc) index = argv[++i];
    else if (a == L"--runs" && i + 1 < argc) runs = std::max(1, _wtoi(argv[++i]));
    else return std::printf("unknown argument %ls\n", a.c_str()), 2;
  }
  if (makeStartMenu) return MakeStartMenu();
  if (fallback == !index.empty())
    return std::puts("usage: search_bench --make-start-menu | --index FILE | --fallback [--runs N]"), 2;
  return RunQueries(index, runs);
}
