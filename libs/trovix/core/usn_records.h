#pragma once
// Parsing of the output buffers of the NTFS volume enumeration (FSCTL_ENUM_USN_DATA): an
// 8-byte next start position followed by USN_RECORD_V2 or USN_RECORD_V3 records. Kept free of
// Windows headers so it can be tested with synthetic buffers; every length and offset is
// checked against the buffer before it is used.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace trovix {

struct FileId {  // 64-bit (V2) or 128-bit (V3) file reference number
  uint64_t low = 0;
  uint64_t high = 0;
  bool operator==(const FileId&) const = default;
};

struct UsnRecord {
  FileId id;
  FileId parent;
  uint32_t attributes = 0;
  int64_t timeStamp = 0;  // 100 ns units since 1601 (UTC), as the record carries it
  std::u16string name;
};

// Calls sink for each record of the buffer, in order. Records of other major versions are
// skipped. Returns false when the buffer is malformed (the records before the fault were
// delivered); nextStart receives the position to continue the enumeration from.
bool ParseUsnBuffer(const void* data, size_t size, uint64_t& nextStart,
                    const std::function<void(const UsnRecord&)>& sink);

// Seconds since 1970 of a time in 100 ns units since 1601.
int64_t FileTimeToUnixSeconds(int64_t fileTime);

}  // namespace trovix
