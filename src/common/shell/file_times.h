#pragma once
// File times as local date-times, and the "created within a day" test for new programs.
#include <windows.h>

#include <string>

#include "common/shell/shell_logic.h"

namespace menuvo::shell {

// Creation (0), last write (1) or last access (any other kind) time as local time; 0 when
// the file is missing.
LocalTime GetFileTimeOf(const std::wstring& path, int kind);
// A UTC file time as local time at full precision.
LocalTime ToLocalTime(const FILETIME& utc);
LocalTime NowLocal();
// Creation time (two-second precision) less than 24 whole hours from now; false if missing.
bool IsCreatedWithinDay(const std::wstring& path);
// The same test for a creation time read before with GetFileTimeOf (0: missing).
bool IsCreationTimeWithinDay(LocalTime created);
bool IsFileTimeWithinDay(const FILETIME& utc);

}  // namespace menuvo::shell
