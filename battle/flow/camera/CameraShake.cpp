/*
 * Start sets the targets and the time left; Step counts it down and moves the noise gains.
 */
#include "battle/flow/camera/CameraShake.h"

#include <algorithm>

namespace Kestrune {

void CameraShake::Start(float duration, float amplitude, float frequency) {
    targetAmplitude = amplitude;
    targetFrequency = frequency;
    left = duration;
}

void CameraShake::Step(float dt, float& amplitudeGain, float& frequencyGain) {
    if (left > 0.0f) {
        left -= dt;
        if (left <= 0.0f) Reset();
    }
    amplitudeGain = targetAmplitude;
    // The clamp stops a long frame overshooting: 5 x 0.3 s gives 1.5, cut to 1.
    frequencyGain += (targetFrequency - frequencyGain) * std::clamp(lerpSpeed * dt, 0.0f, 1.0f);
}

} // namespace Kestrune
