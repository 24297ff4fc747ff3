#pragma once
// The line that writer w appends as its i-th line in the shared-append test, long enough that
// two writers landing over each other damage it visibly.
#include <string>

inline std::string SharedAppendLine(int writer, int index) {
  return "writer " + std::to_string(writer) + " line " + std::to_string(index) + " " +
         std::string(40, char('a' + writer));
}
