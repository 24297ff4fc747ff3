#pragma once
// The companion service's record of what it did and refused: each line is traced, and also
// appended to a file when the service was started with "--log <file>" (tests and diagnosis;
// only an administrator can start a service with arguments).
#include <string>
#include <string_view>

namespace menuvo::service {

void SetServiceLogFile(std::wstring path);
void ServiceLog(std::wstring_view event);
// The same, and also a warning in the system's Application event log, where an administrator
// finds the requests the service refused.
void ServiceLogRefusal(std::wstring_view event);

}  // namespace menuvo::service
