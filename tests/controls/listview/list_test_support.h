#pragma once
// Shared fixture pieces for the list model tests: a host that records what the model told
// it, and a compact text picture of the rows ("H0 a b H5 c").
#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "controls/listview/list_items.h"
#include "tests/common/temp/temp_folder.h"

namespace menuvo::controls::testing {

struct RecordingHost : ListHost {
  std::vector<std::wstring> deleted;  // captions, in deletion order
  int opened = 0;
  int closed = 0;
  bool allowShowHide = true;
  void ItemDeleting(TkListItem& item) override { deleted.push_back(item.Caption()); }
  void UpdateOpened() override { ++opened; }
  void UpdateClosed() override { ++closed; }
  void GroupShowHide(TkListGroup&, bool& allow) override { allow = allowShowHide; }
};

// Routes the debug traces written during its lifetime to a file of its own.
class TraceCapture {
 public:
  TraceCapture() {
    path_ = menuvo::testing::FreshTempFilePath(L"lv_trace", L"trace.log");
    wchar_t previous[MAX_PATH * 2];
    const DWORD n = ::GetEnvironmentVariableW(L"MENUVO_TRACE_FILE", previous, MAX_PATH * 2);
    if (n > 0 && n < MAX_PATH * 2) previous_ = previous;
    ::SetEnvironmentVariableW(L"MENUVO_TRACE_FILE", path_.c_str());
  }
  ~TraceCapture() {
    ::SetEnvironmentVariableW(L"MENUVO_TRACE_FILE", previous_.empty() ? nullptr : previous_.c_str());
    ::DeleteFileW(path_.c_str());
  }
  TraceCapture(const TraceCapture&) = delete;
  TraceCapture& operator=(const TraceCapture&) = delete;
  std::string Text() const {
    std::ifstream in(path_.c_str(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  std::wstring path_;
  std::wstring previous_;
};

inline std::wstring Picture(const TkListItems& items) {
  std::wstring out;
  for (int r = 0; r < items.Count(); ++r) {
    const TkListItem* item = items[r];
    if (!out.empty()) out += L' ';
    out += item->IsHeader() ? L"H" + std::to_wstring(item->GroupID()) : item->Caption();
  }
  return out;
}

inline void AddGroups(TkListItems& items, int count) {
  for (int g = 0; g < count; ++g) items.Groups().Add(L"Group " + std::to_wstring(g));
}

inline TkListItem* AddTo(TkListItems& items, int group, const std::wstring& caption) {
  TkListItem* item = items.AddToGroup(group);
  item->SetCaption(caption);
  return item;
}

}  // namespace menuvo::controls::testing
