#pragma once
// A fast 64-bit checksum (eight lanes over 64-byte stripes, SSE2 where available) for the
// index file; it detects damage, it is not meant to resist forgery.
#include <cstddef>
#include <cstdint>

namespace trovix {

uint64_t Checksum(const void* data, size_t size, uint64_t seed = 0);
// The same value computed without vector instructions (what a machine without SSE2 gets).
uint64_t ChecksumPortable(const void* data, size_t size, uint64_t seed = 0);

}  // namespace trovix
