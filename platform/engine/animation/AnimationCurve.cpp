/*
 * Keeps keys sorted by time as they are added and evaluates between the two neighbours of a time
 * with a smoothstep. The constructor and FromJson both build through AddKey, so their input may
 * come in any order.
 */
#include "platform/engine/animation/AnimationCurve.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace Engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
    for (const Keyframe& k : keys) AddKey(k.time, k.value);
}

void AnimationCurve::AddKey(float time, float value) {
    // Inserts after keys of equal time, so duplicates stay in the order they were added.
    auto at = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    keys_.insert(at, Keyframe{time, value});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    float u = (time - a.time) / span;
    // For keys (0, 0) and (2, 10) at time 0.5, u = 0.25 and the weight is 0.1875 - 0.03125 =
    // 0.15625, giving 1.5625.
    return a.value + (b.value - a.value) * (3.0f * u * u - 2.0f * u * u * u);
}

bool AnimationCurve::FromJson(const nlohmann::json& node, AnimationCurve& out) {
    if (!node.is_array()) return false;
    // Built aside, so that a malformed key leaves `out` as it was.
    AnimationCurve curve;
    for (const auto& key : node) {
        if (key.is_array() && key.size() == 2 && key[0].is_number() && key[1].is_number())
            curve.AddKey(key[0].get<float>(), key[1].get<float>());
        else if (key.is_object() && key.contains("time") && key.contains("value"))
            curve.AddKey(key["time"].get<float>(), key["value"].get<float>());
        else
            return false;
    }
    out = std::move(curve);
    return true;
}

} // namespace Engine
