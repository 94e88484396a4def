#include "platform/framework/entity/EntityIdMap.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <unordered_map>
#include <vector>

namespace Framework {
namespace {

// Distinct stand-in pointers: the map only stores them.
Entity* Fake(std::vector<char>& storage, int i) { return reinterpret_cast<Entity*>(&storage[static_cast<size_t>(i)]); }

// Random adds and removes over a narrow range of ids (long runs of colliding slots, removals that must pull
// later entries of a run back) agree with a standard map at every step, through several growths.
TEST(EntityIdMapTest, AgreesWithAStandardMapThroughRandomAddsAndRemoves) {
    std::vector<char> storage(512);
    EntityIdMap map;
    std::unordered_map<int, Entity*> expected;
    std::mt19937 random(7);
    const std::vector<int> edges{0, -1, INT_MIN, INT_MAX};
    for (int step = 0; step < 20000; ++step) {
        const int roll = static_cast<int>(random() % 300);
        const int id = roll < 4 ? edges[static_cast<size_t>(roll)] : roll - 150;
        Entity* entity = Fake(storage, static_cast<int>(random() % storage.size()));
        if (random() % 2) {
            ASSERT_EQ(map.Insert(id, entity), expected.emplace(id, entity).second) << "insert " << id;
        } else {
            ASSERT_EQ(map.Erase(id), expected.erase(id) > 0) << "erase " << id;
        }
        ASSERT_EQ(map.size(), expected.size());
        if (step % 97 == 0)
            for (int probe = -160; probe <= 160; ++probe) {
                auto it = expected.find(probe);
                ASSERT_EQ(map.Find(probe), it == expected.end() ? nullptr : it->second) << "find " << probe;
            }
    }
    for (const auto& [id, entity] : expected) EXPECT_EQ(map.Find(id), entity);
}

TEST(EntityIdMapTest, EmptyAndClearedMapsFindNothingAndTakeEntriesAgain) {
    std::vector<char> storage(4);
    EntityIdMap map;
    EXPECT_EQ(map.Find(1), nullptr);
    EXPECT_FALSE(map.Erase(1));
    ASSERT_TRUE(map.Insert(1, Fake(storage, 0)));
    EXPECT_FALSE(map.Insert(1, Fake(storage, 1))); // the first entry stays
    EXPECT_EQ(map.Find(1), Fake(storage, 0));
    map.clear();
    EXPECT_EQ(map.size(), 0u);
    EXPECT_FALSE(map.Contains(1));
    ASSERT_TRUE(map.Insert(1, Fake(storage, 2)));
    EXPECT_EQ(map.Find(1), Fake(storage, 2));
}

} // namespace
} // namespace Framework
