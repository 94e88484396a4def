#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/engine/CacheLine.h"

using namespace Engine;

namespace {

struct Held {
    unsigned char* block;
    size_t size;
    unsigned char mark;
};

bool OnLine(const void* block) { return reinterpret_cast<std::uintptr_t>(block) % kCacheLine == 0; }

bool Intact(const Held& held) {
    for (size_t i = 0; i < held.size; ++i)
        if (held.block[i] != held.mark) return false;
    return true;
}

// Takes blocks of mixed sizes, marks each, frees every other one and takes again: no live block is overwritten.
void Churn(unsigned char seed, int rounds) {
    std::vector<Held> held;
    for (int round = 0; round < rounds; ++round) {
        for (size_t size : {1u, 64u, 65u, 200u, 904u, 4096u, 5000u}) {
            const auto mark = static_cast<unsigned char>(seed + round + size);
            auto* block = static_cast<unsigned char*>(NewLineAligned(size));
            ASSERT_TRUE(OnLine(block));
            std::memset(block, mark, size);
            held.push_back({block, size, mark});
        }
        for (size_t i = held.size(); i-- > 0;) {
            if (i % 2) continue;
            ASSERT_TRUE(Intact(held[i]));
            DeleteLineAligned(held[i].block, held[i].size);
            held.erase(held.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (const Held& h : held) {
        EXPECT_TRUE(Intact(h));
        DeleteLineAligned(h.block, h.size);
    }
}

} // namespace

TEST(LineAlignedBlockTest, AFreedBlockServesTheNextOfItsSizeOnly) {
    void* first = NewLineAligned(130);
    DeleteLineAligned(first, 130);
    void* otherSize = NewLineAligned(100);
    EXPECT_NE(otherSize, first);
    // 130 and 190 bytes both take three lines.
    void* sameLines = NewLineAligned(190);
    EXPECT_EQ(sameLines, first);
    DeleteLineAligned(sameLines, 190);
    DeleteLineAligned(otherSize, 100);
}

TEST(LineAlignedBlockTest, MixedSizesNeverOverlap) { Churn(7, 200); }

TEST(LineAlignedBlockTest, ThreadsTakeAndFreeAtOnce) {
    std::vector<std::thread> threads;
    for (unsigned char t = 0; t < 4; ++t) threads.emplace_back([t] { Churn(static_cast<unsigned char>(t * 50), 300); });
    for (std::thread& thread : threads) thread.join();
}

// Blocks over several chunks, all freed: the chunks stay held, so that a leak check at exit (the sanitizer build's)
// finds none lost.
TEST(LineAlignedBlockTest, ChunksStayHeldOnceTheirBlocksAreFreed) {
    constexpr size_t kSize = 4096;
    std::vector<void*> blocks;
    for (int i = 0; i < 3 * 512; ++i) blocks.push_back(NewLineAligned(kSize));
    for (void* block : blocks) DeleteLineAligned(block, kSize);
}
