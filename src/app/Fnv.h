#pragma once

#include <cstddef>
#include <cstdint>

namespace ragshot::app {

// 64-bit FNV-1a: recordings tell files and body states apart by it.
inline constexpr uint64_t kFnvBasis = 0xcbf29ce484222325ULL;
inline uint64_t Fnv(const void* data, size_t size, uint64_t hash = kFnvBasis) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 0x100000001b3ULL;
  return hash;
}

}  // namespace ragshot::app
