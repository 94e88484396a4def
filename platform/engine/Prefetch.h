#pragma once

#include <cstddef>
#include <cstdint>

namespace Engine {

// Starts fetching every cache line of [p, p + bytes): for walks over objects spread through memory.
inline void PrefetchBytes(const void* p, size_t bytes) {
    constexpr uintptr_t kLine = 64;
    const uintptr_t from = reinterpret_cast<uintptr_t>(p);
    for (uintptr_t line = from & ~(kLine - 1); line < from + bytes; line += kLine)
        __builtin_prefetch(reinterpret_cast<const void*>(line));
}

} // namespace Engine
