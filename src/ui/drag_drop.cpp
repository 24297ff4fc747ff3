/*
 * Connects the program to OLE drag and drop. As a source, it builds a shell data object for files
 * that share one folder and runs the modal DoDragDrop loop. DropSource decides when that loop
 * drops or cancels. FilesOfDataObject reads the CF_HDROP file list out of an incoming data object.
 * As a target, a reference-counted DropTarget wraps a DropHandlers set, and DropRegistration
 * registers it for a window for the registration's lifetime. The target remembers the last effect
 * so DragOver can repeat it when there is no OnOver. Each target callback runs inside Guard.
 */
#include "ui/drag_drop.h"

#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>

#include "common/win/trace.h"

namespace menuvo::ui {

namespace {

// The item id lists of SHParseDisplayName, freed with the task allocator.
struct PidlList {
  std::vector<PIDLIST_ABSOLUTE> items;
  // Each id list is freed when the holder leaves scope, so every early return in
  // MakeFileDataObject releases what was parsed.
  ~PidlList() {
    for (PIDLIST_ABSOLUTE p : items) ::CoTaskMemFree(p);
  }
};

std::wstring ParentFolder(const std::wstring& path) {
  // Both slash kinds count. For example, "C:\dir\a.txt" gives "C:\dir", while "a.txt" has no
  // separator and gives an empty string.
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

// Exceptions never leave a COM call made by the system.
template <typename Body>
HRESULT Guard(Body&& body) {
  try {
    // Anything thrown is traced and turned into E_UNEXPECTED instead of unwinding into the
    // system's caller.
    return body();
  } catch (...) {
    Trace(L"Drag and drop handler failed");
    return E_UNEXPECTED;
  }
}

}  // namespace

SIZE DragThreshold() {
  const int cx = ::GetSystemMetrics(SM_CXDRAG), cy = ::GetSystemMetrics(SM_CYDRAG);
  // A metric of zero (the failure value) falls back to 4 pixels in that direction.
  return SIZE{cx > 0 ? cx : 4, cy > 0 ? cy : 4};
}

HRESULT DragContinuation(bool escapePressed, DWORD keyState) {
  // Cancel is tested first, so Escape or the right button cancels even with the left button
  // already up. Releasing the left button drops, and otherwise the drag goes on.
  if (escapePressed || (keyState & MK_RBUTTON)) return DRAGDROP_S_CANCEL;
  if (!(keyState & MK_LBUTTON)) return DRAGDROP_S_DROP;
  return S_OK;
}

// ---- drop source ----

win::ComPtr<IDropSource> DropSource::Create() {
  return win::ComPtr<IDropSource>::Adopt(new DropSource());
}

HRESULT DropSource::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  // Only IUnknown and IDropSource are answered. A returned pointer carries a new reference, and on
  // failure the out pointer is cleared.
  if (iid == IID_IUnknown || iid == IID_IDropSource) {
    *out = static_cast<IDropSource*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

ULONG DropSource::AddRef() { return ULONG(::InterlockedIncrement(&refs_)); }

ULONG DropSource::Release() {
  const LONG left = ::InterlockedDecrement(&refs_);
  // The object deletes itself when the last reference is released.
  if (left == 0) delete this;
  return ULONG(left);
}

HRESULT DropSource::QueryContinueDrag(BOOL escapePressed, DWORD keyState) {
  return DragContinuation(escapePressed != FALSE, keyState);
}

// The system's standard drag cursors are shown for every effect.
HRESULT DropSource::GiveFeedback(DWORD) { return DRAGDROP_S_USEDEFAULTCURSORS; }

// ---- the shell's data object ----

win::ComPtr<IDataObject> MakeFileDataObject(const std::vector<std::wstring>& paths) {
  // An empty list, or a first path with no folder part, gives a null data object.
  if (paths.empty()) return {};
  const std::wstring folder = ParentFolder(paths.front());
  if (folder.empty()) return {};
  win::ComPtr<IShellFolder> desktop;
  if (FAILED(::SHGetDesktopFolder(desktop.Put()))) return {};
  PIDLIST_RELATIVE folderIdRaw = nullptr;
  if (FAILED(desktop->ParseDisplayName(nullptr, nullptr, const_cast<LPWSTR>(folder.c_str()),
                                       nullptr, &folderIdRaw, nullptr)))
    return {};
  PidlList folderId;
  // The folder id is held in a PidlList so it is freed on every way out.
  folderId.items.push_back(reinterpret_cast<PIDLIST_ABSOLUTE>(folderIdRaw));
  win::ComPtr<IShellFolder> parent;
  if (FAILED(desktop->BindToObject(folderIdRaw, nullptr, IID_IShellFolder, parent.PutVoid())))
    return {};
  PidlList children;
  for (const std::wstring& path : paths) {
    // Every path must lie in the first path's folder, compared case-insensitively. A path
    // elsewhere makes the whole result null, because GetUIObjectOf takes ids relative to a single
    // folder.
    if (lstrcmpiW(ParentFolder(path).c_str(), folder.c_str()) != 0) return {};
    // Skips the folder and one separator; for example, "C:\dir\a.txt" with folder "C:\dir" leaves
    // "a.txt".
    const std::wstring name = path.substr(folder.size() + 1);
    PIDLIST_RELATIVE child = nullptr;
    if (FAILED(parent->ParseDisplayName(nullptr, nullptr, const_cast<LPWSTR>(name.c_str()),
                                        nullptr, &child, nullptr)))
      return {};
    children.items.push_back(reinterpret_cast<PIDLIST_ABSOLUTE>(child));
  }
  std::vector<PCUITEMID_CHILD> ids;
  // The ids were parsed relative to parent, so they are passed on as child ids.
  for (PIDLIST_ABSOLUTE p : children.items) ids.push_back(reinterpret_cast<PCUITEMID_CHILD>(p));
  win::ComPtr<IDataObject> data;
  if (FAILED(parent->GetUIObjectOf(nullptr, UINT(ids.size()), ids.data(), IID_IDataObject,
                                   nullptr, data.PutVoid())))
    return {};
  return data;
}

std::vector<std::wstring> FilesOfDataObject(IDataObject* data) {
  std::vector<std::wstring> files;
  if (!data) return files;
  FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  STGMEDIUM medium{};
  if (FAILED(data->GetData(&format, &medium))) return files;
  if (auto drop = static_cast<HDROP>(::GlobalLock(medium.hGlobal))) {
    // Asking with index 0xFFFFFFFF returns the number of files.
    const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
      // The length excludes the terminator, so one more character is allocated, and the string is
      // then cut to the count actually copied.
      const UINT length = ::DragQueryFileW(drop, i, nullptr, 0);
      std::wstring name(length + 1, L'\0');
      name.resize(::DragQueryFileW(drop, i, name.data(), length + 1));
      files.push_back(std::move(name));
    }
    ::GlobalUnlock(medium.hGlobal);
  }
  ::ReleaseStgMedium(&medium);
  return files;
}

DWORD RunDrag(IDataObject* data, DWORD allowedEffects) {
  if (!data) return DROPEFFECT_NONE;
  win::ComPtr<IDropSource> source = DropSource::Create();
  DWORD effect = DROPEFFECT_NONE;
  const HRESULT result = ::DoDragDrop(data, source.Get(), allowedEffects, &effect);
  // Only a completed drop reports its effect; a cancel or an error gives DROPEFFECT_NONE.
  return result == DRAGDROP_S_DROP ? effect : DROPEFFECT_NONE;
}

// ---- drop targets ----

win::ComPtr<DropTarget> DropTarget::Create(DropHandlers handlers) {
  return win::ComPtr<DropTarget>::Adopt(new DropTarget(std::move(handlers)));
}

HRESULT DropTarget::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IDropTarget) {
    *out = static_cast<IDropTarget*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

ULONG DropTarget::AddRef() { return ULONG(::InterlockedIncrement(&refs_)); }

ULONG DropTarget::Release() {
  const LONG left = ::InterlockedDecrement(&refs_);
  if (left == 0) delete this;
  return ULONG(left);
}

HRESULT DropTarget::DragEnter(IDataObject* data, DWORD keyState, POINTL pt, DWORD* effect) {
  if (!effect) return E_INVALIDARG;
  return Guard([&] {
    const DWORD allowed = *effect;
    // The handler's answer is masked with what the source allows; for example, copy|move against
    // allowed copy gives copy. Without OnEnter, nothing is accepted.
    lastEffect_ = handlers_.OnEnter ? handlers_.OnEnter(data, POINT{pt.x, pt.y}, keyState, allowed) & allowed
                                    : DROPEFFECT_NONE;
    *effect = lastEffect_;
    return S_OK;
  });
}

HRESULT DropTarget::DragOver(DWORD keyState, POINTL pt, DWORD* effect) {
  if (!effect) return E_INVALIDARG;
  return Guard([&] {
    const DWORD allowed = *effect;
    // Without OnOver, the effect chosen earlier is kept, still masked with the current allowance.
    if (handlers_.OnOver) lastEffect_ = handlers_.OnOver(POINT{pt.x, pt.y}, keyState, allowed) & allowed;
    *effect = lastEffect_ & allowed;
    return S_OK;
  });
}

HRESULT DropTarget::DragLeave() {
  return Guard([&] {
    lastEffect_ = DROPEFFECT_NONE;
    if (handlers_.OnLeave) handlers_.OnLeave();
    return S_OK;
  });
}

HRESULT DropTarget::Drop(IDataObject* data, DWORD keyState, POINTL pt, DWORD* effect) {
  if (!effect) return E_INVALIDARG;
  return Guard([&] {
    const DWORD allowed = *effect;
    *effect = handlers_.OnDrop ? handlers_.OnDrop(data, POINT{pt.x, pt.y}, keyState, allowed) & allowed
                               : DROPEFFECT_NONE;
    // The drag is over, so the stored effect is reset as in DragLeave.
    lastEffect_ = DROPEFFECT_NONE;
    return S_OK;
  });
}

DropRegistration::DropRegistration(HWND window, DropHandlers handlers) {
  if (!window) return;
  // If registration fails, target drops the only reference when the constructor ends, and window_
  // stays unset.
  win::ComPtr<DropTarget> target = DropTarget::Create(std::move(handlers));
  // The system keeps its own reference until the registration is revoked.
  if (SUCCEEDED(::RegisterDragDrop(window, target.Get()))) window_ = window;
}

DropRegistration::~DropRegistration() {
  // Revokes only a registration that succeeded, and only while its window still exists.
  if (window_ && ::IsWindow(window_)) ::RevokeDragDrop(window_);
}

}  // namespace menuvo::ui
