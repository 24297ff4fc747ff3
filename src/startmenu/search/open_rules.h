#pragma once
// Which way a search result, or the typed text itself, is opened: Enter in the search box
// and a left click on a result, decided apart from the shell so the rules are tested with
// tables. open_results.cpp carries the decision out.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace menuvo::search {

enum class OpenKind {
  None,
  ShellOpen,       // the shell's "open" verb on target, with parameters
  ShellDefault,    // the shell's default verb on target
  ShellExplore,    // the shell's "explore" verb on target
  StartCommand,    // target is a command line, started as it is
  ConsoleFile,     // target is an "mmc.exe ... .msc" command line
  RunViaShell,     // target goes to the shell's run routine in rundll32
  RunProgram,      // target is a program path: the side-by-side store is left, then RunViaShell
};

struct OpenAction {
  OpenKind kind = OpenKind::None;
  std::wstring target;
  std::wstring parameters;
  std::wstring trace;  // debug trace of the rule
};

struct ChosenResult {
  std::wstring path, tag, caption;
  int group = -1;
};

struct EnterContext {
  std::wstring text;  // the search box's text, as typed
  std::function<std::optional<std::wstring>(const std::wstring& name)> environment;
  std::function<bool(const std::wstring& path)> folderExists;
  std::function<std::wstring(const std::wstring& text)> expand;  // environment variables
  bool listHasItems = false;
  bool internetGroupHasItems = false;
  std::optional<ChosenResult> selected;  // the selected row, when it carries data
  std::vector<std::wstring> knownTools;
};

OpenAction DecideEnter(const EnterContext& context);
// A left click on a result; pathIsFile: its Path exists as a file.
OpenAction DecideClick(const ChosenResult& result, bool pathIsFile, bool internetGroupHasItems,
                       const std::function<std::wstring(const std::wstring&)>& expand);

// A result that can be dragged out of the menu as the shell's object of its file or folder:
// not a Control Panel command, not the typed web address.
bool IsDraggableResult(const ChosenResult& result);

// "search-ms:query=" and the text, percent-encoded so the text stays the query.
std::wstring WindowsSearchAddress(const std::wstring& text);
// rundll32's arguments that hand a path or a command line to the shell's run routine: a
// path that exists is quoted, so a name with blanks cannot turn into another program and
// its arguments; a command line (a Control Panel command) goes as it is.
std::wstring RunDllArguments(const std::wstring& target, bool isExistingPath);

// The parts of an "mmc.exe <console file>" command line: the console file's name and its
// folder (ending with a backslash; empty when none).
struct ConsoleFileParts {
  std::wstring fileName;
  std::wstring folder;
};
ConsoleFileParts SplitConsoleCommand(const std::wstring& commandLine);

// The side-by-side store ("\Windows\WinSxS\") keeps hard links of system programs. Among
// the other links of a file (paths without drive, as the system lists them) the first with
// the same file name wins, else the first outside the store; nullopt: keep the path.
bool InSideBySideStore(const std::wstring& path);
std::optional<std::wstring> ChooseOutsideLink(const std::wstring& path,
                                              const std::vector<std::wstring>& links);

}  // namespace menuvo::search
