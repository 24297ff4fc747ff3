/*
 * Wraps Trovix.dll behind methods that each check loaded_ before calling through a function
 * pointer. The library is loaded only from a full path that exists. Bind resolves all ten exports
 * once after loading. If the module or any export is missing, loaded_ stays false and every call
 * does nothing and returns false, 0 or nullopt.
 */
#include "common/volume_index/volume_index.h"

#include "common/win/files.h"

namespace menuvo::volume_index {
namespace {

template <typename Fn>
bool Find(HMODULE module, const char* name, Fn& out) {
  // GetProcAddress returns a generic function pointer; going through void* converts it to the
  // typed pointer Fn, which stays null when the export is absent.
  out = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  return out != nullptr;
}

// "C:\..." or "\\server\...": a path that no search can redirect.
bool IsFullPath(const std::wstring& path) {
  // Only a drive letter with colon and separator, or a leading double backslash, passes; "C:file"
  // and "folder\x.dll" are rejected.
  return (path.size() > 2 && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/')) ||
         path.rfind(L"\\\\", 0) == 0;
}

}  // namespace

VolumeIndex::VolumeIndex() : VolumeIndex(win::ExeFolder() + L"Trovix.dll") {}

// LOAD_WITH_ALTERED_SEARCH_PATH makes Windows look for the library's own dependencies in the
// library's folder first.
VolumeIndex::VolumeIndex(const std::wstring& libraryPath) {
  // By full path only: the search path would also look in the current folder and PATH,
  // where anybody may have left a library of that name for the elevated indexer to run.
  if (IsFullPath(libraryPath) && win::FileExists(libraryPath))
    module_.Reset(LoadLibraryExW(libraryPath.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
  // Bind runs even when nothing was loaded, so loaded_ ends up false with a null module.
  Bind();
}

void VolumeIndex::Bind() {
  const HMODULE m = module_.Get();
  // The && chain stops at the first missing export and leaves the later pointers null. loaded_
  // being false is what keeps them from being called.
  loaded_ = m && Find(m, "QSAPI_Initialize", initialize_) &&
            Find(m, "QSAPI_AddControlPanel", addControlPanel_) &&
            Find(m, "QSAPI_SetDebarExtension", setDebarExtension_) &&
            Find(m, "QSAPI_LoadUSN", loadUsn_) && Find(m, "QSAPI_Serach", search_) &&
            Find(m, "QSAPI_GetResultCount", count_) &&
            Find(m, "QSAPI_GetResultCountByOC", countByOC_) &&
            Find(m, "QSAPI_GetResult", getResult_) && Find(m, "QSAPI_ClearResult", clearResult_) &&
            Find(m, "QSAPI_UnInitialize", unInitialize_);
}

bool VolumeIndex::Initialize(Mode mode) const {
  // Only a return value of exactly 1 from the export counts as success.
  return loaded_ && initialize_(int32_t(mode)) == 1;
}

void VolumeIndex::AddControlPanel(int number, const std::wstring& name,
                                  const std::wstring& command) const {
  if (loaded_) addControlPanel_(number, name.c_str(), command.c_str());
}

void VolumeIndex::SetDebarExtension(const std::wstring& extensions) const {
  if (loaded_) setDebarExtension_(extensions.c_str());
}

void VolumeIndex::LoadUsn() const {
  if (loaded_) loadUsn_();
}

void VolumeIndex::Search(const std::wstring& query) const {
  if (loaded_) search_(query.c_str());
}

int VolumeIndex::Count(int category) const { return loaded_ ? count_(category) : 0; }

int VolumeIndex::CountByOC(int category) const { return loaded_ ? countByOC_(category) : 0; }

std::optional<IndexResult> VolumeIndex::Result(int category, int index) const {
  if (!loaded_) return std::nullopt;
  wchar_t name[trovix::api::kResultBufferChars];
  wchar_t folder[trovix::api::kResultBufferChars];
  // A negative number from the export means there is no result for that category and index.
  const int32_t number = getResult_(category, index, name, folder);
  if (number < 0) return std::nullopt;
  return IndexResult{name, folder, number};
}

void VolumeIndex::ClearResult() const {
  if (loaded_) clearResult_();
}

void VolumeIndex::UnInitialize() const {
  if (loaded_) unInitialize_();
}

}  // namespace menuvo::volume_index
