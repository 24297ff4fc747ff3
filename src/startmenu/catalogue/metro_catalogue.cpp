/*
 * Builds the list of Metro apps from the registry's per-package SplashScreen keys and from the
 * package manifests. The constructor reads the current user's hive, adds the Store entry, then
 * reads the machine hive, so apps_ keeps that order. For each app key, ReadApp takes the name,
 * colour and image values and derives the package folder with the rules in metro_rules. It then
 * reads the AppxManifest through MSXML (and, for Internet Explorer, the VisualElementsManifest) to
 * swap the splash image for a logo. The XML helpers return empty values instead of failing, so a
 * missing or broken manifest leaves the logo equal to the image.
 */
#include "startmenu/catalogue/metro_catalogue.h"

#include <msxml2.h>
#include <shlwapi.h>

#include "common/shell/bstr.h"
#include "common/text/text.h"
#include "common/win/com.h"
#include "common/win/registry.h"
#include "common/win/trace.h"
#include "startmenu/catalogue/metro_rules.h"

namespace menuvo::catalogue {

namespace {

using shell::Bstr;
using win::ComPtr;

// MinGW's headers lack the version 6 class id.
const CLSID kDomDocument60 = {0x88d96a05, 0xf192, 0x11d4, {0xa6, 0x5f, 0x00, 0x40, 0x96, 0x32, 0x51, 0xe5}};

constexpr wchar_t kAppModelKey[] =
    L"SOFTWARE\\Classes\\Local Settings\\Software\\Microsoft\\Windows\\CurrentVersion\\AppModel\\SystemAppData";
constexpr wchar_t kPackagesKey[] =
    L"Software\\Classes\\Local Settings\\Software\\Microsoft\\Windows\\CurrentVersion\\Packages";

// False for a directory, so a folder named like a manifest is never handed to the parser.
bool FileExists(const std::wstring& path) {
  const DWORD a = GetFileAttributesW(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

std::wstring ValueOrEmpty(const win::RegKey& key, const wchar_t* name) {
  return key.ReadString(name).value_or(L"");  // a value of another type counts as missing
}

std::wstring NodeName(IXMLDOMNode* node) {
  Bstr name;
  if (!node || FAILED(node->get_nodeName(name.Put()))) return {};
  return name.Text();
}

// The attribute's text; empty when there is none.
std::wstring Attribute(IXMLDOMNode* node, const wchar_t* name) {
  // Attributes exist only on elements, so any other kind of node yields empty text.
  ComPtr<IXMLDOMElement> element;
  if (!node || FAILED(node->QueryInterface(IID_IXMLDOMElement, element.PutVoid())) || !element) return {};
  VARIANT value;
  VariantInit(&value);
  Bstr attribute(name);
  std::wstring text;
  // Only a string result counts. S_FALSE (attribute absent) or another variant type leaves the
  // text empty, and VariantClear frees the BSTR either way.
  if (element->getAttribute(attribute.Get(), &value) == S_OK && value.vt == VT_BSTR && value.bstrVal)
    text.assign(value.bstrVal, SysStringLen(value.bstrVal));
  VariantClear(&value);
  return text;
}

// Returns only element children, skipping text, comments and other node kinds. It stops after
// 10000 to bound the work on a huge document, and a failed length read leaves count at 0, giving
// no children.
std::vector<ComPtr<IXMLDOMNode>> Children(IXMLDOMNode* node) {
  std::vector<ComPtr<IXMLDOMNode>> children;
  ComPtr<IXMLDOMNodeList> list;
  if (!node || FAILED(node->get_childNodes(list.Put())) || !list) return children;
  long count = 0;
  list->get_length(&count);
  for (long i = 0; i < count && i < 10000; ++i) {
    ComPtr<IXMLDOMNode> child;
    if (SUCCEEDED(list->get_item(i, child.Put())) && child) {
      DOMNodeType type = NODE_INVALID;
      child->get_nodeType(&type);
      if (type == NODE_ELEMENT) children.push_back(std::move(child));
    }
  }
  return children;
}

// Loads the file synchronously, without external resolution or validation, and returns its root
// element as a node; any failure yields a null pointer.
ComPtr<IXMLDOMNode> LoadDocumentElement(const std::wstring& path) {
  ComPtr<IXMLDOMDocument> document;
  if (FAILED(CoCreateInstance(kDomDocument60, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument,
                              document.PutVoid())) || !document)
    return {};
  document->put_async(VARIANT_FALSE);
  document->put_resolveExternals(VARIANT_FALSE);  // a manifest is data, never a fetcher
  document->put_validateOnParse(VARIANT_FALSE);
  VARIANT source;
  VariantInit(&source);
  source.vt = VT_BSTR;
  source.bstrVal = SysAllocString(path.c_str());
  VARIANT_BOOL loaded = VARIANT_FALSE;
  const HRESULT hr = document->load(source, &loaded);
  // load is done with the path, so its BSTR is freed here, before any of the early returns below.
  VariantClear(&source);
  if (FAILED(hr) || loaded != VARIANT_TRUE) return {};
  ComPtr<IXMLDOMElement> root;
  if (FAILED(document->get_documentElement(root.Put())) || !root) return {};
  ComPtr<IXMLDOMNode> node;
  root->QueryInterface(IID_IXMLDOMNode, node.PutVoid());
  return node;
}

// Case-insensitive containment, so a namespace-prefixed name such as "uap:VisualElements" still
// matches "VisualElements".
bool NameHas(const std::wstring& name, const wchar_t* part) {
  return text::ToUpper(name).find(text::ToUpper(part)) != std::wstring::npos;
}

}  // namespace

// SHLoadIndirectString fills the 1024-character buffer; the last character is zeroed again so that
// a full buffer still ends in a terminator.
std::wstring ResolveIndirectString(const std::wstring& reference) {
  wchar_t buffer[1024] = {};
  if (FAILED(SHLoadIndirectString(reference.c_str(), buffer, 1024, nullptr))) return {};
  buffer[1023] = 0;
  return buffer;
}

// Walks Applications, then each application whose Id contains applicationId case-insensitively (an
// empty applicationId matches every Id), then that application's VisualElements-like children.
// Square30x30Logo overrides SmallLogo when present, and a later matching element overwrites what
// an earlier one set.
ManifestPictures ReadAppxManifest(const std::wstring& path, const std::wstring& applicationId) {
  ManifestPictures found;
  if (!FileExists(path)) return found;
  ComPtr<IXMLDOMNode> root = LoadDocumentElement(path);
  if (!root) return found;
  const std::wstring wanted = text::ToUpper(applicationId);
  for (auto& applications : Children(root.Get())) {
    if (NodeName(applications.Get()) != L"Applications") continue;
    for (auto& app : Children(applications.Get())) {
      try {
        const std::wstring id = Attribute(app.Get(), L"Id");
        if (id.empty() || text::ToUpper(id).find(wanted) == std::wstring::npos) continue;
        for (auto& child : Children(app.Get())) {
          if (!NameHas(NodeName(child.Get()), L"VisualElements")) continue;
          found.logo = Attribute(child.Get(), L"SmallLogo");
          if (std::wstring square = Attribute(child.Get(), L"Square30x30Logo"); !square.empty())
            found.logo = square;
          for (auto& inner : Children(child.Get()))
            if (NameHas(NodeName(inner.Get()), L"SplashScreen")) found.splash = Attribute(inner.Get(), L"Image");
        }
      } catch (...) {
        // One malformed application element does not spoil the others.
      }
    }
  }
  return found;
}

// Has no application filter. Any top-level child whose name occurs within "VisualElements"
// (case-insensitively) supplies SmallLogo, and a SplashScreen child supplies the Image; the splash
// element's name must match exactly.
ManifestPictures ReadVisualElementsManifest(const std::wstring& path) {
  ManifestPictures found;
  if (!FileExists(path)) return found;
  ComPtr<IXMLDOMNode> root = LoadDocumentElement(path);
  if (!root) return found;
  for (auto& child : Children(root.Get())) {
    const std::wstring name = NodeName(child.Get());
    if (name.empty() || !NameHas(L"VisualElements", name.c_str())) continue;
    found.logo = Attribute(child.Get(), L"SmallLogo");
    for (auto& inner : Children(child.Get()))
      if (NodeName(inner.Get()) == L"SplashScreen") found.splash = Attribute(inner.Get(), L"Image");
  }
  return found;
}

// The order of these three calls fixes the order of apps_: user apps, then the Store, then machine
// apps.
TGetMetroInfo::TGetMetroInfo(const MetroSources& sources) : sources_(sources) {
  ReadHive(HKEY_CURRENT_USER);
  AddStore();
  ReadHive(HKEY_LOCAL_MACHINE);
}

void TGetMetroInfo::ReadHive(HKEY hive) {
  // The AppModel key is tried first and the Packages key only when it cannot be opened. source
  // keeps whichever key opened, so the subkey paths below are built under it.
  std::wstring source = kAppModelKey;
  win::RegKey root = win::RegKey::Open(hive, source);
  if (!root.Valid()) {
    source = kPackagesKey;
    root = win::RegKey::Open(hive, source);
  }
  if (!root.Valid()) return;
  for (const std::wstring& package : root.SubKeyNames()) {
    // When pauseMs is non-zero, the pause runs before every package key and every app key,
    // spreading the registry reads over time.
    if (sources_.pauseMs) Sleep(sources_.pauseMs);
    const std::wstring splashPath = source + L"\\" + package + L"\\SplashScreen";
    win::RegKey splash = win::RegKey::Open(hive, splashPath);
    if (!splash.Valid()) continue;
    for (const std::wstring& app : splash.SubKeyNames()) {
      if (sources_.pauseMs) Sleep(sources_.pauseMs);
      // A throw while reading one app skips only that app; it is traced and the enumeration goes
      // on.
      try {
        ReadApp(hive, splashPath + L"\\" + app, app);
      } catch (...) {
        Trace(L"Metro app skipped:", app);
      }
    }
  }
}

void TGetMetroInfo::ReadApp(HKEY hive, const std::wstring& appKeyPath, const std::wstring& appId) {
  win::RegKey key = win::RegKey::Open(hive, appKeyPath);
  if (!key.Valid()) return;
  const std::wstring appName = ValueOrEmpty(key, L"AppName");
  const std::wstring background = ValueOrEmpty(key, L"BackgroundColor");
  const std::wstring image = ValueOrEmpty(key, L"Image");
  // All three values are required; the lines below index their first characters, which this check
  // keeps valid.
  if (appName.empty() || background.empty() || image.empty()) return;

  TnodeInfo info;
  info.AppId = appId;
  // Only an indirect AppName is resolved. When resolution fails the name is empty, and the final
  // check drops the entry.
  info.Name = MetroDisplayName(appId, appName, appName[0] == L'@' ? ResolveIndirectString(appName) : L"");
  info.Image = image[0] == L'@' ? ResolveIndirectString(image) : image;
  // The folder comes from the raw value, not the resolved one, because PackageFolderFromImage
  // parses the indirect reference itself.
  info.Folder = PackageFolderFromImage(image);
  ManifestPictures pictures;
  // The manifest is searched by the part of the app id after "!".
  if (!info.Folder.empty()) pictures = ReadAppxManifest(info.Folder + L"AppxManifest.xml", ApplicationIdOf(appId));
  // Non-empty pictures from the VisualElementsManifest override the AppxManifest's, for this entry
  // only.
  if (info.Name == L"Internet Explorer" && !info.Folder.empty()) {
    ManifestPictures visual = ReadVisualElementsManifest(info.Folder + L"VisualElementsManifest.xml");
    if (!visual.logo.empty()) pictures.logo = visual.logo;
    if (!visual.splash.empty()) pictures.splash = visual.splash;
  }
  // The splash path inside the raw image is replaced by the logo path. With no splash found, the
  // image comes back unchanged; it is then resolved when indirect.
  info.Logo = LogoFromImage(image, pictures.logo, pictures.splash);
  if (image[0] == L'@') info.Logo = ResolveIndirectString(info.Logo);
  info.Color = ParseTileColor(background);
  // An entry needs a name, a package folder and an id, so apps whose folder cannot be derived are
  // left out.
  if (!info.Name.empty() && !info.Folder.empty() && !info.AppId.empty()) apps_.push_back(std::move(info));
}

void TGetMetroInfo::AddStore() {
  std::wstring logo = sources_.storeLogo;
  if (logo.empty()) {
    wchar_t windows[MAX_PATH] = {};
    const UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
    // The first three characters of the Windows directory are its drive root, so "C:\WINDOWS"
    // gives "C:\Windows\WinStore\images\logo.scale-100.png". A length under three, or too long for
    // the buffer, adds no Store.
    if (length < 3 || length >= MAX_PATH) return;
    logo = std::wstring(windows, 3) + L"Windows\\WinStore\\images\\logo.scale-100.png";
  }
  // The Store is added only when its logo file exists; it has no Folder or Image.
  if (!FileExists(logo)) return;
  TnodeInfo store;
  store.Name = L"Store";
  store.AppId = L"winstore_cw5n1h2txyewy!Windows.Store";
  store.Color = 35328;
  store.Logo = logo;
  apps_.push_back(std::move(store));
}

}  // namespace menuvo::catalogue
