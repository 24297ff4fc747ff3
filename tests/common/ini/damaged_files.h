#pragma once
// Damaged INI-style files shared by the settings and language tests. Each file is built around
// two key lines of one section: the first stands before the damage, the last after it, and the
// flags say which of them a reader must still find.
#include <cstdint>
#include <string>
#include <vector>

namespace menuvo::testing {

struct DamagedFile {
  const char* name;
  std::string bytes;
  bool keepsFirst;
  bool keepsLast;
};

// Deterministic bytes that spell no section header.
inline std::string Garbage(size_t size, uint32_t seed) {
  std::string bytes(size, '\0');
  for (char& c : bytes) {
    seed = seed * 1103515245u + 12345u;
    c = char((seed >> 16) & 0xFF);
    if (c == '[') c = '(';
  }
  return bytes;
}

inline std::vector<DamagedFile> DamagedFiles(const std::string& section, const std::string& first,
                                             const std::string& last) {
  const std::string header = "[" + section + "]";
  std::string manySections;
  for (int i = 0; i < 100000; ++i)
    manySections += "[Other" + std::to_string(i) + "]\r\nk=" + std::to_string(i) + "\r\n";
  const std::string longLine = "Long=" + std::string(10 * 1024 * 1024, 'x');
  // "Key=Value" -> "Key" (cut before its equals sign).
  const std::string lastCut = last.substr(0, last.find('='));
  return {
      {"empty", "", false, false},
      {"truncated mid-line", header + "\r\n" + first + "\r\n" + lastCut, true, false},
      {"binary garbage", Garbage(4096, 7), false, false},
      {"lone UTF-8 BOM", "\xEF\xBB\xBF", false, false},
      {"lone UTF-16 BOM", "\xFF\xFE", false, false},
      {"UTF-16 BOM then garbage", "\xFF\xFE" + Garbage(4097, 11), false, false},
      {"CR line ends", header + "\r" + first + "\r" + last + "\r", true, true},
      {"mixed line ends", header + "\r\n" + first + "\n" + last + "\r", true, true},
      {"10 MB line", header + "\r\n" + first + "\r\n" + longLine + "\r\n" + last + "\r\n", true,
       true},
      {"100,000 sections", manySections + header + "\r\n" + first + "\r\n" + last + "\r\n", true,
       true},
  };
}

}  // namespace menuvo::testing
