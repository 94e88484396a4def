/*
 * Drives a stage controller through its start, pause, stop and clear calls with a subclass that
 * counts hook calls, checking when the stage clock moves and how often the cleanup hook fires.
 */
#include <gtest/gtest.h>

#include "battle/flow/stage/StageController.h"

namespace Kestrune {
namespace {

class CountingController final : public StageController<CountingController> {
public:
    int updates = 0;
    int cleared = 0;

protected:
    void OnUpdate() override { ++updates; }
    void OnClearEvent() override { ++cleared; }
};

TEST(StageControllerTest, TheClockRunsOnlyWhilePlaying) {
    CountingController c;
    c.Update(1.0f, 1.0f);
    EXPECT_EQ(c.runedTime(), 0.0f);
    EXPECT_EQ(c.updates, 0);

    c.StartFresh();
    c.Update(0.5f, 9.0f);
    c.Update(0.0f, 1.0f);  // a paused game still runs the step
    EXPECT_FLOAT_EQ(c.runedTime(), 0.5f);
    EXPECT_EQ(c.updates, 2);

    c.PauseFresh();
    c.Update(1.0f, 1.0f);
    c.ResumeFresh();
    c.Update(0.25f, 1.0f);
    // The sum is 0.5 s before the pause plus 0.25 s after the resume; the 1.0 s passed in while
    // paused is dropped.
    EXPECT_FLOAT_EQ(c.runedTime(), 0.75f);

    c.StopFresh();
    c.StartFresh();
    EXPECT_EQ(c.runedTime(), 0.0f);
}

TEST(StageControllerTest, TheEventCleanupRunsOncePerStage) {
    CountingController c;
    c.Clear();  // before any stage: nothing to clean
    EXPECT_EQ(c.cleared, 0);
    // Each Initialize allows one cleanup, so the second Clear below finds nothing to do until
    // stage 102 is set up.
    c.Initialize(101);
    c.Clear();
    c.Clear();
    EXPECT_EQ(c.cleared, 1);
    c.Initialize(102);
    c.Clear();
    EXPECT_EQ(c.cleared, 2);
}

} // namespace
} // namespace Kestrune
