#pragma once

namespace menuvo::companions {

// Serves both companion endpoints until closed; the process's exit code.
int RunCompanionServer();

}  // namespace menuvo::companions
