// Appends its numbered lines to a shared file:  shared_append_writer PATH WRITER COUNT
#include <cstdlib>
#include <string>

#include "common/win/files.h"
#include "shared_append_line.h"

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) return 2;
  const int writer = _wtoi(argv[2]), count = _wtoi(argv[3]);
  for (int i = 0; i < count; ++i)
    if (!menuvo::win::AppendToSharedFile(argv[1], SharedAppendLine(writer, i) + "\n")) return 1;
  return 0;
}
