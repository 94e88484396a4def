/*
 * Turns a time fraction into an eased fraction with functions that keep no state. EaseValue clamps
 * the time, replaces Unset with the default ease and picks a formula, leaving the bounce, elastic
 * and flash shapes to helpers. In-out eases play an in half and an out half, each at half height.
 * Back and elastic results can leave the range 0 to 1, so callers must accept such fractions.
 */
#include "platform/engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/math/Mathf.h"

namespace Engine::Tweening {

namespace {

constexpr float kPi = Mathf::PI;

// Four parabolas of the same steepness, each shifted to its own low point and lifted. Since n
// equals d squared, neighbours meet at 1: at t = 1/d the first gives n/(d*d) = 1. The later low
// points are 0.75, 0.9375 and 0.984375.
float OutBounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Elastic(float t, float amplitude, float period, bool in) {
    // Returns exact end values, which the decaying sine would only reach within rounding.
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    float p = period > 0 ? period : 0.3f;
    // asin needs an argument of at most 1, so smaller amplitudes are raised to 1.
    float a = std::max(amplitude, 1.0f);
    // This phase shift makes the curve meet its end: in the out form at t = 0 the sine is -1/a, so
    // a * (-1/a) + 1 = 0.
    float s = p / (2 * kPi) * std::asin(1 / a);
    if (in) {
        t -= 1;
        return -(a * std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / p));
    }
    return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / p) + 1;
}

// Flash eases: `count` ramps from the start to the end value, the end value reached at t = 1. In-flash
// ramps grow towards the end, out-flash ramps start near full and settle.
float FlashRamps(float t, float count, int shape) {
    // A fractional count is rounded up, so 1.70158 gives two ramps, and zero or less gives one.
    int n = std::max(1, static_cast<int>(std::ceil(count)));
    // Without this, t = 1 would begin another ramp at 0 and lose the end value.
    if (t >= 1) return 1;
    float s = t * static_cast<float>(n);
    int k = static_cast<int>(s);
    float ramp = s - static_cast<float>(k);
    float step = static_cast<float>(k + 1) / static_cast<float>(n);
    // With count 4 and t = 0.625, k is 2 and ramp is 0.5. Shape 1 gives 0.5 * 3/4 = 0.375, shape 2
    // gives 1 - 0.5 * 0.5 = 0.75, and shape 0 gives 0.5.
    if (shape == 1) return ramp * step;
    if (shape == 2) return 1 - (1 - ramp) * (1 - static_cast<float>(k) / static_cast<float>(n));
    return ramp;
}

} // namespace

float EaseValue(Ease ease, float t, float overshoot, float period) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease == Ease::Unset ? kDefaultEase : ease) {
    case Ease::Unset:
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1 - std::pow(1 - t, 4.0f);
    case Ease::InOutQuart: return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: return 1 - std::pow(1 - t, 5.0f);
    case Ease::InOutQuint: return t < 0.5f ? 16 * std::pow(t, 5.0f) : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
    // The power alone would give about 0.001 at t = 0, so the end is returned exactly; the clamp
    // above makes the equality test cover negative times too.
    case Ease::InExpo: return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
        if (t == 0 || t == 1) return t;
        return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
    case Ease::InElastic: return Elastic(t, overshoot, period, true);
    case Ease::OutElastic: return Elastic(t, overshoot, period, false);
    case Ease::InOutElastic:
        return t < 0.5f ? Elastic(2 * t, overshoot, period, true) / 2 : 0.5f + Elastic(2 * t - 1, overshoot, period, false) / 2;
    // Dips below zero first: at t = 0.5 with overshoot 1.70158 the result is about -0.088.
    case Ease::InBack: return t * t * ((overshoot + 1) * t - overshoot);
    case Ease::OutBack: {
        float u = t - 1;
        return u * u * ((overshoot + 1) * u + overshoot) + 1;
    }
    case Ease::InOutBack: {
        float s = overshoot * 1.525f;
        return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((s + 1) * 2 * t - s)) / 2
                        : (std::pow(2 * t - 2, 2.0f) * ((s + 1) * (t * 2 - 2) + s) + 2) / 2;
    }
    // The in form is the out form reversed in time and value, so both bounce eases share one
    // curve.
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::Flash: return FlashRamps(t, overshoot, 0);
    case Ease::InFlash: return FlashRamps(t, overshoot, 1);
    case Ease::OutFlash: return FlashRamps(t, overshoot, 2);
    case Ease::InOutFlash: return t < 0.5f ? FlashRamps(2 * t, overshoot, 1) / 2 : 0.5f + FlashRamps(2 * t - 1, overshoot, 2) / 2;
    }
    return t;
}

} // namespace Engine::Tweening
