/*
 * Finds and runs shell verbs by their localised menu names through the shell's automation object.
 * FindVerb walks from folder to item to verb list, and the public calls map its outcome to the
 * kVerb codes. Verb names come from shell32.dll's string table, loaded as data by full path.
 * Pinning to the taskbar and refreshing the pinned lists combine the two, the refresh by pinning
 * and unpinning an empty scratch file.
 */
#include "common/shell/verbs.h"

#include <windows.h>
#include <exdisp.h>
#include <shldisp.h>

#include <array>
#include <utility>

#include "common/shell/app_frame.h"
#include "common/shell/processes.h"
#include "common/shell/system_queries.h"
#include "common/text/text.h"
#include "common/shell/bstr.h"
#include "common/win/com.h"
#include "common/win/files.h"
#include "common/win/handles.h"

namespace menuvo::shell {
namespace {

using win::ComPtr;


enum class Lookup { Found, ItemNotFound, VerbMissing, ShellFailed };

// Finds the verb of the item; the outcome says what was missing.
Lookup FindVerb(const std::wstring& path, const std::wstring& verbName,
                ComPtr<FolderItemVerb>& found) {
  ComPtr<IShellDispatch> shell;
  if (FAILED(CoCreateInstance(CLSID_Shell, nullptr, CLSCTX_INPROC_SERVER, IID_IShellDispatch,
                              shell.PutVoid())))
    return Lookup::ShellFailed;
  // The folder part opens a shell namespace and the file part is then parsed inside it. The
  // variant points at folderPath's string and is not cleared, so folderPath must stay alive across
  // the NameSpace call.
  Bstr folderPath(win::ExtractFileDir(path));
  VARIANT folderVariant{};
  folderVariant.vt = VT_BSTR;
  folderVariant.bstrVal = folderPath.Get();
  ComPtr<Folder> folder;
  if (FAILED(shell->NameSpace(folderVariant, folder.Put())) || !folder) return Lookup::ItemNotFound;
  Bstr itemName(win::ExtractFileName(path));
  ComPtr<FolderItem> item;
  if (FAILED(folder->ParseName(itemName.Get(), item.Put())) || !item) return Lookup::ItemNotFound;
  ComPtr<FolderItemVerbs> verbs;
  if (FAILED(item->Verbs(verbs.Put())) || !verbs) return Lookup::ShellFailed;
  long count = 0;
  if (FAILED(verbs->get_Count(&count))) return Lookup::ShellFailed;
  // Verbs that cannot be fetched or named are skipped. The first verb whose name equals verbName,
  // ignoring case, is returned, so a later duplicate is never reached.
  for (long index = 0; index < count; ++index) {
    VARIANT indexVariant{};
    indexVariant.vt = VT_I4;
    indexVariant.lVal = index;
    ComPtr<FolderItemVerb> verb;
    if (FAILED(verbs->Item(indexVariant, verb.Put())) || !verb) continue;
    Bstr name;
    if (SUCCEEDED(verb->get_Name(name.Put())) && text::EqualsNoCase(name.Text(), verbName)) {
      found = verb;
      return Lookup::Found;
    }
  }
  return Lookup::VerbMissing;
}

}  // namespace

std::wstring ShellVerbNameFrom(HMODULE strings, int kind) {
  static constexpr std::array<UINT, 4> kResources = {5381, 5382, 5386, 5387};
  // kind indexes the four resource numbers. A null module or a kind outside 0..3 gives empty, and
  // so does a string LoadStringW cannot find (length 0).
  if (!strings || kind < 0 || kind >= int(kResources.size())) return {};
  wchar_t buffer[256] = {};
  const int length = LoadStringW(strings, kResources[kind], buffer, int(std::size(buffer)));
  return std::wstring(buffer, length > 0 ? length : 0);
}

std::wstring GetShellVerbName(int kind) {
  win::UniqueModule shell32(
      LoadLibraryExW(SystemFilePath(L"shell32.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
  return ShellVerbNameFrom(shell32.Get(), kind);
}

bool HasShellVerb(const std::wstring& path, const std::wstring& verbName) {
  if (verbName.empty()) return false;
  win::ComScope com;
  ComPtr<FolderItemVerb> verb;
  return FindVerb(path, verbName, verb) == Lookup::Found;
}

int InvokeShellVerb(const std::wstring& path, const std::wstring& verbName) {
  win::ComScope com;
  ComPtr<FolderItemVerb> verb;
  switch (FindVerb(path, verbName, verb)) {
    case Lookup::ItemNotFound: return kVerbItemNotFound;
    case Lookup::VerbMissing: return kVerbMissing;
    case Lookup::ShellFailed: return kVerbShellFailed;
    case Lookup::Found: break;
  }
  return SUCCEEDED(verb->DoIt()) ? kVerbDone : kVerbShellFailed;
}

int PinToTaskbar(const std::wstring& path, const std::wstring& /*name*/) {
  const std::wstring verb = GetShellVerbName(2);
  if (verb.empty()) return kVerbNameUnknown;
  return InvokeShellVerb(path, verb);
}

void RefreshPinnedLists() {
  const std::wstring templates = TAppFrame().UserFolder(21);
  if (templates.empty()) return;
  const std::wstring scratch = win::IncludeTrailingBackslash(templates) + L"Temp.exe";
  // An empty scratch file is written only when none exists. If deleting it fails afterwards, it is
  // handed to MoveFileAtReboot with an empty destination.
  if (!win::FileExists(scratch)) win::WriteFileAtomic(scratch, "");
  const std::wstring pin = GetShellVerbName(0);
  if (!pin.empty()) {
    InvokeShellVerb(scratch, pin);
    const std::wstring unpin = GetShellVerbName(1);
    if (!unpin.empty()) InvokeShellVerb(scratch, unpin);
  }
  if (!DeleteFileW(scratch.c_str())) MoveFileAtReboot(scratch, L"", 1);
}

}  // namespace menuvo::shell
