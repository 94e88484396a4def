#pragma once

#include <string>

#include "platform/engine/math/Vector2.h"

namespace Kestrune::HudGauges {

// The hero bar: health and shield fills over one scale, and the tick spacing (one tick per 15 health on a
// 145-unit bar). A scale of 0 gives empty fills and no ticks.
struct HeroBar {
    float scale = 0.0f;
    float healthFill = 0.0f;
    float shieldFill = 0.0f;
    float tickSpacing = 0.0f;
};
HeroBar HeroHpBar(float current, float max, float shield);

// A ratio for a fill; a 0 denominator gives `whenEmpty`.
float Ratio(float part, float whole, float whenEmpty = 0.0f);

// "{shown}/{target}" of a kill-count stage (shown never above the target) and its fill; a target of 0 is met.
struct KillCounter {
    std::string text;
    float fill = 0.0f;
};
KillCounter StageKills(int killed, int target);

// "m:ss" of the seconds left, rounded up.
std::string StageTime(float secondsLeft);
// "STAGE: pos/count" with its colour tag.
std::string StageText(int position, int count);

// The combined boss bar: fill and "{0}%" (rounded up) text; "0" with no health left.
struct BossBar {
    float fill = 0.0f;
    std::string text;
};
BossBar BossHpBar(float current, float max);

// The roll gauge: continuous charge fill and whole-charge fill.
struct RollGauge {
    float charge = 0.0f;
    float whole = 0.0f;
};
RollGauge RollCharge(float stored, float rollCdTime, int charges, float cooldownPercent);

// A swipe to roll: accepted as a fast flick (under 0.25 s, over a 5.5th of the width) or a quick stroke
// (under 0.5 s, at least one width per second).
bool SwipeRolls(float seconds, float pixels, float cameraWidth);
// The unit direction from start to end, (0, 0) for no movement.
Engine::Vector2 SwipeDirection(Engine::Vector2 start, Engine::Vector2 end);
// Degrees about the screen's z of the stick's direction images.
float StickHeading(Engine::Vector2 stick);

} // namespace Kestrune::HudGauges
