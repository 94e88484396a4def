#pragma once

#include <cstddef>
#include <new>

namespace Engine {

inline constexpr std::size_t kCacheLine = 64;

// Heap blocks that start on a cache line, for classes whose walks read a few fields kept at the front: those
// fields then share the fewest lines. A class opts in with operator new and delete that call these.
inline void* NewLineAligned(std::size_t size) { return ::operator new(size, std::align_val_t{kCacheLine}); }
inline void DeleteLineAligned(void* block) noexcept { ::operator delete(block, std::align_val_t{kCacheLine}); }

} // namespace Engine
