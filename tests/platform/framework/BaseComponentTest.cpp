/*
 * Checks that game speed and pausing in BaseComponent reach the engine's time scale. That scale is
 * shared by the whole process, so the fixture resets it on both sides of each test.
 */
#include <gtest/gtest.h>

#include "platform/engine/Time.h"
#include "platform/framework/base/BaseComponent.h"

using namespace Framework;

namespace {

struct BaseComponentTest : ::testing::Test {
    BaseComponent base;
    void SetUp() override { Engine::Time::Reset(); }
    void TearDown() override { Engine::Time::Reset(); }
};

} // namespace

TEST_F(BaseComponentTest, GameSpeedDrivesTheEngineTimeScale) {
    base.SetGameSpeed(2.5f);
    EXPECT_EQ(Engine::Time::timeScale(), 2.5f);
    EXPECT_FALSE(base.IsNormalGameSpeed());
    // Negative speeds are raised to 0.
    base.SetGameSpeed(-1.0f);
    EXPECT_EQ(base.GameSpeed(), 0.0f);
    base.ResetNormalGameSpeed();
    EXPECT_TRUE(base.IsNormalGameSpeed());
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
}

TEST_F(BaseComponentTest, PauseTwiceThenResumeRestoresTheSpeedBeforeTheFirstPause) {
    base.SetGameSpeed(1.5f);
    base.PauseGame();
    // The second pause must not save the current speed 0 over the remembered 1.5.
    base.PauseGame();
    EXPECT_TRUE(base.IsGamePaused());
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    base.SetGameSpeed(3.0f); // ignored while paused
    base.ResetNormalGameSpeed();
    EXPECT_EQ(base.GameSpeed(), 0.0f);
    base.ResumeGame();
    EXPECT_FALSE(base.IsGamePaused());
    EXPECT_EQ(base.GameSpeed(), 1.5f);
    // Resuming while not paused changes nothing.
    base.ResumeGame();
    EXPECT_EQ(Engine::Time::timeScale(), 1.5f);
}
