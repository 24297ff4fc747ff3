#pragma once
// A fast 64-bit checksum (four independent multiply-rotate lanes) for the index file; it
// detects damage, it is not meant to resist forgery.
#include <cstddef>
#include <cstdint>

namespace trovix {

uint64_t Checksum(const void* data, size_t size, uint64_t seed = 0);

}  // namespace trovix
