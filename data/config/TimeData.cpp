/*
 * Works out the progress of a timed part that runs inside a longer container, where the
 * container's duration can override the part's own.
 */
#include <algorithm>

#include "data/config/ScriptableConfig.h"

namespace Kestrune {

float TimeData::ProgressWithContainer(float containerDuration, float containerRunTime) const {
    if (containerDuration < 0.0f) return 0.0f;
    if (containerDuration == 0.0f) return 1.0f;
    return Progress(containerRunTime);
}

float TimeData::CurveEvaluateWithContainerProgress(const Engine::AnimationCurve* curve, float containerDuration,
                                                   float containerRunTime) const {
    float t;
    // Negative durations are tested before zero, so "never" beats "at once". The zero test also
    // guards the division: with Duration 2, a run time of 0.5 gives 0.25.
    if (containerDuration < 0.0f || Duration < 0.0f) t = 0.0f;
    else if (containerDuration == 0.0f || Duration == 0.0f) t = 1.0f;
    else t = std::clamp(containerRunTime / Duration, 0.0f, 1.0f);
    return curve ? curve->Evaluate(t) : t;
}

} // namespace Kestrune
