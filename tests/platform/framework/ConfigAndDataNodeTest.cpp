/*
 * Checks two stores of named values: flat configuration strings that are parsed when read, and a
 * tree of typed data nodes. The tree's values come from the shared ReferencePool, so its test also
 * checks that they are given back.
 */
#include <gtest/gtest.h>

#include "platform/framework/config/ConfigComponent.h"
#include "platform/framework/core/GameFrameworkException.h"
#include "platform/framework/datanode/DataNodeComponent.h"
#include "platform/framework/fsm/Variables.h"

using namespace Framework;

TEST(ConfigComponentTest, ValuesReadAsEachTypeWithDefaultsForMissingOrUnparsable) {
    ConfigComponent config;
    EXPECT_TRUE(config.AddConfig("speed", "2.5"));
    EXPECT_TRUE(config.AddConfig("count", "12"));
    EXPECT_TRUE(config.AddConfig("flag", "TRUE"));
    EXPECT_TRUE(config.AddConfig("name", "Kestrune"));
    // A name that is already taken is refused and keeps its first value, 12.
    EXPECT_FALSE(config.AddConfig("count", "13"));
    EXPECT_FALSE(config.AddConfig("", "x"));

    EXPECT_EQ(config.GetFloat("speed"), 2.5f);
    EXPECT_EQ(config.GetInt("count"), 12);
    EXPECT_TRUE(config.GetBool("flag"));
    // A nonzero number also reads as true.
    EXPECT_TRUE(config.GetBool("count"));
    EXPECT_EQ(config.GetString("name"), "Kestrune");
    EXPECT_EQ(config.GetInt("name", -1), -1);
    EXPECT_EQ(config.GetInt("speed", -1), -1); // not a whole number
    EXPECT_EQ(config.GetFloat("missing", 4.0f), 4.0f);
    EXPECT_TRUE(config.GetBool("name", true));

    EXPECT_TRUE(config.RemoveConfig("name"));
    EXPECT_FALSE(config.HasConfig("name"));
    EXPECT_EQ(config.Count(), 3);
}

TEST(DataNodeComponentTest, RemovingANodeRemovesEverythingBelowIt) {
    DataNodeComponent nodes;
    // Taken as a baseline because the pool is shared; Shutdown must bring the count back to it.
    size_t inUse = ReferencePool::Info<VarInt>().usingCount();
    nodes.SetData<VarInt>("Player.Level", 3);
    // Dots and slashes both separate path parts and may be mixed.
    nodes.SetData<VarInt>("Player/Stats.Hp", 40);
    // Shares the text prefix "Player" but isn't below that node, so removing Player must leave it.
    nodes.SetData<VarInt>("PlayerTwo", 1);
    EXPECT_EQ(nodes.GetData<VarInt>("Player/Level")->Value(), 3);
    EXPECT_EQ(nodes.GetData<VarInt>("Player.Stats.Hp")->Value(), 40);
    EXPECT_EQ(nodes.GetData("Player..Level"), nullptr);
    // An empty path part reads as null above, but writing to one throws.
    EXPECT_THROW(nodes.SetData<VarInt>("Player.", 1), GameFrameworkException);

    EXPECT_TRUE(nodes.RemoveNode("Player"));
    EXPECT_FALSE(nodes.HasData("Player.Level"));
    EXPECT_FALSE(nodes.HasData("Player.Stats.Hp"));
    EXPECT_TRUE(nodes.HasData("PlayerTwo"));
    EXPECT_FALSE(nodes.RemoveNode("Player"));
    nodes.Shutdown();
    EXPECT_EQ(ReferencePool::Info<VarInt>().usingCount(), inUse);
}
