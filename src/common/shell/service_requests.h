#pragma once
// Requests to the product's service window (class "TfrmZorvik_Servira").
#include <string>

namespace menuvo::shell {

inline constexpr unsigned kRequestProperties = 3536;
inline constexpr unsigned kReportRightClick = 3535;

// Asks the service program to show the properties of a file.
void RequestProperties(const std::wstring& path);
// Tells it that an All Programs item was pressed with the right button.
void ReportRightClick(const std::wstring& path);

}  // namespace menuvo::shell
