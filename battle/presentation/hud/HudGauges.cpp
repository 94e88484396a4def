/*
 * Computes the fills, texts and angles the HUD displays from plain numbers. The functions keep no
 * state, so they can be called in any order. Ratio absorbs zero denominators for the functions
 * that use it.
 */
#include "battle/presentation/hud/HudGauges.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace Kestrune::HudGauges {

float Ratio(float part, float whole, float whenEmpty) { return whole == 0.0f ? whenEmpty : part / whole; }

HeroBar HeroHpBar(float current, float max, float shield) {
    HeroBar bar;
    bar.scale = max;
    // A shield that covers the missing health widens the scale: 80 of 100 with shield 30 gives
    // 130, so fills of about 0.62 and 0.85; with shield 10 the scale stays 100.
    if (shield != 0.0f && shield >= max - current) bar.scale = max + shield;
    bar.healthFill = Ratio(current, bar.scale);
    bar.shieldFill = Ratio(current + shield, bar.scale);
    bar.tickSpacing = bar.scale > 0.0f ? 145.0f / (bar.scale / 15.0f) : 0.0f;
    return bar;
}

KillCounter StageKills(int killed, int target) {
    const int shown = std::min(target, killed);
    return {fmt::format("{0}/{1}", shown, target),
            Ratio(static_cast<float>(shown), static_cast<float>(target), 1.0f)};
}

std::string StageTime(float secondsLeft) {
    const int s = static_cast<int>(std::ceil(std::max(0.0f, secondsLeft)));
    return s % 60 > 9 ? fmt::format("{0}:{1}", s / 60, s % 60) : fmt::format("{0}:0{1}", s / 60, s % 60);
}

std::string StageText(int position, int count) {
    return fmt::format("<color=\"white\">STAGE: </color>{0}/{1}", position, count);
}

BossBar BossHpBar(float current, float max) {
    if (current <= 0.0f) return {0.0f, "0"};
    const float fill = std::clamp(current / max, 0.0f, 1.0f);
    // The small offset keeps float noise just above a whole percent from rounding up to the next
    // one.
    return {fill, fmt::format("{0}%", static_cast<int>(std::ceil(fill * 100.0f - 1e-4f)))};
}

RollGauge RollCharge(float stored, float rollCdTime, int charges, float cooldownPercent) {
    // With rollCdTime 2, 50 percent and 2 charges a unit is 3; 4.5 stored then gives 0.75 charge
    // and 0.5 whole.
    const float unit = rollCdTime * (1.0f + 0.01f * cooldownPercent);
    if (unit <= 0.0f || charges <= 0) return {};
    return {stored / (unit * static_cast<float>(charges)),
            std::floor(stored / unit) * (1.0f / static_cast<float>(charges))};
}

bool SwipeRolls(float seconds, float pixels, float cameraWidth) {
    const bool flick = seconds < 0.25f && pixels > cameraWidth / 5.5f;
    const bool stroke = seconds < 0.5f && seconds > 0.0f && pixels > seconds * cameraWidth;
    return flick || stroke;
}

Engine::Vector2 SwipeDirection(Engine::Vector2 start, Engine::Vector2 end) {
    const Engine::Vector2 d{end.x - start.x, end.y - start.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    return length > 0.00001f ? Engine::Vector2{d.x / length, d.y / length} : Engine::Vector2::zero();
}

float StickHeading(Engine::Vector2 stick) {
    // Negating x and adding 90 below gives left 90, up 180, right 270 and down 0.
    float heading = std::atan2(stick.y, -stick.x) * 57.29578f;
    if (heading < 0.0f) heading += 360.0f;
    return std::fmod(heading + 90.0f, 360.0f);
}

} // namespace Kestrune::HudGauges
