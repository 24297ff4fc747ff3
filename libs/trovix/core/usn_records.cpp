/*
 * Walks an enumeration buffer: an 8-byte next start position, then records that each begin with a
 * 32-bit length and a 16-bit major version. Versions 2 and 3 are read through a table of field
 * offsets; every other version is stepped over by its length. Every length and offset is checked
 * against the buffer or the record before anything is read through it.
 */
#include "usn_records.h"

#include <cstring>

namespace trovix {
namespace {

template <typename T>
T Read(const uint8_t* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Field offsets of the two layouts (winioctl.h).
struct Layout {
  size_t parent, timeStamp, attributes, nameLength, nameOffset, fixedSize;
  bool wideIds;
};
// V2 ids take 8 bytes, so the parent follows at 16. V3 ids take 16 bytes, which pushes every later
// field back.
constexpr Layout kV2{16, 32, 52, 56, 58, 60, false};
constexpr Layout kV3{24, 48, 68, 72, 74, 76, true};

FileId ReadId(const uint8_t* p, bool wide) {
  FileId id;
  id.low = Read<uint64_t>(p);
  if (wide) id.high = Read<uint64_t>(p + 8);
  return id;
}

}  // namespace

bool ParseUsnBuffer(const void* data, size_t size, uint64_t& nextStart,
                    const std::function<void(const UsnRecord&)>& sink) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (!bytes || size < 8) return false;
  nextStart = Read<uint64_t>(bytes);
  size_t at = 8;
  while (at < size) {
    // The length and version fields at the start of the record must be present before they are
    // read.
    if (size - at < 8) return false;
    const uint8_t* r = bytes + at;
    const uint32_t length = Read<uint32_t>(r);
    const uint16_t major = Read<uint16_t>(r + 4);
    // A length of at least 8 makes the loop always advance. A length that runs past the buffer
    // stops the walk.
    if (length < 8 || length > size - at) return false;
    if (major == 2 || major == 3) {
      const Layout& l = major == 2 ? kV2 : kV3;
      if (length < l.fixedSize) return false;
      const uint16_t nameLength = Read<uint16_t>(r + l.nameLength);
      const uint16_t nameOffset = Read<uint16_t>(r + l.nameOffset);
      // The name must be whole UTF-16 units and lie within the record, after its fixed part.
      if (nameLength % 2 || nameOffset < l.fixedSize || nameOffset > length ||
          nameLength > length - nameOffset)
        return false;
      UsnRecord record;
      record.id = ReadId(r + 8, l.wideIds);
      record.parent = ReadId(r + l.parent, l.wideIds);
      record.timeStamp = Read<int64_t>(r + l.timeStamp);
      record.attributes = Read<uint32_t>(r + l.attributes);
      record.name.resize(nameLength / 2);
      std::memcpy(record.name.data(), r + nameOffset, nameLength);
      sink(record);
    }
    at += length;
  }
  return true;
}

int64_t FileTimeToUnixSeconds(int64_t fileTime) {
  constexpr int64_t kSecondsFrom1601To1970 = 11644473600;
  // Division truncates toward zero. For example, 116444736000000000 gives 11644473600 −
  // 11644473600 = 0.
  return fileTime / 10000000 - kSecondsFrom1601To1970;
}

}  // namespace trovix
