#pragma once
// The index file mapped read-only and validated before use.
#include <optional>
#include <string>

#include "common/win/handles.h"
#include "index_view.h"

namespace trovix::win {

class MappedIndex {
 public:
  // Maps and fully validates the file; Valid() tells whether it can be searched.
  explicit MappedIndex(const std::wstring& path);
  bool Valid() const { return view_.has_value(); }
  const IndexView& View() const { return *view_; }
  const std::string& Why() const { return why_; }

 private:
  menuvo::win::UniqueMappedView mapping_;
  std::optional<IndexView> view_;
  std::string why_;
};

}  // namespace trovix::win
