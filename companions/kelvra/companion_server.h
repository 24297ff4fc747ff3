#pragma once

namespace menuvo::companions {

// Serves "Kelvra_Win", and with keysEndpointToo "KelvraWinEnable_Name", until closed; the
// process's exit code.
int RunCompanionServer(bool keysEndpointToo);

}  // namespace menuvo::companions
