#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
};

// Keyframed curve with flat tangents: between two keys the value follows a + (b - a)(3u^2 - 2u^3);
// before the first key it holds the first value, after the last key the last value.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);

    float Evaluate(float time) const;
    void AddKey(float time, float value);
    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    // The time of the last key (0 without keys).
    float length() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    // [[t, v], ...] or [{"time": t, "value": v}, ...]; false on another shape.
    static bool FromJson(const nlohmann::json& node, AnimationCurve& out);

private:
    std::vector<Keyframe> keys_; // sorted by time
};

} // namespace Engine
