#pragma once
// MenuvoService.exe run by the service control manager: reports its states, serves until
// told to stop (or the system shuts down), then stops serving and reports that it stopped.
namespace menuvo::service {

// Blocks until the service has stopped; the process's exit code (nonzero when the program
// was not started by the service control manager).
int RunAsService();

}  // namespace menuvo::service
