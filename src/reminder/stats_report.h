#pragma once
// The click statistic: the form fields posted with WinHTTP to the maker's statistics
// service. A post that fails is sent once more as the raw request body; a second failure is
// ignored. Every step has a time-out, so a dead or slow service only delays the end.
#include <string>
#include <string_view>

#include "reminder/reminder_rules.h"

namespace menuvo::reminder {

inline constexpr wchar_t kFormContentType[] = L"application/x-www-form-urlencoded";

struct HttpTimeouts {
  int resolveMs = 3000, connectMs = 3000, sendMs = 3000, receiveMs = 5000;
};

// One POST; true when the service answered with a status below 400.
bool PostBody(const ReportTarget& target, std::string_view body, const HttpTimeouts& timeouts = {});

// The form post, then, if that failed, the raw text once more. True when one of them went through.
bool SendReport(const ReportTarget& target, const std::wstring& applicationCode, const Statistics& statistics,
                const HttpTimeouts& timeouts = {});

}  // namespace menuvo::reminder
