#pragma once
// Seals damaged index bytes the way the writer seals a file: every names block's checksum,
// then the header checksum over the header and the sections before the names. Damage then
// passes every checksum, so only the reader's structural checks can refuse it. Fields that
// point outside the bytes are left as they are (the reader refuses them before any checksum).
#include <algorithm>
#include <cstring>
#include <string>

#include "checksum.h"
#include "index_format.h"

namespace trovix::testing {

inline format::Header HeaderOf(const std::string& bytes) {
  format::Header h{};
  std::memcpy(&h, bytes.data(), std::min(sizeof h, bytes.size()));
  return h;
}

inline void ResealBlocks(std::string& bytes) {
  using namespace format;
  const Header h = HeaderOf(bytes);
  const SectionRef names = h.sections[kNames];
  const SectionRef blocks = h.sections[kBlocks];
  if (blocks.offset > bytes.size() || blocks.size > bytes.size() - blocks.offset ||
      names.offset > bytes.size())
    return;
  const size_t namesAvailable = bytes.size() - names.offset;
  for (size_t b = 0; b < blocks.size / sizeof(BlockRecord); ++b) {
    BlockRecord r;
    char* at = bytes.data() + blocks.offset + b * sizeof r;
    std::memcpy(&r, at, sizeof r);
    if (r.start > r.end || r.end > namesAvailable) continue;
    r.checksum = Checksum(bytes.data() + names.offset + r.start, r.end - r.start);
    std::memcpy(at, &r, sizeof r);
  }
}

inline void ResealHeader(std::string& bytes) {
  using namespace format;
  if (bytes.size() < sizeof(Header)) return;
  Header h = HeaderOf(bytes);
  const uint64_t namesAt = std::clamp<uint64_t>(h.sections[kNames].offset, sizeof h, bytes.size());
  h.checksum = FileChecksum(h, bytes.data() + sizeof h, size_t(namesAt - sizeof h));
  std::memcpy(bytes.data(), &h, sizeof h);
}

inline void Reseal(std::string& bytes) {
  ResealBlocks(bytes);
  ResealHeader(bytes);
}

}  // namespace trovix::testing
