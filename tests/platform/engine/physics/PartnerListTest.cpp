#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/engine/physics/PartnerList.h"

using namespace Engine;

namespace {

std::vector<uint32_t> Entries(const PartnerList& list) { return {list.begin(), list.end()}; }

PartnerList Filled(uint32_t count) {
    PartnerList list;
    for (uint32_t i = 0; i < count; ++i) list.push_back(10 + i);
    return list;
}

} // namespace

// Lists that stay in the record, fill it exactly, and move to the heap keep the order of their adds and removes.
TEST(PartnerListTest, KeepsOrderThroughAddsAndRemovesInPlaceAndOnTheHeap) {
    for (uint32_t count : {1u, 5u, 6u, 7u, 13u, 40u}) {
        PartnerList list = Filled(count);
        std::vector<uint32_t> expected;
        for (uint32_t i = 0; i < count; ++i) expected.push_back(10 + i);
        ASSERT_EQ(Entries(list), expected) << count;
        for (uint32_t removed : {10u, 10u + count / 2, 9u + count}) {
            list.erase(removed);
            std::erase(expected, removed);
        }
        list.push_back(99);
        expected.push_back(99);
        EXPECT_EQ(Entries(list), expected) << count;
        EXPECT_EQ(list.size(), expected.size()) << count;
    }
}

// A move hands the entries over and leaves an empty list that works as a new one; a cleared list is filled again.
TEST(PartnerListTest, MovedAndClearedListsAreUsableAgain) {
    for (uint32_t count : {3u, 20u}) {
        PartnerList from = Filled(count);
        PartnerList to = std::move(from);
        EXPECT_EQ(to.size(), count);
        EXPECT_EQ(*to.begin(), 10u);
        EXPECT_TRUE(from.empty());
        from.push_back(7);
        EXPECT_EQ(Entries(from), std::vector<uint32_t>{7});

        to.clear();
        EXPECT_TRUE(to.empty());
        for (uint32_t i = 0; i < 2 * count; ++i) to.push_back(i);
        EXPECT_EQ(to.size(), 2 * count);
        EXPECT_EQ(*(to.end() - 1), 2 * count - 1);

        from = std::move(to); // over a list that holds entries
        EXPECT_EQ(from.size(), 2 * count);
        EXPECT_TRUE(to.empty());
    }
}
