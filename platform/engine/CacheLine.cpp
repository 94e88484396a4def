#include "platform/engine/CacheLine.h"

#include <sanitizer/asan_interface.h>
#include <sys/mman.h>

#include <array>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

namespace Engine {

namespace {

// Bump allocation over huge-page chunks, with one free list per size in lines. Blocks above the largest class
// go to the global heap.
class LineArena {
public:
    static constexpr std::size_t kChunkBytes = std::size_t{2} << 20;
    static constexpr std::size_t kMaxLines = 64;

    void* Take(std::size_t lines) {
        std::lock_guard lock(mutex_);
        Block*& head = free_[lines - 1];
        if (Block* block = head) {
            ASAN_UNPOISON_MEMORY_REGION(block, lines * kCacheLine);
            head = block->next;
            return block;
        }
        const std::size_t bytes = lines * kCacheLine;
        if (static_cast<std::size_t>(end_ - next_) < bytes) Grow();
        std::byte* block = next_;
        next_ += bytes;
        ASAN_UNPOISON_MEMORY_REGION(block, bytes);
        return block;
    }

    void Give(void* memory, std::size_t lines) noexcept {
        std::lock_guard lock(mutex_);
        auto* block = static_cast<Block*>(memory);
        block->next = free_[lines - 1];
        free_[lines - 1] = block;
        ASAN_POISON_MEMORY_REGION(block, lines * kCacheLine);
    }

private:
    struct Block {
        Block* next;
    };

    // The chunk comes from the global heap, so that leak checkers still see the pointers stored in its blocks;
    // it is listed, so that they see it held once blocks of later chunks are taken (a free block's link is hidden
    // from them). What is left of the previous chunk stays unused.
    void Grow() {
        void* chunk = std::aligned_alloc(kChunkBytes, kChunkBytes);
        if (!chunk) throw std::bad_alloc();
        chunks_.push_back(chunk);
#ifdef MADV_HUGEPAGE
        madvise(chunk, kChunkBytes, MADV_HUGEPAGE);
#endif
        ASAN_POISON_MEMORY_REGION(chunk, kChunkBytes);
        next_ = static_cast<std::byte*>(chunk);
        end_ = next_ + kChunkBytes;
    }

    std::mutex mutex_;
    std::vector<void*> chunks_;
    std::array<Block*, kMaxLines> free_{};
    std::byte* next_ = nullptr;
    std::byte* end_ = nullptr;
};

// Never destroyed: objects freed by other statics' destructors still return here.
LineArena& Arena() {
    static LineArena* arena = new LineArena;
    return *arena;
}

std::size_t LinesOf(std::size_t size) { return (size + kCacheLine - 1) / kCacheLine; }

} // namespace

void* NewLineAligned(std::size_t size) {
    const std::size_t lines = LinesOf(size);
    if (lines == 0 || lines > LineArena::kMaxLines) return ::operator new(size, std::align_val_t{kCacheLine});
    return Arena().Take(lines);
}

void DeleteLineAligned(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t lines = LinesOf(size);
    if (lines == 0 || lines > LineArena::kMaxLines) return ::operator delete(block, std::align_val_t{kCacheLine});
    Arena().Give(block, lines);
}

} // namespace Engine
