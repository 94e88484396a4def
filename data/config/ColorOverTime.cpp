#include "data/config/ColorOverTime.h"

namespace Kestrune {

Engine::Color ColorGradient::Evaluate(float time) const {
    if (keys.empty()) return Engine::Color::white();
    if (time <= keys.front().time) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& next = keys[i];
        if (time <= next.time) {
            const Key& prev = keys[i - 1];
            const float span = next.time - prev.time;
            return Engine::Color::Lerp(prev.color, next.color, span > 0.0f ? (time - prev.time) / span : 1.0f);
        }
    }
    return keys.back().color;
}

Engine::Color ColorOverTime::Evaluate(float time, float lerp) const {
    switch (mode) {
    case Mode::Color: return colorMax;
    case Mode::TwoColors: return Engine::Color::Lerp(colorMin, colorMax, lerp);
    case Mode::Gradient: return gradientMax.Evaluate(time);
    case Mode::TwoGradients: return Engine::Color::Lerp(gradientMin.Evaluate(time), gradientMax.Evaluate(time), lerp);
    }
    return colorMax;
}

} // namespace Kestrune
