// The QSAPI_ exports of Trovix.dll over the portable index.
//
// One process-wide context, guarded by one lock: the indexer builds on its worker thread, the
// start menu searches on its worker threads one search at a time and releases everything on
// its main thread at exit. Every export catches everything: nothing is thrown across the
// library boundary.
//
// QSAPI_GetResultCount and QSAPI_GetResultCountByOC return the same number: the results
// held for the category. QSAPI_GetResult returns the registered number for Control Panel
// results (categories 8, 9), 1 for files, and -1 (with both buffers emptied) when there is no
// such result; texts longer than a buffer are cut to fit, always null-terminated.
//
// Control Panel entries registered outside a build (the start menu registers them before it
// has an index) form a small index of their own, which QSAPI_Serach answers from until a
// built index is opened for reading.
#include <windows.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>

#include "common/win/files.h"
#include "common/win/handles.h"
#include "common/win/trace.h"
#include "index_builder.h"
#include "index_location.h"
#include "mapped_index.h"
#include "trovix_api.h"
#include "volume_scan.h"

namespace {

using trovix::win::U16;

struct Context {
  std::mutex lock;
  std::unique_ptr<trovix::IndexBuilder> builder;  // build mode
  std::unique_ptr<trovix::win::MappedIndex> index;  // read mode
  std::optional<trovix::SearchResults> results;
  // Control Panel entries without a build, and the small index made from them on demand.
  std::unique_ptr<trovix::IndexBuilder> panelOnly;
  std::string panelBytes;
  std::optional<trovix::IndexView> panelView;
};

// The panel-only index, made again after entries were added; null when there is none.
const trovix::IndexView* PanelOnlyView(Context& c) {
  if (!c.panelOnly) return nullptr;
  if (!c.panelView) {
    c.panelBytes = c.panelOnly->Finish();
    c.panelView = trovix::IndexView::Open(c.panelBytes.data(), c.panelBytes.size());
  }
  return c.panelView ? &*c.panelView : nullptr;
}

Context& State() {
  static Context* context = new Context;  // never destroyed: exports may run during unload
  return *context;
}

std::u16string_view Text(const wchar_t* text) {
  return text ? std::u16string_view(reinterpret_cast<const char16_t*>(text), wcslen(text))
              : std::u16string_view();
}

void CopyTruncated(const std::u16string& text, wchar_t* buffer) {
  const size_t n = std::min<size_t>(text.size(), trovix::api::kResultBufferChars - 1);
  std::copy_n(text.data(), n, reinterpret_cast<char16_t*>(buffer));
  buffer[n] = L'\0';
}

template <typename Body>
auto Guarded(const wchar_t* what, Body body, decltype(body()) onError) -> decltype(body()) {
  try {
    std::lock_guard<std::mutex> guard(State().lock);
    return body();
  } catch (const std::exception& e) {
    menuvo::Trace(what, e.what() ? std::wstring(e.what(), e.what() + strlen(e.what())) : L"");
  } catch (...) {
    menuvo::Trace(what, L"unknown");
  }
  return onError;
}

// Replaces the index file. A reader's mapping can keep the old file from being replaced: it
// is then moved aside (the reader's view stays valid) and removed once no one maps it, here
// or by a later build.
bool Publish(const std::wstring& path, const std::string& bytes) {
  WIN32_FIND_DATAW data;
  const std::wstring folder = menuvo::win::IncludeTrailingBackslash(menuvo::win::ExtractFileDir(path));
  menuvo::win::UniqueFind old(FindFirstFileW((path + L".old*").c_str(), &data));
  if (old)
    do DeleteFileW((folder + data.cFileName).c_str());
    while (FindNextFileW(old.Get(), &data));
  if (menuvo::win::WriteFileAtomic(path, bytes)) return true;
  const std::wstring aside = path + L".old" + std::to_wstring(GetTickCount64());
  if (!MoveFileExW(path.c_str(), aside.c_str(), MOVEFILE_REPLACE_EXISTING)) return false;
  const bool written = menuvo::win::WriteFileAtomic(path, bytes);
  DeleteFileW(aside.c_str());
  return written;
}

bool BuildAndPublish(trovix::IndexBuilder& builder) {
  for (const std::wstring& root : trovix::win::IndexRoots()) {
    const auto method = trovix::win::ScanRoot(root, builder);
    menuvo::Trace(L"Trovix scan ", root, L" method=", int(method), L" entries=",
                  builder.EntryCount());
  }
  const std::string bytes = builder.Finish();
  const std::wstring path = trovix::win::IndexFilePath();
  return !bytes.empty() && !path.empty() && Publish(path, bytes);
}

}  // namespace

extern "C" {

int32_t __stdcall QSAPI_Initialize(int32_t mode) {
  return Guarded(L"QSAPI_Initialize Error:", [&]() -> int32_t {
    Context& c = State();
    c.results.reset();
    if (mode == trovix::api::kModeBuild) {
      c.builder = std::make_unique<trovix::IndexBuilder>(
          trovix::BuildOptions{u'\\', std::u16string(U16(trovix::win::ProfilesFolder()))});
      return 1;
    }
    if (mode != trovix::api::kModeRead) return 0;
    auto index = std::make_unique<trovix::win::MappedIndex>(trovix::win::IndexFilePath());
    if (!index->Valid()) {
      const std::string& why = index->Why();
      menuvo::Trace(L"Trovix index refused: ", std::wstring(why.begin(), why.end()));
      return 0;
    }
    c.index = std::move(index);
    return 1;
  }, 0);
}

void __stdcall QSAPI_AddControlPanel(int32_t number, const wchar_t* name, const wchar_t* command) {
  Guarded(L"QSAPI_AddControlPanel Error:", [&] {
    Context& c = State();
    if (!name) return 0;
    if (c.builder) {
      c.builder->AddControlPanel(number, Text(name), Text(command));
      return 0;
    }
    if (!c.panelOnly) c.panelOnly = std::make_unique<trovix::IndexBuilder>();
    c.results.reset();  // they may point into the panel-only index about to be replaced
    c.panelView.reset();
    c.panelOnly->AddControlPanel(number, Text(name), Text(command));
    return 0;
  }, 0);
}

void __stdcall QSAPI_SetDebarExtension(const wchar_t* extensions) {
  Guarded(L"QSAPI_SetDebarExtension Error:", [&] {
    if (State().builder) State().builder->SetExcludedExtensions(Text(extensions));
    return 0;
  }, 0);
}

void __stdcall QSAPI_LoadUSN() {
  Guarded(L"EnumFiles Error:", [&] {
    Context& c = State();
    if (!c.builder) return 0;
    if (!BuildAndPublish(*c.builder)) menuvo::Trace(L"EnumFiles Error:", L"index not written");
    c.builder.reset();  // one build per initialisation
    return 0;
  }, 0);
}

void __stdcall QSAPI_Serach(const wchar_t* query) {
  Guarded(L"QSAPI_Serach Error:", [&] {
    Context& c = State();
    c.results.reset();
    if (c.index) {
      c.results = c.index->View().Search(Text(query));
    } else if (const trovix::IndexView* panel = PanelOnlyView(c)) {
      c.results = panel->Search(Text(query));
    }
    return 0;
  }, 0);
}

int32_t __stdcall QSAPI_GetResultCount(int32_t category) {
  return Guarded(L"QSAPI_GetResultCount Error:", [&]() -> int32_t {
    const Context& c = State();
    return c.results ? int32_t(std::min<size_t>(c.results->Count(category), INT32_MAX)) : 0;
  }, 0);
}

int32_t __stdcall QSAPI_GetResultCountByOC(int32_t category) {
  return QSAPI_GetResultCount(category);
}

int32_t __stdcall QSAPI_GetResult(int32_t category, int32_t index, wchar_t* name, wchar_t* folder) {
  if (name) name[0] = L'\0';
  if (folder) folder[0] = L'\0';
  return Guarded(L"QSAPI_GetResult Error:", [&]() -> int32_t {
    Context& c = State();
    if (!c.results || !name || !folder || index < 0) return -1;
    const auto result = c.results->Get(category, size_t(index));
    if (!result) return -1;
    CopyTruncated(result->name, name);
    CopyTruncated(result->folder, folder);
    return result->number;
  }, -1);
}

void __stdcall QSAPI_ClearResult() {
  Guarded(L"QSAPI_ClearResult Error:", [&] {
    State().results.reset();
    return 0;
  }, 0);
}

void __stdcall QSAPI_UnInitialize() {
  Guarded(L"QSAPI_UnInitialize Error:", [&] {
    Context& c = State();
    c.results.reset();
    c.index.reset();
    c.builder.reset();
    c.panelView.reset();
    c.panelOnly.reset();
    return 0;
  }, 0);
}

}  // extern "C"
