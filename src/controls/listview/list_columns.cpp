#include <algorithm>

#include "controls/listview/list_column.h"

namespace menuvo::controls {

// The width left over after fixed columns and the vertical bar is shared equally among the
// AutoSize columns, the first taking the remainder; a column held by its limits drops out
// with that width and the rest share again, until nothing changes.
std::vector<int> FitColumnWidths(const std::vector<TkListColumn>& columns, ColumnFitInput in) {
  std::vector<int> widths;
  std::vector<bool> sharing;
  int available = in.clientWidth - std::max(in.verticalBarWidth, 0);
  for (const TkListColumn& c : columns) {
    widths.push_back(c.Width);
    sharing.push_back(c.AutoSize);
    if (!c.AutoSize) available -= c.Width;
  }
  for (;;) {
    const int sharers = static_cast<int>(std::count(sharing.begin(), sharing.end(), true));
    if (sharers == 0) break;
    const int share = std::max(available, 0) / sharers;
    int remainder = std::max(available, 0) % sharers;
    bool stable = true;
    for (size_t i = 0; i < columns.size(); ++i) {
      if (!sharing[i]) continue;
      const int want = share + remainder;
      remainder = 0;
      int got = want;
      if (columns[i].MinWidth > 0) got = std::max(got, columns[i].MinWidth);
      if (columns[i].MaxWidth > 0) got = std::min(got, columns[i].MaxWidth);
      widths[i] = got;
      if (got != want) {
        sharing[i] = false;
        available -= got;
        stable = false;
        break;  // share again without the held column
      }
    }
    if (stable) break;
  }
  return widths;
}

}  // namespace menuvo::controls
