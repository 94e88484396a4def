/*
 * Checks the tool that bakes number animations for the text manager: the shader text for glyph
 * positions, the hand-over of baked frames, and the spawning of test numbers. Each test makes its
 * own manager and attaches it to the config before baking or spawning.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "battle/presentation/rendering/TestAnim2Config.h"

namespace Kestrune {
namespace {

TestAnim2Config::NumberTemplate Rising(std::string name) {
    // The rise equals the sample time, so a baked frame reveals when it was sampled.
    return {std::move(name), [](float t) { return MeshTextManager::Frame{1.0f, 1.0f, t, 1.0f}; }};
}

TEST(TestAnim2Config, GenUWritesStartAndWidthOfEachGlyph) {
    TestAnim2Config config;
    // Three points bound two glyphs: the first starts at 100 / 1000 = 0.1 and is (300 - 100) /
    // 1000 = 0.2 wide.
    config.gapPoints = {100, 300, 400};
    config.len = 1000.0f;
    EXPECT_EQ(config.GenU(), "float2(0.1,0.2),\nfloat2(0.3,0.1),\n");
}

TEST(TestAnim2Config, BakeHandsThirtyFramesPerTemplateToTheTextManager) {
    MeshTextManager manager;
    TestAnim2Config config;
    config.TextManager = &manager;
    for (int i = 0; i < 8; ++i) config.templates.push_back(Rising("clip" + std::to_string(i)));
    ASSERT_TRUE(config.Test());
    ASSERT_EQ(manager.animFrames().size(), 8u * 30u);
    // Index 29 is the last frame of the first template; index 30 opens the second, where time
    // starts again at 0.
    EXPECT_FLOAT_EQ(manager.animFrames()[29].rise, 29 * TestAnim2Config::FrameTime);
    EXPECT_FLOAT_EQ(manager.animFrames()[30].rise, 0.0f);
}

TEST(TestAnim2Config, FailedBakeHandsNothingOver) {
    MeshTextManager manager;
    const auto before = manager.animFrames().size();
    TestAnim2Config config;
    config.TextManager = &manager;
    for (int i = 0; i < 8; ++i) config.templates.push_back(Rising("clip"));
    // Three templates bake before this one throws, so the test also shows that a partial result is
    // not handed over.
    config.templates[3].pose = [](float) -> MeshTextManager::Frame { throw std::runtime_error("no Text child"); };
    EXPECT_FALSE(config.Test());
    EXPECT_EQ(manager.animFrames().size(), before);
    EXPECT_EQ(manager.animFrames()[3 * 30].rise, 0.0f); // the built-in table stays
}

TEST(TestAnim2Config, KeysSpawnTestNumbers) {
    MeshTextManager manager;
    TestAnim2Config config(3);
    config.TextManager = &manager;
    config.testNum = 0;
    EXPECT_EQ(config.SpawnOne(), 0xFFFFFFFFu); // the first colour is white
    EXPECT_EQ(manager.pendingCount(), 1);
    config.testNum = 5000; // no colour of that index: the number still queues
    EXPECT_EQ(config.SpawnOne(), 0u);
    EXPECT_EQ(manager.pendingCount(), 2);
    config.SpawnHundred();
    EXPECT_EQ(manager.pendingCount(), 102);
    // Channels are clamped to 0..1 and packed with red in the highest byte: 1.0 gives FF, 0.5
    // gives 80, -1.0 gives 00 and 2.0 gives FF.
    EXPECT_EQ(TestAnim2Config::PackColor({1.0f, 0.5f, -1.0f, 2.0f}), 0xFF8000FFu);
}

} // namespace
} // namespace Kestrune
