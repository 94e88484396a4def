#include "platform/engine/HeapPages.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace Engine {

namespace {

// Each time the heap grows, it grows by this much more than asked; a free part at its top is given back to the
// kernel only above twice as much.
constexpr int kGrowth = 64 << 20;
// Blocks up to this size come from the heap, not from mappings of their own (the C library's limit for it).
constexpr int kLargestFromHeap = 32 << 20;

std::uintptr_t adviseFrom = 0;
std::uintptr_t advisedTo = 0;

std::uintptr_t HeapEnd() {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    return reinterpret_cast<std::uintptr_t>(sbrk(0)) & ~(page - 1);
}

} // namespace

void BackHeapWithHugePages() {
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    if (adviseFrom) return;
    mallopt(M_TOP_PAD, kGrowth);
    mallopt(M_TRIM_THRESHOLD, 2 * kGrowth);
    mallopt(M_MMAP_THRESHOLD, kLargestFromHeap);
    adviseFrom = HeapEnd();
    // A block larger than the heap's free top makes it grow by a step now, before the objects of a run are made.
    // Volatile, so that the pair is not optimised away.
    void* volatile block = std::malloc(std::size_t{2} << 20);
    std::free(block);
    FollowHeapGrowth();
#endif
}

void FollowHeapGrowth() {
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    if (!adviseFrom) return;
    const std::uintptr_t end = HeapEnd();
    if (end == advisedTo) return;
    advisedTo = end;
    if (end > adviseFrom) madvise(reinterpret_cast<void*>(adviseFrom), end - adviseFrom, MADV_HUGEPAGE);
#endif
}

} // namespace Engine
