#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/engine/animation/AnimationCurve.h"

namespace Kestrune {

// Base of every tuning record. `Id` keys the record within its record type; records of different types may
// share an id. Read-only once registered.
class ScriptableConfig {
public:
    virtual ~ScriptableConfig() = default;
    // Called once while the record is registered; derives values from the authored ones.
    virtual void Init() {}
    // The record type's class name ("SAConfig_Hitted").
    virtual std::string_view TypeName() const = 0;

    std::string desc; // a designer's note
    int Id = 0;
};

// A timed part of a record: `Duration` in seconds. A negative duration never progresses, 0 is done at once.
struct TimeData {
    float Duration = 1.0f;

    // runTime / Duration limited to 0..1. Inline: every hit enemy's colour asks each frame.
    float Progress(float runTime) const {
        if (Duration < 0.0f) return 0.0f;
        if (Duration == 0.0f) return 1.0f;
        return std::clamp(runTime / Duration, 0.0f, 1.0f);
    }
    // The container's duration decides the never (< 0) and at-once (0) cases; otherwise Progress(containerRunTime).
    float ProgressWithContainer(float containerDuration, float containerRunTime) const;
    // `curve` at the container progress over this record's duration; the progress itself without a curve.
    float CurveEvaluateWithContainerProgress(const Engine::AnimationCurve* curve, float containerDuration,
                                             float containerRunTime) const;
};

// A timed part with a curve over a normalized time 0 to 1.
struct CurveData : TimeData {
    Engine::AnimationCurve curve;

    float CurveEvaluateWithContainerProgress(float containerDuration, float containerRunTime) const {
        return TimeData::CurveEvaluateWithContainerProgress(curve.empty() ? nullptr : &curve, containerDuration,
                                                            containerRunTime);
    }
};

// Gives a record class its type name: `class X : public ScriptableConfigOf<X>` with `kTypeName`.
template <typename Derived>
class ScriptableConfigOf : public ScriptableConfig {
public:
    std::string_view TypeName() const override { return Derived::kTypeName; }
};

} // namespace Kestrune
