/*
 * Checks PoolManager, which keeps one static pool of shared pointers for each item type. Recycle
 * puts an item in, GetFree takes the newest suitable one out, and Remove drops a given item. Types
 * derived from PoolAble take part through hooks that can refuse recycling or react to being handed
 * out. Because the pools are static, SetUp empties both, and it collects log lines of every level.
 */
#include "app/pools/PoolManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace Kestrune {
namespace {

struct Block {
    int id = 0;
};

struct Hooked : PoolAble {
    bool accept = true;
    int handedOut = 0;
    bool OnBeforePoolRecycle() override { return accept; }
    // Counts the calls, so a test can see that the hook runs once for each time the item is handed
    // out.
    bool OnAfterPoolGetFree() override {
        ++handedOut;
        return true;
    }
};

class PoolManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        PoolManager<Block>::RemoveAll();
        PoolManager<Hooked>::RemoveAll();
        previous = Engine::Log::SetSink([this](Engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
    }
    void TearDown() override { Engine::Log::SetSink(previous); }

    Engine::Log::Sink previous;
    std::vector<std::string> logged;
};

TEST_F(PoolManagerTest, SecondRecycleOfTheSameItemIsRefused) {
    auto block = std::make_shared<Block>();
    EXPECT_TRUE(PoolManager<Block>::Recycle(block));
    EXPECT_FALSE(PoolManager<Block>::Recycle(block));
    EXPECT_EQ(PoolManager<Block>::Count(), 1);
    ASSERT_EQ(logged.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the rest of the line open.
    EXPECT_EQ(logged[0].rfind("重复回收，item=", 0), 0u) << logged[0];
}

// With 1, 2, 3 recycled in this order, a search that matches nothing sets item to null and leaves
// all three. The condition id < 3 passes over 3 and takes 2, then a call without a condition takes
// 3. Only 1 remains, so removing 3 fails, removing 1 succeeds, and the empty pool has nothing to
// give.
TEST_F(PoolManagerTest, GetFreeHandsOutTheMostRecentItemThatMatches) {
    auto first = std::make_shared<Block>(Block{1});
    auto second = std::make_shared<Block>(Block{2});
    auto third = std::make_shared<Block>(Block{3});
    for (const auto& b : {first, second, third}) PoolManager<Block>::Recycle(b);

    std::shared_ptr<Block> item = first;
    EXPECT_FALSE(PoolManager<Block>::GetFree(item, [](const Block&) { return false; }));
    EXPECT_EQ(item, nullptr);
    EXPECT_EQ(PoolManager<Block>::Count(), 3);

    EXPECT_TRUE(PoolManager<Block>::GetFree(item, [](const Block& b) { return b.id < 3; }));
    EXPECT_EQ(item, second);
    EXPECT_TRUE(PoolManager<Block>::GetFree(item));
    EXPECT_EQ(item, third);
    EXPECT_EQ(PoolManager<Block>::Count(), 1);

    EXPECT_FALSE(PoolManager<Block>::Remove(third));
    EXPECT_TRUE(PoolManager<Block>::Remove(first));
    EXPECT_EQ(PoolManager<Block>::Count(), 0);
    EXPECT_FALSE(PoolManager<Block>::GetFree(item));
}

// A refused item is neither stored nor marked as recycled. An accepted one keeps its mark even
// after GetFree, so the mark alone does not tell that an item is still in the pool.
TEST_F(PoolManagerTest, PoolAwareItemsMayRefuseAndAreTold) {
    auto refusing = std::make_shared<Hooked>();
    refusing->accept = false;
    EXPECT_FALSE(PoolManager<Hooked>::Recycle(refusing));
    EXPECT_FALSE(refusing->IsRecycled());
    EXPECT_EQ(PoolManager<Hooked>::Count(), 0);

    auto item = std::make_shared<Hooked>();
    EXPECT_TRUE(PoolManager<Hooked>::Recycle(item));
    EXPECT_TRUE(item->IsRecycled());
    std::shared_ptr<Hooked> out;
    ASSERT_TRUE(PoolManager<Hooked>::GetFree(out));
    EXPECT_EQ(out->handedOut, 1);
    EXPECT_TRUE(out->IsRecycled()) << "items reset their own state when used again";
}

} // namespace
} // namespace Kestrune
