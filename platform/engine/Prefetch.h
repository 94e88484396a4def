#pragma once

#include <cstddef>

#include "platform/engine/CacheLine.h"

namespace Engine {

// Starts fetching every cache line of [p, p + bytes): for walks over objects spread through memory. A fetch
// every 64 bytes from p and one of the last byte reach every line; with a constant size the loop unrolls.
inline void PrefetchBytes(const void* p, size_t bytes) {
    const char* from = static_cast<const char*>(p);
#pragma GCC unroll 8
    for (size_t offset = 0; offset < bytes; offset += kCacheLine) __builtin_prefetch(from + offset);
    if (bytes > 0) __builtin_prefetch(from + bytes - 1);
}

} // namespace Engine
