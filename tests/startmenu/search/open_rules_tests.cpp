// Which way Enter and a click open a result or the typed text.
#include <gtest/gtest.h>

#include "common/text/text.h"
#include "startmenu/search/open_rules.h"
#include "startmenu/search/search_rules.h"

namespace menuvo::search {
namespace {

EnterContext Context(const std::wstring& text) {
  EnterContext c;
  c.text = text;
  c.environment = [](const std::wstring& name) -> std::optional<std::wstring> {
    if (name == L"APPDATA") return std::wstring(L"C:\\Users\\bob\\AppData\\Roaming");
    return std::nullopt;
  };
  c.folderExists = [](const std::wstring& path) { return path == L"C:\\Windows"; };
  c.expand = [](const std::wstring& t) {
    std::wstring out = t;
    const size_t at = out.find(L"%windir%");
    if (at != std::wstring::npos) out.replace(at, 8, L"C:\\Windows");
    return out;
  };
  return c;
}

EnterContext WithSelected(const std::wstring& text, const std::wstring& path, const std::wstring& tag,
                          int group = kGroupPrograms) {
  EnterContext c = Context(text);
  c.listHasItems = true;
  c.selected = ChosenResult{path, tag, L"Caption", group};
  return c;
}

TEST(OpenRules, EnterOnTheTypedText) {
  const struct {
    const char* what;
    EnterContext context;
    OpenKind kind;
    std::wstring target, parameters;
  } cases[] = {
      {"UNC path", Context(L"\\\\server\\share"), OpenKind::ShellOpen, L"\\\\server\\share", L""},
      {"ping", Context(L"ping example.org"), OpenKind::ShellOpen, L"cmd.exe", L"/K ping example.org"},
      {"defined variable", Context(L" %APPDATA% "), OpenKind::ShellExplore,
       L"C:\\Users\\bob\\AppData\\Roaming", L""},
      {"undefined variable, no results", Context(L"%NOPE%"), OpenKind::ShellOpen,
       L"search-ms:query=%25NOPE%25", L""},
      {"undefined variable, a result selected", WithSelected(L"%NOPE%", L"C:\\x.txt", L".File"),
       OpenKind::ShellOpen, L"C:\\x.txt", L""},
      {"existing folder", Context(L"C:\\Windows"), OpenKind::ShellDefault, L"C:\\Windows", L""},
      {"unknown word without results", Context(L"notepad & calc"), OpenKind::ShellOpen,
       L"search-ms:query=notepad%20%26%20calc", L""},
  };
  for (const auto& c : cases) {
    const OpenAction a = DecideEnter(c.context);
    EXPECT_EQ(a.kind, c.kind) << c.what;
    EXPECT_EQ(a.target, c.target) << c.what;
    EXPECT_EQ(a.parameters, c.parameters) << c.what;
  }
}

TEST(OpenRules, EnterStartsAKnownToolOnlyOnceTheIndexReaderFilledThem) {
  EnterContext before = Context(L"notepad");
  EXPECT_EQ(DecideEnter(before).kind, OpenKind::ShellOpen);
  EXPECT_EQ(DecideEnter(before).target, L"search-ms:query=notepad");
  EnterContext after = before;
  after.knownTools = KnownToolNames();
  const OpenAction a = DecideEnter(after);
  EXPECT_EQ(a.kind, OpenKind::RunViaShell);
  EXPECT_EQ(a.target, L"notepad.exe");
  EXPECT_EQ(a.trace, L"F2=notepad.exe");
}

TEST(OpenRules, EnterOnTheSelectedResultByItsKind) {
  const struct {
    const char* what;
    EnterContext context;
    OpenKind kind;
    std::wstring target;
  } cases[] = {
      {"control.exe command", WithSelected(L"mouse", L"C:\\Windows\\system32\\control.exe /name Microsoft.Mouse", L".control"),
       OpenKind::StartCommand, L"C:\\Windows\\system32\\control.exe /name Microsoft.Mouse"},
      {"wizard command", WithSelected(L"x", L"%windir%\\system32\\xwizard.exe RunWizard", L".control"),
       OpenKind::StartCommand, L"C:\\Windows\\system32\\xwizard.exe RunWizard"},
      {"console file", WithSelected(L"dev", L"%windir%\\system32\\mmc.exe devmgmt.msc", L".control"),
       OpenKind::ConsoleFile, L"%windir%\\system32\\mmc.exe devmgmt.msc"},
      {"other Control Panel command", WithSelected(L"x", L"%windir%\\FileHistory.exe", L".control"),
       OpenKind::RunViaShell, L"C:\\Windows\\FileHistory.exe"},
      {"shortcut", WithSelected(L"note", L"C:\\Start\\Notepad.lnk", L".lnk"), OpenKind::RunProgram,
       L"C:\\Start\\Notepad.lnk"},
      {"console program", WithSelected(L"svc", L"C:\\Windows\\services.msc", L".msc"), OpenKind::RunProgram,
       L"C:\\Windows\\services.msc"},
      {"a file", WithSelected(L"notes", L"C:\\Users\\bob\\notes.txt", L".File"), OpenKind::RunViaShell,
       L"C:\\Users\\bob\\notes.txt"},
  };
  for (const auto& c : cases) {
    const OpenAction a = DecideEnter(c.context);
    EXPECT_EQ(a.kind, c.kind) << c.what;
    EXPECT_EQ(a.target, c.target) << c.what;
  }
  EnterContext none = Context(L"note");
  none.listHasItems = true;  // rows but none selected: nothing happens
  EXPECT_EQ(DecideEnter(none).kind, OpenKind::None);
  EnterContext web = WithSelected(L"www.example.org", L"C:\\IE\\iexplore.exe", L".exe", kGroupInternet);
  web.internetGroupHasItems = true;
  const OpenAction a = DecideEnter(web);
  EXPECT_EQ(a.kind, OpenKind::ShellOpen);
  EXPECT_EQ(a.parameters, L"Caption");
}

TEST(OpenRules, AClickOpensByTheKindOfTheFileItPointsTo) {
  auto expand = [](const std::wstring& t) { return L"X" + t; };
  const struct {
    const char* what;
    ChosenResult result;
    bool isFile;
    OpenKind kind;
    std::wstring target;
  } cases[] = {
      {"folder entry", {L"C:\\Windows", L".Dir", L"Windows"}, false, OpenKind::ShellDefault, L"C:\\Windows"},
      {"program file", {L"C:\\Windows\\notepad.exe", L".File", L"notepad.exe"}, true, OpenKind::RunProgram,
       L"C:\\Windows\\notepad.exe"},
      {"document", {L"C:\\d\\a.txt", L".File", L"a.txt"}, true, OpenKind::RunViaShell, L"C:\\d\\a.txt"},
      {"index file gone", {L"C:\\d\\a.txt", L".File", L"a.txt"}, false, OpenKind::ShellDefault, L"C:\\d\\a.txt"},
      {"control.exe", {L"control.exe /name Microsoft.Mouse", L".control", L"Mouse"}, false,
       OpenKind::RunViaShell, L"control.exe /name Microsoft.Mouse"},
      {"other command", {L"%windir%\\a.exe", L".control", L"A"}, false, OpenKind::RunViaShell,
       L"X%windir%\\a.exe"},
  };
  for (const auto& c : cases) {
    const OpenAction a = DecideClick(c.result, c.isFile, false, expand);
    EXPECT_EQ(a.kind, c.kind) << c.what;
    EXPECT_EQ(a.target, c.target) << c.what;
  }
}

TEST(OpenRules, FilesFoldersAndProgramsAreDraggedButNotCommandsNorTheWebAddress) {
  const struct {
    ChosenResult result;
    bool draggable;
  } cases[] = {
      {{L"C:\\m\\Tool.lnk", L".lnk", L"Tool", 0}, true},
      {{L"C:\\w\\calc.exe", L".exe", L"calc.exe", 0}, true},
      {{L"C:\\d\\a.txt", L".File", L"a.txt", 6}, true},
      {{L"C:\\d\\a.txt", L".txt", L"a.txt", 6}, true},  // from Windows Search
      {{L"C:\\Windows", L".Dir", L"Windows", -1}, true},
      {{L"control.exe /name Microsoft.Mouse", L".control", L"Mouse", 1}, false},
      {{L"C:\\p\\iexplore.exe", L".exe", L"www.example.com", 7}, false},
      {{L"", L".lnk", L"Nothing", 0}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsDraggableResult(c.result), c.draggable) << text::WideToUtf8(c.result.caption);
}

TEST(OpenRules, PathsGoQuotedToTheRunRoutineAndCommandsAsTheyAre) {
  EXPECT_EQ(RunDllArguments(L"C:\\Down loads\\evil.exe report.txt", true),
            L"shell32.dll,ShellExec_RunDLL \"C:\\Down loads\\evil.exe report.txt\"");
  EXPECT_EQ(RunDllArguments(L"C:\\Windows\\system32\\control.exe /name Microsoft.Mouse", false),
            L"shell32.dll,ShellExec_RunDLL C:\\Windows\\system32\\control.exe /name Microsoft.Mouse");
}

TEST(OpenRules, ConsoleFilesAndTheSideBySideStore) {
  const ConsoleFileParts parts = SplitConsoleCommand(L"C:\\Windows\\system32\\MMC.EXE C:\\Windows\\system32\\devmgmt.msc");
  EXPECT_EQ(parts.fileName, L"devmgmt.msc");
  EXPECT_EQ(parts.folder, L"C:\\Windows\\system32\\");
  EXPECT_EQ(SplitConsoleCommand(L"mmc.exe compmgmt.msc").fileName, L"compmgmt.msc");

  const std::wstring stored = L"C:\\Windows\\WinSxS\\amd64_x\\notepad.exe";
  EXPECT_FALSE(ChooseOutsideLink(L"C:\\Windows\\notepad.exe", {L"\\Windows\\System32\\notepad.exe"}));
  EXPECT_EQ(ChooseOutsideLink(stored, {L"\\Windows\\WinSxS\\amd64_x\\notepad.exe",
                                       L"\\Windows\\System32\\other.exe",
                                       L"\\Windows\\System32\\NOTEPAD.EXE"}),
            L"C:\\Windows\\System32\\NOTEPAD.EXE");
  EXPECT_EQ(ChooseOutsideLink(stored, {L"\\Windows\\WinSxS\\a\\notepad.exe", L"\\Windows\\np.exe"}),
            L"C:\\Windows\\np.exe");
  EXPECT_FALSE(ChooseOutsideLink(stored, {L"\\Windows\\WinSxS\\amd64_x\\notepad.exe"}));
}

}  // namespace
}  // namespace menuvo::search
