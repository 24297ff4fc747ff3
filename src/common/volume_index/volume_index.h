#pragma once
// The programs' access to Trovix.dll: the library is loaded and owned by this object, the
// exports are called through typed methods, results come back as values.
#include <optional>
#include <string>

#include "common/win/handles.h"
#include "trovix_api.h"

namespace menuvo::volume_index {

enum class Mode { Build = trovix::api::kModeBuild, Read = trovix::api::kModeRead };

// Result categories (see the library): odd = the name begins with the query.
enum Category : int {
  kFilesContaining = 2,
  kFilesBeginning = 3,
  kShortcutsContaining = 4,
  kShortcutsBeginning = 5,
  kProgramsContaining = 6,
  kProgramsBeginning = 7,
  kControlPanelContaining = 8,
  kControlPanelBeginning = 9,
  kUserFiles = 10,
};

struct IndexResult {
  std::wstring name;    // Control Panel: the display name
  std::wstring folder;  // with a trailing backslash; Control Panel: the command
  int number = 0;       // Control Panel: the registered number
};

class VolumeIndex {
 public:
  // Loads "Trovix.dll" from the program's folder, by full path only (never by the system's
  // search order). Loaded() tells whether the library and every export were found.
  VolumeIndex();
  // libraryPath must be a full path; anything else loads nothing.
  explicit VolumeIndex(const std::wstring& libraryPath);
  VolumeIndex(VolumeIndex&&) = default;
  VolumeIndex& operator=(VolumeIndex&&) = default;

  bool Loaded() const { return loaded_; }
  // Each call is harmless when the library is missing: it does nothing and returns the
  // empty value.
  bool Initialize(Mode mode) const;
  void AddControlPanel(int number, const std::wstring& name, const std::wstring& command) const;
  void SetDebarExtension(const std::wstring& extensions) const;
  void LoadUsn() const;
  void Search(const std::wstring& query) const;
  int Count(int category) const;
  int CountByOC(int category) const;
  std::optional<IndexResult> Result(int category, int index) const;
  void ClearResult() const;
  void UnInitialize() const;

 private:
  void Bind();
  win::UniqueModule module_;
  bool loaded_ = false;
  trovix::api::InitializeFn initialize_ = nullptr;
  trovix::api::AddControlPanelFn addControlPanel_ = nullptr;
  trovix::api::SetDebarExtensionFn setDebarExtension_ = nullptr;
  trovix::api::LoadUsnFn loadUsn_ = nullptr;
  trovix::api::SearchFn search_ = nullptr;
  trovix::api::CountFn count_ = nullptr;
  trovix::api::CountFn countByOC_ = nullptr;
  trovix::api::GetResultFn getResult_ = nullptr;
  trovix::api::VoidFn clearResult_ = nullptr;
  trovix::api::VoidFn unInitialize_ = nullptr;
};

}  // namespace menuvo::volume_index
