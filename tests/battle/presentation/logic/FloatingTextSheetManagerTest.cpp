/*
 * Checks the sheet that holds floating numbers as records of four vectors: position with the last
 * glyph cell, scale with age, glyph offsets, and colour with alpha. UpdateNumber and Advance are
 * tried on single records. The remaining tests queue requests with CreateFloatingText and then
 * call Update and Draw, in that order, before they read the live records.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/presentation/rendering/FloatingTextSheetManager.h"

namespace Kestrune {
namespace {

using Sheet = FloatingTextSheetManager;
constexpr float kCell = Sheet::NUMBER_CHAR_SIZE_INV;

// Turns off the random numbers, so that the live records come from the test's own requests and can
// be counted.
Sheet::Settings Quiet() {
    Sheet::Settings s;
    s.randomFill = false;
    return s;
}

TEST(FloatingTextSheetManager, UpdateNumberWritesGlyphsMostSignificantFirst) {
    struct Case {
        int value;
        int lastCell;
        std::vector<int> glyphs;
    };
    // Up to 9999 the digits are written out. From 10000 on, whole thousands are followed by the
    // thousands glyph and the rest is dropped: 10000 becomes 1, 0 and the glyph, with last cell 2.
    // Nothing is drawn for zero or less, marked by -1.
    const Case cases[] = {
        {0, -1, {}},
        {-5, -1, {}},
        {7, 0, {7}},
        {9999, 3, {9, 9, 9, 9}},
        {10000, 2, {1, 0, Sheet::ThousandsGlyph}},
        {999999, 3, {9, 9, 9, Sheet::ThousandsGlyph}},
        {1234567, 3, {9, 9, 9, Sheet::ThousandsGlyph}}, // limited to the largest shown value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Sheet::Record r;
        Sheet::UpdateNumber(r, c.value);
        EXPECT_EQ(r.c[0][3], static_cast<float>(c.lastCell));
        for (size_t k = 0; k < c.glyphs.size(); ++k) EXPECT_FLOAT_EQ(r.c[2][k], c.glyphs[k] * kCell);
    }
}

TEST(FloatingTextSheetManager, AdvanceGrowsThenShrinksAndFadesLate) {
    struct Case {
        float age, scale, alpha;
    };
    // Ages are fractions of the animation's length. Scale climbs from 0.75 to 1 at half time and
    // falls back again, and alpha drops over the last 0.35, so at 0.75 it is 0.25 / 0.35, about
    // 0.71.
    const Case cases[] = {
        {0.25f, 0.75f + 0.5f * 0.25f, 1.0f},
        {0.5f, 1.0f, 1.0f},
        {0.75f, 1.0f - 0.5f * 0.25f, 0.25f / 0.35f},
        {1.0f, 0.75f, 0.0f},
    };
    const Sheet::Settings settings;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        Sheet::Record r;
        r.c[3][3] = 1.0f;
        Sheet::Advance(r, c.age * settings.animationDuration, settings, {2, 2, 2});
        EXPECT_NEAR(r.c[1][3], c.age, 1e-5f);
        EXPECT_NEAR(r.c[1][0], 2.0f * c.scale, 1e-5f);
        EXPECT_NEAR(r.c[3][3], c.alpha, 1e-5f);
        // The record is brought to its age in a single step. A step that ends in the first half
        // lifts it in proportion to age; one that ends later adds no height.
        const float rise = c.age <= 0.5f ? 2.0f * c.age * settings.zAxisValue : 0.0f;
        EXPECT_NEAR(r.c[0][2], rise, 1e-5f);
    }
}

TEST(FloatingTextSheetManager, ShieldIsIgnoredAndRequestsPastTheFrameLimitAreDropped) {
    Sheet sheet(5, 1, Quiet());
    sheet.CreateFloatingText({0, 0, 0}, 10, FloatingTextType::Shield);
    EXPECT_EQ(sheet.pendingCount(), 0);
    // Asks for one number more than a frame accepts; the surplus request is dropped, not kept for
    // the next frame.
    for (int i = 0; i < Sheet::MAX_SPAWN_PER_FRAME + 1; ++i)
        sheet.CreateFloatingText({0, 0, 0}, i + 1, FloatingTextType::DamageNormal);
    EXPECT_EQ(sheet.pendingCount(), Sheet::MAX_SPAWN_PER_FRAME);
    sheet.Update(0.01f);
    sheet.Draw();
    EXPECT_EQ(sheet.liveCount(), Sheet::MAX_SPAWN_PER_FRAME);
    EXPECT_EQ(sheet.lastDraw().first, 0);
    EXPECT_EQ(sheet.lastDraw().count, Sheet::MAX_SPAWN_PER_FRAME);
}

TEST(FloatingTextSheetManager, SpawnColoursByTypeAndExpiredNumbersMakeRoom) {
    Sheet sheet(5, 1, Quiet());
    sheet.CreateFloatingText({3, 0, 4}, 12345, FloatingTextType::Healing);
    sheet.CreateFloatingText({0, 0, 0}, 5, FloatingTextType::DamageCrit);
    sheet.CreateFloatingText({0, 0, 0}, 5, FloatingTextType::DamageSecKill); // not placeable
    sheet.Update(0.0f);
    sheet.Draw();
    ASSERT_EQ(sheet.liveCount(), 2);
    const Sheet::Record& healing = sheet.record(0);
    EXPECT_EQ(healing.c[3][1], 1.0f);
    EXPECT_EQ(healing.c[3][0], 0.0f);
    EXPECT_EQ(healing.c[0][1], 500.0f);
    // The place may be shifted by up to 1 on x and z, while the height of 500 is fixed whatever
    // was asked.
    EXPECT_NEAR(healing.c[0][0], 3.0f, 1.0f);
    EXPECT_NEAR(healing.c[0][2], 4.0f, 1.0f);
    // 12345 is shown as 1, 2 and the thousands glyph, so the last cell is 2.
    EXPECT_EQ(healing.c[0][3], 2.0f);
    EXPECT_EQ(sheet.record(1).c[3][0], 1.0f);

    // Both expire; one new request takes the first slot, the other record is removed.
    sheet.CreateFloatingText({0, 0, 0}, 8, FloatingTextType::DamageNormal);
    sheet.Update(Sheet::Settings{}.animationDuration * 1.5f);
    sheet.Draw();
    ASSERT_EQ(sheet.liveCount(), 1);
    // The new number starts at age 0: the long time step that ended the old ones is not charged to
    // it.
    EXPECT_EQ(sheet.record(0).c[1][3], 0.0f);
    EXPECT_FLOAT_EQ(sheet.record(0).c[2][0], 8 * kCell);

    sheet.Update(Sheet::Settings{}.animationDuration * 1.5f);
    sheet.Draw();
    EXPECT_EQ(sheet.liveCount(), 0);
}

TEST(FloatingTextSheetManager, RandomFillIsDeterministicForASeed) {
    // Default settings are used here, since random filling must be on for the seed to matter.
    Sheet a(99), b(99);
    for (int f = 0; f < 5; ++f) {
        a.Update(1.0f / 30);
        a.Draw();
        b.Update(1.0f / 30);
        b.Draw();
    }
    ASSERT_GT(a.liveCount(), 0);
    ASSERT_EQ(a.liveCount(), b.liveCount());
    for (int i = 0; i < a.liveCount(); ++i)
        for (int c = 0; c < 4; ++c)
            for (int k = 0; k < 4; ++k) ASSERT_EQ(a.record(i).c[c][k], b.record(i).c[c][k]);
}

} // namespace
} // namespace Kestrune
