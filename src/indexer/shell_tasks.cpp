/*
 * Reads the shell's Control Panel tasks from shell32.dll's "XML" resource 21 and registers them.
 * RegisterShell32Tasks loads the DLL as data, converts the resource from UTF-8, and has
 * ReadShellTasks parse it with MSXML 6. ReadShellTasks turns each sh:task element into a ShellTask
 * holding the parent's id, the name references and the command. RegisterShellTasks then keeps
 * tasks whose id is in the item list and whose command is not a help link, resolves each name
 * reference through the loader and passes one entry per name to the registrar. A copy of the
 * document saved in the program folder is deleted at the end.
 */
#include "shell_tasks.h"

#include <windows.h>
#include <msxml2.h>

#include "common/text/text.h"
#include "common/win/com.h"
#include "common/win/files.h"
#include "common/win/handles.h"
#include "common/win/trace.h"

namespace menuvo::indexer {
namespace {

using win::ComPtr;

// MinGW's headers lack the version 6 class id.
const CLSID kDomDocument60 = {0x88d96a05, 0xf192, 0x11d4, {0xa6, 0x5f, 0x00, 0x40, 0x96, 0x32, 0x51, 0xe5}};
const IID kIXMLDOMDocument2 = {0x2933bf95, 0x7b36, 0x11d2, {0xb2, 0x0e, 0x00, 0xc0, 0x4f, 0x98, 0x3e, 0x60}};

// Binds the prefixes used in XPath; only "sh" is used in the query below.
constexpr wchar_t kNamespaces[] =
    L"xmlns='http://schemas.microsoft.com/windows/cpltasks/v1' "
    L"xmlns:sh='http://schemas.microsoft.com/windows/tasks/v1' "
    L"xmlns:sh2='http://schemas.microsoft.com/windows/tasks/v2'";
constexpr wchar_t kHelpPrefix[] = L"mshelp://";
// The panel name is appended, and " /page " with the page when one is given.
constexpr wchar_t kControlPanelCommand[] = L"rundll32 shell32.dll,ShellExec_RunDLL control.exe /name ";
constexpr int kTaskResource = 21;

// Owns one BSTR and frees it on destruction; it cannot be copied, so the string is never freed
// twice.
class Bstr {
 public:
  // The length is passed, so the whole string is kept even if it contains null characters.
  explicit Bstr(const std::wstring& s) : b_(SysAllocStringLen(s.data(), UINT(s.size()))) {}
  Bstr() = default;
  ~Bstr() { SysFreeString(b_); }
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  BSTR Get() const { return b_; }
  // Frees the current string before handing out the slot as an out-parameter, so reusing a Bstr
  // does not leak.
  BSTR* Put() {
    SysFreeString(b_);
    b_ = nullptr;
    return &b_;
  }
  // A null BSTR gives an empty string.
  std::wstring Text() const { return b_ ? std::wstring(b_, SysStringLen(b_)) : std::wstring(); }

 private:
  BSTR b_ = nullptr;
};

std::wstring NodeText(IXMLDOMNode* node) {
  Bstr text;
  // A failed get_text leaves the BSTR null, which gives an empty string.
  if (node) node->get_text(text.Put());
  return text.Text();
}

std::wstring Attribute(IXMLDOMNode* node, const wchar_t* name) {
  ComPtr<IXMLDOMNamedNodeMap> attributes;
  // A missing node, attribute map or attribute all give an empty string, which callers treat as
  // absent.
  if (!node || FAILED(node->get_attributes(attributes.Put())) || !attributes) return {};
  ComPtr<IXMLDOMNode> attribute;
  Bstr key(name);
  if (FAILED(attributes->getNamedItem(key.Get(), attribute.Put())) || !attribute) return {};
  return NodeText(attribute.Get());
}

// BaseName and NamespaceUri assume a non-null node; ReadTask checks each child before calling
// them.
std::wstring BaseName(IXMLDOMNode* node) {
  Bstr name;
  node->get_baseName(name.Put());
  return name.Text();
}

std::wstring NamespaceUri(IXMLDOMNode* node) {
  Bstr uri;
  node->get_namespaceURI(uri.Put());
  return uri.Text();
}

// Children are scanned in order: every v1 name is appended, and each command or named controlpanel
// child replaces any earlier command, so the last one wins.
ShellTask ReadTask(IXMLDOMNode* task) {
  ShellTask result;
  ComPtr<IXMLDOMNode> parent;
  if (SUCCEEDED(task->get_parentNode(parent.Put())) && parent)
    result.itemId = Attribute(parent.Get(), L"id");
  ComPtr<IXMLDOMNodeList> children;
  if (FAILED(task->get_childNodes(children.Put())) || !children) return result;
  long count = 0;
  children->get_length(&count);
  for (long i = 0; i < count; ++i) {
    ComPtr<IXMLDOMNode> child;
    if (FAILED(children->get_item(i, child.Put())) || !child) continue;
    const std::wstring name = BaseName(child.Get());
    const std::wstring uri = NamespaceUri(child.Get());
    // Children are matched by namespace URI, not by prefix, so the prefixes a document uses do not
    // matter.
    const bool v1 = uri == L"http://schemas.microsoft.com/windows/tasks/v1";
    const bool v2 = uri == L"http://schemas.microsoft.com/windows/tasks/v2";
    if (v1 && name == L"name") {
      result.names.push_back(NodeText(child.Get()));
    } else if (v1 && name == L"command") {
      result.command = NodeText(child.Get());
    } else if (v2 && name == L"controlpanel") {
      const std::wstring panel = Attribute(child.Get(), L"name");
      // A controlpanel child without a name is skipped and leaves any earlier command as it was.
      if (panel.empty()) continue;
      result.command = kControlPanelCommand + panel;
      const std::wstring page = Attribute(child.Get(), L"page");
      // For example, name "Panel" and page "P2" give the rundll32 command ending in "/name Panel
      // /page P2".
      if (!page.empty()) result.command += L" /page " + page;
    }
  }
  return result;
}

}  // namespace

std::optional<std::vector<ShellTask>> ReadShellTasks(const std::wstring& xml,
                                                     const std::wstring& saveCopyTo) {
  ComPtr<IXMLDOMDocument2> document;
  if (FAILED(CoCreateInstance(kDomDocument60, nullptr, CLSCTX_INPROC_SERVER, kIXMLDOMDocument2,
                              document.PutVoid())))
    return std::nullopt;
  // Synchronous loading, so the document is complete when loadXML returns.
  document->put_async(VARIANT_FALSE);
  document->put_resolveExternals(VARIANT_FALSE);  // the document is data, never a fetcher
  document->put_validateOnParse(VARIANT_FALSE);
  VARIANT_BOOL loaded = VARIANT_FALSE;
  Bstr text(xml);
  // Both checks are needed: loadXML can return a success code while leaving loaded false for
  // malformed text.
  if (FAILED(document->loadXML(text.Get(), &loaded)) || loaded != VARIANT_TRUE) return std::nullopt;
  if (!saveCopyTo.empty()) {
    VARIANT target;
    VariantInit(&target);
    target.vt = VT_BSTR;
    target.bstrVal = SysAllocString(saveCopyTo.c_str());
    // The save result is ignored; a failed save does not stop the parse.
    document->save(target);
    VariantClear(&target);
  }
  VARIANT namespaces;
  VariantInit(&namespaces);
  namespaces.vt = VT_BSTR;
  namespaces.bstrVal = SysAllocString(kNamespaces);
  Bstr property(L"SelectionNamespaces");
  // Without SelectionNamespaces the "sh:" prefix in the query cannot be resolved, so a failure
  // here returns nullopt.
  const HRESULT set = document->setProperty(property.Get(), namespaces);
  VariantClear(&namespaces);
  if (FAILED(set)) return std::nullopt;
  ComPtr<IXMLDOMNodeList> tasks;
  Bstr query(L"//sh:task");
  if (FAILED(document->selectNodes(query.Get(), tasks.Put())) || !tasks) return std::nullopt;
  std::vector<ShellTask> result;
  long count = 0;
  tasks->get_length(&count);
  for (long i = 0; i < count; ++i) {
    ComPtr<IXMLDOMNode> task;
    // Tasks that cannot be fetched are skipped. A document with no tasks returns an empty vector
    // rather than nullopt.
    if (SUCCEEDED(tasks->get_item(i, task.Put())) && task) result.push_back(ReadTask(task.Get()));
  }
  return result;
}

std::optional<unsigned> NameResourceNumber(const std::wstring& reference) {
  const size_t comma = reference.rfind(L',');
  // Needs at least two characters after the last comma: the one skipped and one digit.
  if (comma == std::wstring::npos || comma + 2 >= reference.size()) return std::nullopt;
  unsigned value = 0;
  size_t i = comma + 2;  // the comma and the sign that follows it
  const size_t first = i;
  // At most 9 digits are read, so the value stays below 10^9 and fits in unsigned. For example,
  // "@x.dll,-24301" has its comma at index 6; reading starts at index 8 and gives 24301.
  for (; i < reference.size() && iswdigit(reference[i]) && i - first < 9; ++i)
    value = value * 10 + unsigned(reference[i] - L'0');
  // No digit after the skipped character, as in ",-abc", gives nullopt.
  if (i == first) return std::nullopt;
  return value;
}

bool IsHelpCommand(const std::wstring& command) {
  // The prefix is searched for anywhere in the command, ignoring case, not only at its start.
  return text::FindNoCase(command, kHelpPrefix) != std::wstring::npos;
}

size_t RegisterShellTasks(const std::vector<ShellTask>& tasks,
                          const std::vector<ItemListEntry>& items, const NameLoader& loadString,
                          const Registrar& add) {
  size_t registered = 0;
  for (const ShellTask& task : tasks) {
    const int number = FindItem(items, task.itemId);
    // Tasks whose parent id is not in the item list, and help tasks, are dropped.
    if (number < 0 || IsHelpCommand(task.command)) continue;
    // A task with several names registers once per name, all with the same number and command;
    // duplicates are not removed.
    for (const std::wstring& reference : task.names) {
      const auto id = NameResourceNumber(reference);
      if (!id) continue;
      const std::wstring name = loadString(*id);
      // A name whose string cannot be loaded is skipped and not counted.
      if (name.empty()) continue;
      add(number, name, task.command);
      ++registered;
    }
  }
  return registered;
}

size_t RegisterShell32Tasks(const std::wstring& systemFolder, const std::wstring& programFolder,
                            const std::vector<ItemListEntry>& items, const Registrar& add) {
  const std::wstring library = systemFolder + L"shell32.dll";
  // A missing DLL returns 0 without a trace.
  if (!win::FileExists(library)) return 0;
  // Loaded only for its resources, so none of its code runs.
  win::UniqueModule shell32(LoadLibraryExW(library.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE |
                                                                          LOAD_LIBRARY_AS_IMAGE_RESOURCE));
  const std::wstring copy = programFolder + L"MyXML.xml";
  size_t registered = 0;
  // An immediately invoked lambda, so each early return after a trace still reaches the deletion
  // of the copy below.
  [&] {
    if (!shell32) return Trace(L"LoadResourceFromShell32:", L"cannot load ", library);
    HRSRC resource = FindResourceW(shell32.Get(), MAKEINTRESOURCEW(kTaskResource), L"XML");
    HGLOBAL loaded = resource ? LoadResource(shell32.Get(), resource) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) return Trace(L"LoadResourceFromShell32:", L"no task resource");
    // The resource data is not null-terminated, so its size gives the length.
    const std::string utf8(static_cast<const char*>(bytes), SizeofResource(shell32.Get(), resource));
    std::wstring xml = text::Utf8ToWide(utf8);
    if (!xml.empty() && xml[0] == 0xFEFF) xml.erase(0, 1);  // a byte-order mark is no text
    const auto tasks = ReadShellTasks(xml, copy);
    if (!tasks) return Trace(L"LoadResourceFromShell32:", L"the task document does not parse");
    auto loadString = [&](unsigned id) {
      wchar_t buffer[256] = {};
      // LoadStringW returns 0 for a missing string, which gives an empty name; longer strings are
      // cut to 255 characters.
      const int n = LoadStringW(shell32.Get(), id, buffer, 256);
      return std::wstring(buffer, n > 0 ? size_t(n) : 0);
    };
    registered = RegisterShellTasks(*tasks, items, loadString, add);
  }();
  // The copy is deleted whatever happened, as long as it exists.
  if (win::FileExists(copy)) DeleteFileW(copy.c_str());
  return registered;
}

}  // namespace menuvo::indexer
