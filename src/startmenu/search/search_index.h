#pragma once
// The volume index as the start menu uses it: one search at a time (the worker searches, the
// index reader opens it), the index state, and the known tools the reader fills.
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "common/volume_index/volume_index.h"

namespace menuvo::search {

class SearchIndex {
 public:
  // Loads Trovix.dll from that folder (ending with a backslash).
  explicit SearchIndex(const std::wstring& programFolder);

  volume_index::VolumeIndex& Index() { return index_; }
  // Held around every use of the index.
  std::mutex& Lock() { return lock_; }

  // `IndexState`: 0 until the index reader opened the index, 2 after.
  int State() const { return state_.load(); }
  void SetOpened() { state_ = 2; }

  std::vector<std::wstring> KnownTools() const;
  void SetKnownTools(std::vector<std::wstring> tools);

  // Registers the Control Panel entries under their names in the language named by the
  // settings, so the Control-Panel-only search finds them before any index is opened.
  void RegisterControlPanel(const std::wstring& languageName);

 private:
  volume_index::VolumeIndex index_;
  std::mutex lock_;
  std::atomic<int> state_{0};
  mutable std::mutex toolsLock_;
  std::vector<std::wstring> knownTools_;
};

}  // namespace menuvo::search
