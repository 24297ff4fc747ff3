#pragma once
// Test programs and benchmarks that point the code under test at their own files through
// the environment (win::TestSeam): those seams are closed in elevated processes, and under
// Wine every process starts elevated. The program runs itself again with the limited token
// linked to its own, the way a user's programs run.
#include <windows.h>

#include <optional>

namespace menuvo::test {

// The exit code of the limited run; nullopt when this process is not elevated (or has no
// limited token), so it goes on itself.
std::optional<DWORD> RunAgainUnelevated();

}  // namespace menuvo::test
