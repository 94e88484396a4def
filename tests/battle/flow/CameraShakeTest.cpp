/*
 * Steps a camera shake by hand and checks the amplitude and frequency it writes into the caller's
 * variables, which must be passed on from step to step because the frequency eases from its last
 * value.
 */
#include <gtest/gtest.h>

#include "battle/flow/camera/CameraShake.h"

namespace Kestrune {
namespace {

TEST(CameraShakeTest, AmplitudeJumpsWhileFrequencyEasesInAndOut) {
    CameraShake shake;
    float amplitude = 0.0f, frequency = 0.0f;
    shake.Start(0.3f, 2.0f, 20.0f);
    shake.Step(0.1f, amplitude, frequency);
    EXPECT_FLOAT_EQ(amplitude, 2.0f);
    EXPECT_FLOAT_EQ(frequency, 10.0f);  // half the way at 5 x 0.1
    // Another half of the rest: 10 + (20 - 10) x 0.5 = 15.
    shake.Step(0.1f, amplitude, frequency);
    EXPECT_FLOAT_EQ(frequency, 15.0f);
    // The steps now sum to 0.35 s, past the 0.3 s length. The frequency covers 5 x 0.15 = 0.75 of
    // its way to 0, so a quarter of 15 remains.
    shake.Step(0.15f, amplitude, frequency);  // the shake is over
    EXPECT_FLOAT_EQ(amplitude, 0.0f);
    EXPECT_FLOAT_EQ(frequency, 15.0f * 0.25f);
    shake.Step(1.0f, amplitude, frequency);  // a long frame moves the whole way, never past it
    EXPECT_FLOAT_EQ(frequency, 0.0f);
}

TEST(CameraShakeTest, ANewShakeReplacesTheRunningOne) {
    CameraShake shake;
    float amplitude = 0.0f, frequency = 0.0f;
    shake.Start(1.0f, 2.0f, 20.0f);
    shake.Step(0.5f, amplitude, frequency);
    shake.Start(0.2f, 4.0f, 20.0f);
    shake.Step(0.1f, amplitude, frequency);
    EXPECT_FLOAT_EQ(amplitude, 4.0f);
    shake.Step(0.15f, amplitude, frequency);
    EXPECT_FLOAT_EQ(amplitude, 0.0f) << "the first shake's longer time does not carry over";
}

} // namespace
} // namespace Kestrune
