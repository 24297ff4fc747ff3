#pragma once
// Registering and removing the service by the program itself, for development and tests (a
// real install registers it through the installer). Registered to start on demand, as
// LocalSystem, in its own process. Each returns the process's exit code: 0, or the error.
namespace menuvo::service {

int InstallService();
int UninstallService();

}  // namespace menuvo::service
