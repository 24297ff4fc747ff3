#pragma once
// What a stand-in received, one line per event ("<program>: <event>"), appended to the file
// named by MENUVO_COMPANION_LOG so that tests and the run can see it. Also traced.
#include <string_view>

namespace menuvo::companions {

void LogEvent(std::wstring_view program, std::wstring_view event);

}  // namespace menuvo::companions
