#pragma once
// The shell's own Control Panel tasks ("XML" resource 21 of shell32.dll): read with the
// system XML parser, then registered under the number of the Control Panel item they belong
// to.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "control_panel_items.h"

namespace menuvo::indexer {

struct ShellTask {
  std::wstring itemId;            // "id" of the task's parent element: the item's CLSID
  std::vector<std::wstring> names;  // name texts: resource references "@shell32.dll,-1234"
  std::wstring command;
};

// Parses the task document with MSXML (DOMDocument60, XPath "//sh:task" with the document's
// three namespaces). When saveCopyTo is given, the document is also saved there (the caller
// deletes it). nullopt when the text is not a well-formed document; COM must be initialised.
std::optional<std::vector<ShellTask>> ReadShellTasks(const std::wstring& xml,
                                                     const std::wstring& saveCopyTo = {});

// The string number of a name reference: the digits after the comma and the character after
// it ("@%SystemRoot%\system32\shell32.dll,-24301" -> 24301); nullopt without them.
std::optional<unsigned> NameResourceNumber(const std::wstring& reference);

// Whether a command opens a Windows Help topic (such tasks are not registered).
bool IsHelpCommand(const std::wstring& command);

// Registers each task of a listed item: every name (loaded by loadString) with the task's
// command, under the item's number. Returns the entries registered.
using NameLoader = std::function<std::wstring(unsigned)>;
using Registrar = std::function<void(int number, const std::wstring& name, const std::wstring& command)>;
size_t RegisterShellTasks(const std::vector<ShellTask>& tasks,
                          const std::vector<ItemListEntry>& items, const NameLoader& loadString,
                          const Registrar& add);

// Loads shell32.dll from systemFolder, reads its task resource and registers the tasks.
// Traces "LoadResourceFromShell32:" with the reason when something fails.
size_t RegisterShell32Tasks(const std::wstring& systemFolder, const std::wstring& programFolder,
                            const std::vector<ItemListEntry>& items, const Registrar& add);

}  // namespace menuvo::indexer
