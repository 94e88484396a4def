#pragma once

#include <cstddef>

namespace Engine {

inline constexpr std::size_t kCacheLine = 64;

// Heap blocks that start on a cache line, for the many small objects the frame's walks read a few front fields of:
// those fields then share the fewest lines. A class opts in with operator new and a sized operator delete that
// call these. The blocks come from large chunks the kernel is asked to back with huge pages, so that a walk over
// thousands of scattered objects needs few address translations. A freed block is kept for the next block of its
// size; the chunks live until exit. Safe from any thread.
void* NewLineAligned(std::size_t size);
void DeleteLineAligned(void* block, std::size_t size) noexcept;

} // namespace Engine
