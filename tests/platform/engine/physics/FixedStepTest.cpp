/*
 * Checks how frame time turns into fixed steps of 0.02 s, first by feeding frame lengths straight
 * to Time, then by running a Runtime over a headless stub and counting a component's callbacks.
 * Time is shared static state, so the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Time.h"
#include "platform/engine/runtime/Runtime.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"

using namespace Engine;

namespace {

// PumpEvents keeps returning true, so the run has to end by maxFrames.
struct StubBackend : Backend {
    bool headless() const override { return true; }
    int screenWidth() const override { return 100; }
    int screenHeight() const override { return 100; }
    bool PumpEvents() override { return true; }
    void Present() override {}
    std::string name() const override { return "stub"; }
};

struct Stepper : Component {
    std::vector<float> fixedDeltas;
    int updates = 0;
    void FixedUpdate() override { fixedDeltas.push_back(Time::deltaTime()); }
    void Update() override { ++updates; }
};

struct FixedStepTest : ::testing::Test {
    void SetUp() override { Time::Reset(); }
    void TearDown() override {
        World::Reset();
        Time::Reset();
        Time::SetClock(nullptr);
    }
};

} // namespace

TEST_F(FixedStepTest, StepsPerFrameFollowTheAccumulatorUpToTheCap) {
    struct Case {
        float frame;
        std::vector<int> steps;
    };
    // Leftover time carries over: at 0.03 the first frame takes one step and keeps 0.01, so the
    // second has 0.04 and takes two.
    const std::vector<Case> cases = {
        {0.02f, {1, 1, 1}},
        {0.03f, {1, 2, 1, 2}},
        {0.01f, {0, 1, 0, 1}},
        {1.0f, {17, 17}}, // a stall catches up a third of a second, the rest is dropped
    };
    for (const Case& c : cases) {
        Time::Reset();
        std::vector<int> got;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            Time::BeginFrame(c.frame);
            got.push_back(Time::TakeFixedSteps());
        }
        EXPECT_EQ(got, c.steps) << c.frame;
    }
}

TEST_F(FixedStepTest, RuntimeRunsFixedUpdatesBeforeUpdateWithTheFixedDelta) {
    StubBackend backend;
    Runtime runtime(backend, {.fixedStep = 1.0f / 60.0f, .maxFrames = 60});
    auto* stepper = GameObject::Create("s")->AddComponent<Stepper>();
    runtime.Run();
    // Started in the first frame's Update, so its steps begin with the second frame.
    EXPECT_EQ(stepper->updates, 60);
    // 59 frames of 1/60 s make about 0.983 s, or 49 steps of 0.02; the range allows one either way
    // for rounding.
    EXPECT_GE(stepper->fixedDeltas.size(), 48u);
    EXPECT_LE(stepper->fixedDeltas.size(), 50u);
    for (float d : stepper->fixedDeltas) EXPECT_FLOAT_EQ(d, 0.02f);
    EXPECT_FALSE(Time::inFixedTimeStep());
}
