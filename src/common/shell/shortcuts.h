#pragma once
// Reading and writing shell shortcuts (".lnk"), and the target the program lists use.
#include <string>

namespace menuvo::shell {

struct ShortcutInfo {
  std::wstring targetPath;  // network form preferred
  std::wstring workingFolder;
  std::wstring iconLocation;
  int iconIndex = 0;
  std::wstring arguments;
  std::wstring description;
  int showCommand = 0;
  unsigned short hotkey = 0;
};

// All fields in one pass; empty fields when the file is not a loadable shortcut.
ShortcutInfo ReadShortcut(const std::wstring& lnkPath);
// The stored (unexpanded) target with environment variables expanded; empty on failure.
std::wstring GetShortcutTarget(const std::wstring& lnkPath);
// The arguments; empty on failure.
std::wstring GetShortcutArguments(const std::wstring& lnkPath);
// The target as the lists use it: the stored target, the shortcut itself when there is none,
// and a "Program Files (x86)" path that only exists under "Program Files" taken from there.
std::wstring ResolveShortcutTarget(const std::wstring& lnkPath);
// Writes a shortcut when lnkPath ends in ".lnk" (any case); the working folder is the
// target's folder. True when it was saved.
bool CreateShortcut(const std::wstring& target, const std::wstring& arguments,
                    const std::wstring& lnkPath, const std::wstring& description);

}  // namespace menuvo::shell
