#pragma once
// How the system knows the companion service; the installer registers the same names.
namespace menuvo::service {

inline constexpr wchar_t kServiceName[] = L"MenuvoService";
inline constexpr wchar_t kServiceDisplayName[] = L"Menuvo companion service";
inline constexpr wchar_t kInstallSwitch[] = L"/install";
inline constexpr wchar_t kUninstallSwitch[] = L"/uninstall";
// A service start argument: "--log <file>" also appends the service's record to that file.
inline constexpr wchar_t kLogArgument[] = L"--log";

}  // namespace menuvo::service
