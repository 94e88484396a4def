/*
 * Pins down the damage arithmetic for hits on enemies and on heroes, and the rounding that both go
 * through. The tables start each row from plain baseline numbers and change just the fields that
 * the row is about, so a failing name points at one rule. Random rolls and spread are ordinary
 * inputs here, which makes the results repeatable. The rounding is checked first on a few readable
 * pairs and then bit for bit against a slower version that goes through text.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "battle/entities/damage/DamageMath.h"

namespace Kestrune {
namespace {

// Cutting to hundredths first keeps tiny float errors from adding a whole point: 10.004 becomes
// 10.00 and stays 10, while 10.006 becomes 10.01 and goes up to 11. Rounding up means towards plus
// infinity, so -2.5 gives -2.
TEST(DamageMathTest, RoundingKeepsTwoDecimalsThenRoundsUp) {
    const std::vector<std::pair<float, float>> cases{
        {10.0f, 10.0f}, {10.001f, 10.0f}, {10.004f, 10.0f}, {10.006f, 11.0f}, {10.01f, 11.0f}, {0.0f, 0.0f},
        {-2.5f, -2.0f}};
    for (const auto& [in, out] : cases) EXPECT_EQ(RoundDamage(in), out) << in;
}

// The rounding as written: two decimals of text, read back, rounded up.
float RoundThroughText(float damage) {
    // The largest float prints 39 digits before the point; with sign, point, two decimals and the
    // terminator that is 44 characters, so 64 hold any float.
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(damage));
    // A small negative such as -0.001 prints as -0.00, reads back as -0 and stays -0 through ceil,
    // so the comparison of bits also covers the sign of zero.
    return std::ceil(std::strtof(text, nullptr));
}

TEST(DamageMathTest, RoundingMatchesTheTextRoundingBitForBit) {
    // From 131072 (2 to the 17th) upwards, neighbouring floats lie 1/64 apart, wider than a
    // hundredth. The list has values on both sides of that point, besides signed zeros, near ties
    // and infinities.
    std::vector<float> values{0.0f, -0.0f, 0.005f, -0.005f, 0.125f, 0.375f, -0.125f, 2.675f, 1e-30f, -1e-30f,
                              131071.99f, 131072.0f, -131072.0f, 262143.99f, 1e9f, -1e9f,
                              std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::max()};
    // Steps of 1/256 hold every exact tie of a hundredth (the odd eighths).
    for (int i = -256 * 600; i <= 256 * 600; ++i) values.push_back(static_cast<float>(i) / 256.0f);
    // A fixed seed gives the same engine sequence on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> wide(-140000.0f, 140000.0f), narrow(-20.0f, 20.0f);
    for (int i = 0; i < 100000; ++i) {
        values.push_back(wide(random));
        values.push_back(narrow(random));
    }
    for (float v : values) {
        const float expected = RoundThroughText(v);
        // ASSERT stops at the first difference; with about half a million values, one broken rule
        // could otherwise print an endless log.
        ASSERT_EQ(std::bit_cast<uint32_t>(RoundDamage(v)), std::bit_cast<uint32_t>(expected)) << v;
    }
    // Kept out of the list because NaN only has to stay NaN; its sign and payload bits are not
    // fixed.
    EXPECT_TRUE(std::isnan(RoundDamage(std::numeric_limits<float>::quiet_NaN())));
}

struct EnemyCase {
    std::string name;
    EnemyHitNumbers n;
    float damage;
    bool crit;
    std::string style;
};

// Damage equals the total attack, so the ratio that picks the style is 1, the lowest band.
// firstEntry is set because the spike and area blast bonuses apply on the first entry only.
EnemyHitNumbers Base() {
    EnemyHitNumbers n;
    n.damage = 10.0f;
    n.totalAttack = 10.0f;
    n.targetMaxHp = 1000.0f;
    n.targetHp = 1000.0f;
    n.firstEntry = true;
    return n;
}

template <typename F>
EnemyHitNumbers With(F change) {
    EnemyHitNumbers n = Base();
    change(n);
    return n;
}

TEST(DamageMathTest, EnemyPathCases) {
    // The bonus row shows the order: (10 + 5) x 1.2 = 18, then 1 percent of 1000 health adds 10,
    // giving 28. Taking the percentage last would give 30. The first strike row ends on 15.5
    // because its bonus comes after the rounding and is not rounded again.
    const std::vector<EnemyCase> cases{
        {"plain", Base(), 10.0f, false, "default"},
        {"crit chance 0 never crits", With([](auto& n) { n.critDamage = 1; n.critRoll = 0; }), 10.0f, false,
         "default"},
        {"crit chance 100 crits on roll 99: x(critDamage + 1.5)",
         With([](auto& n) { n.critProbability = 100; n.critRoll = 99; n.critDamage = 0.5f; }), 20.0f, true,
         "default"},
        {"crit needs chance above the roll", With([](auto& n) { n.critProbability = 40; n.critRoll = 40; }), 10.0f,
         false, "default"},
        {"normal bonus, percent and max-health share",
         With([](auto& n) { n.flatBonus = 5; n.presentBonus = 20; n.maxHpShare = 0.01f; }), 28.0f, false,
         "default"},
        {"boss style bands", With([](auto& n) { n.targetType = EntityType::Boss; n.damage = 150; }), 150.0f, false,
         "Boss2"},
        {"kind bonuses skip other kinds",
         With([](auto& n) { n.targetType = EntityType::SceneItem; n.flatBonus = 5; n.maxHpShare = 1; }), 10.0f,
         false, "default"},
        {"range, gun group and weapon buffs, spread, rounded up",
         With([](auto& n) {
             // Range 1.1, two buffs of 10 percent and a spread of 0.9 bring 10 to just under 12,
             // and rounding up makes it 12.
             n.rangeRadio = 1.1f;
             n.gunGroup = true;
             n.targetGunGroupDeal = 10;
             n.attackerWeaponBuff = 10;
             n.randomSpread = 0.9f;
         }),
         12.0f, false, "default"},
        {"style from rounded damage", With([](auto& n) { n.damage = 199.5f; }), 200.0f, false, "default3"},
        {"first strike after rounding", With([](auto& n) { n.firstStrike = true; n.firstAtkRadio = 0.55f; }), 15.5f,
         false, "default"},
        {"repel bonus: base x resistance x ratio x speed",
         With([](auto& n) {
             // The bonus is 10 x 0.5 x 2 x 3 = 30 on top of the 10 damage. As it is a product, a
             // single factor of 0 removes it, as the next row shows.
             n.repel = true;
             n.baseDamage = 10;
             n.repelResistance = 0.5f;
             n.atkRadioByBeatback = 2;
             n.repelMoveSpeed = 3;
         }),
         40.0f, false, "default"},
        {"zero resistance gives no repel bonus",
         With([](auto& n) { n.repel = true; n.baseDamage = 10; n.atkRadioByBeatback = 2; n.repelMoveSpeed = 3; }),
         10.0f, false, "default"},
        {"spike adds the current health", With([](auto& n) { n.spike = true; n.targetHp = 77; }), 87.0f, false,
         "default"},
        {"area blast crit", With([](auto& n) { n.rangeCrit = true; n.rangeCritValue = 0.5f; }), 15.0f, false,
         "default"},
        {"bonuses only on the first entry",
         With([](auto& n) { n.firstEntry = false; n.spike = true; n.rangeCrit = true; n.rangeCritValue = 1; }),
         10.0f, false, "default"},
        {"invincible: no bonuses", With([](auto& n) { n.invincible = true; n.spike = true; }), 10.0f, false,
         "default"},
    };
    for (const EnemyCase& c : cases) {
        const EnemyHitOutcome out = EnemyHitDamage(c.n);
        EXPECT_FLOAT_EQ(out.damage, c.damage) << c.name;
        EXPECT_EQ(out.crit, c.crit) << c.name;
        EXPECT_EQ(std::string(out.style), c.style) << c.name;
    }
}

TEST(DamageMathTest, StyleBands) {
    // The first number is damage divided by total attack. A limit belongs to the higher band: 9.99
    // is still the first, 10 already the second. This is also why 199.5 against an attack of 10
    // shows default3 above: it is rounded to 200 first, and 20 opens the third band.
    const std::vector<std::tuple<float, const char*, const char*>> cases{
        {9.99f, "default", "Boss1"}, {10, "default2", "Boss2"}, {20, "default3", "Boss3"}, {50, "default4", "Boss4"}};
    for (const auto& [q, normal, boss] : cases) {
        EXPECT_STREQ(DamageStyle(false, q * 10, 10), normal) << q;
        EXPECT_STREQ(DamageStyle(true, q * 10, 10), boss) << q;
    }
}

struct HeroCase {
    std::string name;
    HeroHitNumbers n;
    float damage;
    bool crit;
    bool capped;
};

template <typename F>
HeroHitNumbers Hero(F change) {
    // The attacker kind is left at its default, and the boss defence row relies on that being a
    // kind against which defence counts.
    HeroHitNumbers n;
    n.damage = 20.0f;
    n.maxHp = 200.0f;
    change(n);
    return n;
}

TEST(DamageMathTest, HeroPathCases) {
    // Flat defence comes before the percentage: (20 - 4) x 0.75 = 12, where the other order would
    // give 11. Taken up and down multiply, 20 x 1.5 x 0.5 = 15. A hero crit adds 1 to critDamage,
    // not 1.5 as on the enemy path. The cap is a share of maximum health: 0.05 x 200 = 10.
    const std::vector<HeroCase> cases{
        {"plain", Hero([](auto&) {}), 20.0f, false, false},
        {"boss defence then percent", Hero([](auto& n) { n.def = 4; n.presentDef = 25; }), 12.0f, false, false},
        {"normal enemy defence", Hero([](auto& n) { n.attackerType = EntityType::Enemy; n.def = 10; }), 10.0f, false,
         false},
        {"other attackers skip defence", Hero([](auto& n) { n.attackerType = EntityType::Role; n.def = 10; }), 20.0f,
         false, false},
        {"crit 100: x(critDamage + 1)", Hero([](auto& n) { n.critProbability = 100; n.critRoll = 99; n.critDamage = 0.5f; }),
         30.0f, true, false},
        {"crit 0 never", Hero([](auto& n) { n.critDamage = 5; }), 20.0f, false, false},
        {"taken up and down", Hero([](auto& n) { n.takenUp = 50; n.takenDown = 50; }), 15.0f, false, false},
        {"rounded up", Hero([](auto& n) { n.damage = 20.011f; }), 21.0f, false, false},
        {"never below 0", Hero([](auto& n) { n.def = 50; }), 0.0f, false, false},
        {"per-hit cap", Hero([](auto& n) { n.capShare = 0.05f; }), 10.0f, false, true},
        {"under the cap", Hero([](auto& n) { n.capShare = 0.5f; }), 20.0f, false, false},
    };
    for (const HeroCase& c : cases) {
        const HeroHitOutcome out = HeroHitDamage(c.n);
        EXPECT_FLOAT_EQ(out.damage, c.damage) << c.name;
        EXPECT_EQ(out.crit, c.crit) << c.name;
        EXPECT_EQ(out.capped, c.capped) << c.name;
    }
    // The share is measured on the uncapped hit, 20 of 200, although only 10 is dealt.
    EXPECT_FLOAT_EQ(HeroHitDamage(Hero([](auto& n) { n.capShare = 0.05f; })).shareBeforeCap, 0.1f);
}

TEST(DamageMathTest, OnlyEnemyBulletsAreBlockedAndAlwaysHitPassesOnlyForBosses) {
    for (int type : {0, 1, 2, 3}) EXPECT_EQ(HeroHitBlocked(type, 0.0f, 0.5f), type == 2) << type;
    // With both numbers equal the hit goes through, so the block needs a strict difference.
    EXPECT_FALSE(HeroHitBlocked(2, 0.5f, 0.5f));
    EXPECT_TRUE(HeroHitProtected(true, EntityType::Enemy, true));
    // Passing protection takes both a boss and the always-hit flag; the lines around this one drop
    // one of the two at a time.
    EXPECT_FALSE(HeroHitProtected(true, EntityType::Boss, true));
    EXPECT_TRUE(HeroHitProtected(true, EntityType::Boss, false));
    EXPECT_FALSE(HeroHitProtected(false, EntityType::Enemy, false));
}

} // namespace
} // namespace Kestrune
