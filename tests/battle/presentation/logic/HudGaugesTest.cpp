/*
 * Checks the arithmetic behind the HUD's bars, texts, swipes and stick images as plain functions,
 * with no scene or form. Each function takes numbers and returns the fill, text or angle to show,
 * so the tests share no state and can run in any order. Much of the effort goes into the edges:
 * zero maxima, values past their target, a stopped clock and a centred stick.
 */
#include <gtest/gtest.h>

#include "battle/presentation/hud/HudGauges.h"

namespace Kestrune::HudGauges {
namespace {

// With 60 health and 30 shield the sum of 90 fits into 100, so the scale stays at the maximum.
// With 80 and 30 the sum of 110 does not, and the scale grows to 100 + 30 = 130. The shield fill
// includes the health, as in (80 + 30) / 130. Tick spacing is 145 / (scale / 15), so it shrinks as
// the scale grows.
TEST(HudGauges, HeroBarScalesOverTheShieldOnlyWhenItCoversTheMissingHealth) {
    struct Case {
        float cur, max, shield, scale, health, shieldFill, ticks;
    } cases[] = {
        {60, 100, 30, 100, 0.6f, 0.9f, 21.75f},
        {80, 100, 30, 130, 80.0f / 130, 110.0f / 130, 145.0f / (130.0f / 15)},
        {100, 100, 0, 100, 1.0f, 1.0f, 21.75f},
        {0, 0, 0, 0, 0.0f, 0.0f, 0.0f}, // no health at all: empty, no ticks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cur << "/" << c.max << " shield " << c.shield);
        const HeroBar bar = HeroHpBar(c.cur, c.max, c.shield);
        EXPECT_FLOAT_EQ(bar.scale, c.scale);
        EXPECT_NEAR(bar.healthFill, c.health, 1e-4);
        EXPECT_NEAR(bar.shieldFill, c.shieldFill, 1e-4);
        EXPECT_NEAR(bar.tickSpacing, c.ticks, 1e-3);
    }
}

// Times round up to whole seconds before they are split, so 125.2 becomes 126 and shows as 2:06.
TEST(HudGauges, StageTextsAndTheKillCounterNeverOvershoot) {
    EXPECT_EQ(StageTime(90.0f), "1:30");
    EXPECT_EQ(StageTime(8.2f), "0:09");
    EXPECT_EQ(StageTime(125.2f), "2:06");
    EXPECT_EQ(StageTime(59.0f), "0:59");
    EXPECT_EQ(StageTime(0.0f), "0:00");
    EXPECT_EQ(StageText(2, 5), "<color=\"white\">STAGE: </color>2/5");

    EXPECT_EQ(StageKills(0, 30).text, "0/30");
    EXPECT_EQ(StageKills(41, 30).text, "30/30");
    EXPECT_FLOAT_EQ(StageKills(41, 30).fill, 1.0f);
    EXPECT_FLOAT_EQ(StageKills(2, 5).fill, 0.4f);
    // A stage that asks for no kills has met its target.
    EXPECT_EQ(StageKills(0, 0).text, "0/0");
    EXPECT_FLOAT_EQ(StageKills(0, 0).fill, 1.0f);
}

TEST(HudGauges, BossBarAndRollGauge) {
    const BossBar bosses = BossHpBar(1000 + 250, 1000 + 500);
    EXPECT_NEAR(bosses.fill, 0.8333f, 1e-4);
    // The text rounds up where the fill does not: 83.33 percent reads 84%. An empty bar reads a
    // bare 0 without the sign.
    EXPECT_EQ(bosses.text, "84%");
    EXPECT_EQ(BossHpBar(1500, 1500).text, "100%");
    EXPECT_EQ(BossHpBar(0, 1500).text, "0");

    // 4.5 / 3 = 1.5 charges: one of three is whole, and the next is half full.
    const RollGauge roll = RollCharge(4.5f, 3.0f, 3, 0.0f);
    EXPECT_FLOAT_EQ(roll.charge, 0.5f);
    EXPECT_FLOAT_EQ(roll.whole, 1.0f / 3);
    EXPECT_FLOAT_EQ(RollCharge(4.5f, 3.0f, 0, 0.0f).charge, 0.0f);
}

TEST(HudGauges, SwipesRollByTheFlickOrTheStrokeRule) {
    // At this width the flick needs more than 1000 / 5.5 = 181.8 pixels, and the 0.4 s stroke
    // needs more than 400.
    const float w = 1000.0f;
    struct Case {
        float seconds, pixels;
        bool rolls;
    } cases[] = {
        {0.2f, 0.20f * w, true},   // flick over a fifth
        {0.2f, 0.18f * w, false},  // below w / 5.5 and not more than 0.2 w
        {0.4f, 0.41f * w, true},   // stroke faster than a width per second
        {0.4f, 0.39f * w, false},
        {0.5f, 2.0f * w, false},   // too slow for either rule
        {0.0f, 0.19f * w, true},   // a stopped clock: only the flick rule
        {0.0f, 0.17f * w, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s over " << c.pixels);
        EXPECT_EQ(SwipeRolls(c.seconds, c.pixels, w), c.rolls);
    }
    const Engine::Vector2 d = SwipeDirection({10, 10}, {13, 14});
    EXPECT_FLOAT_EQ(d.x, 0.6f);
    EXPECT_FLOAT_EQ(d.y, 0.8f);
    // A swipe of no length has no direction and must give zero, not a division by zero.
    EXPECT_FLOAT_EQ(SwipeDirection({5, 5}, {5, 5}).x, 0.0f);
}

// The expected angles fit 270 - atan2(y, x) in degrees; a centred stick therefore turns the images
// as a stick held right does.
TEST(HudGauges, StickImagesTurnTowardTheStick) {
    EXPECT_NEAR(StickHeading({0, 0}), 270.0f, 1e-3);
    EXPECT_NEAR(StickHeading({0, 1}), 180.0f, 1e-3);
    EXPECT_NEAR(StickHeading({1, 0}), 270.0f, 1e-3);
    EXPECT_NEAR(StickHeading({-1, 0}), 90.0f, 1e-3);
}

} // namespace
} // namespace Kestrune::HudGauges
