/*
 * Evaluates a gradient by blending the two keys around a time.
 */
#include "data/config/ColorOverTime.h"

namespace Kestrune {

Engine::Color ColorGradient::Evaluate(float time) const {
    if (keys.empty()) return Engine::Color::white();
    if (time <= keys.front().time) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& next = keys[i];
        // With sorted keys the first one not before `time` closes the pair: keys at 0 and 0.5
        // blend by 0.4 at time 0.2.
        if (time <= next.time) {
            const Key& prev = keys[i - 1];
            const float span = next.time - prev.time;
            return Engine::Color::Lerp(prev.color, next.color, span > 0.0f ? (time - prev.time) / span : 1.0f);
        }
    }
    return keys.back().color;
}

} // namespace Kestrune
