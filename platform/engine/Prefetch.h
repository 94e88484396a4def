#pragma once

#include <cstddef>

#include "platform/engine/CacheLine.h"

namespace Engine {

// Starts fetching the line holding p. The empty asm gives the call an effect: the compiler takes a function that
// only prefetches for pure and drops the calls of it that it does not inline, fetches and all. It takes no
// operand, so the fetch keeps its addressing mode instead of a register computed for the asm.
[[gnu::always_inline]] inline void Prefetch(const void* p) {
    __builtin_prefetch(p);
    asm volatile("");
}

// Starts fetching every cache line of [p, p + bytes): for walks over objects spread through memory. A fetch
// every 64 bytes from p and one of the last byte reach every line; with a constant size the loop unrolls.
[[gnu::always_inline]] inline void PrefetchBytes(const void* p, size_t bytes) {
    const char* from = static_cast<const char*>(p);
#pragma GCC unroll 8
    for (size_t offset = 0; offset < bytes; offset += kCacheLine) Prefetch(from + offset);
    if (bytes > 0) Prefetch(from + bytes - 1);
}

} // namespace Engine
