/*
 * Checks the direction the scripted hero steers in, case by case, from the threats around it and
 * an optional gem.
 */
#include <gtest/gtest.h>

#include "battle/flow/autoplay/ScriptedHero.h"

namespace Kestrune {
namespace {

using Threat = ScriptedHero::Threat;

TEST(ScriptedHeroTest, TheHeroWalksToAGemAndFromTheEnemiesNearIt) {
    const Engine::Vector3 hero{0, 0, 0};
    const Engine::Vector3 none{0, 0, 0};
    struct Case {
        const char* what;
        std::vector<Threat> threats;
        std::optional<Engine::Vector3> gem;
        Engine::Vector3 heading;
    };
    // Headings have length 1, or 0 when there is no goal: the gem at (6, 0, 8) is 10 away and
    // gives (0.6, 0, 0.8). The flag in a threat marks a boss, which attracts the hero from 20 away
    // and repels it from 2, while an ordinary enemy 8 away does not turn the hero from its gem.
    const std::vector<Case> cases{
        {"a gem alone", {}, Engine::Vector3{6, 0, 8}, {0.6f, 0, 0.8f}},
        {"an enemy close by outweighs the gem behind it", {{{0, 0, 1}}}, Engine::Vector3{0, 0, 10}, {0, 0, -1}},
        {"a far enemy leaves the way to the gem", {{{0, 0, 8}}}, Engine::Vector3{0, 0, 10}, {0, 0, 1}},
        {"a far boss is closed in on", {{{-20, 0, 0}, true}}, std::nullopt, {-1, 0, 0}},
        {"a near boss is backed off from", {{{0, 0, 2}, true}}, std::nullopt, {0, 0, -1}},
        {"nothing to go for", {}, std::nullopt, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Engine::Vector3 dir = ScriptedHero::SteerDirection(hero, none, c.threats, c.gem);
        EXPECT_NEAR(dir.x, c.heading.x, 1e-4f) << c.what;
        EXPECT_NEAR(dir.y, 0.0f, 1e-6f) << c.what;
        EXPECT_NEAR(dir.z, c.heading.z, 1e-4f) << c.what;
    }
}

} // namespace
} // namespace Kestrune
