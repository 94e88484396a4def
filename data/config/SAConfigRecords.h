/*
 * Defines the tuning records as plain data with virtual hooks. Each record class passes itself to
 * ScriptableConfigOf, so the base's TypeName() can return that class's kTypeName. The initial
 * values given here stand when an asset file leaves a member out. On registration the owning asset
 * calls Init() first and then hands the record to the store; two records use that call to work out
 * a total Duration from their timed parts.
 */
#pragma once

#include <algorithm>

#include "data/config/ColorOverTime.h"
#include "data/config/ScriptableConfig.h"

namespace Kestrune {

struct HittedData_Color : TimeData {
    ColorOverTime Color;
};
struct HittedData_Scale : CurveData {};
// Not a CurveData: two curves share one Duration, so each has to be passed by pointer to
// TimeData::CurveEvaluateWithContainerProgress.
struct HittedData_Move : TimeData {
    Engine::AnimationCurve X;
    Engine::AnimationCurve Z;
};
struct HittedData_Rot : CurveData {};
struct DieData_Disslove : TimeData {
    ColorOverTime Color;
};

// How a struck role flashes, shrinks, moves, turns and is knocked back.
class SAConfig_Hitted final : public ScriptableConfigOf<SAConfig_Hitted> {
public:
    // Goes into log messages; the store's lookup goes by typeid and Id, not by this text.
    static constexpr std::string_view kTypeName = "SAConfig_Hitted";
    // Duration is the longest of the four tracks.
    void Init() override {
        // Tracks of 0.3, 0.5, 0.2 and 0.4 seconds give 0.5. A track left out of the file still
        // counts with its default of 1 second, so the result is then at least 1.
        Duration = std::max({ColorData.Duration, ScaleData.Duration, MoveData.Duration, RotData.Duration});
    }

    // Derived: Init() overwrites whatever the asset file gave.
    float Duration = 0.0f;
    HittedData_Color ColorData;
    HittedData_Scale ScaleData;
    HittedData_Move MoveData;
    HittedData_Rot RotData;
    Engine::AnimationCurve curve;
    Engine::AnimationCurve curveAni;
    float beatBackDeadTime = 0.2f;
    float ParticleStartSpeed = -1.0f;
    float hitSecend = 0.1f;
    float hitTotal = 0.2f;
    float beatTime = 1.2f;
    float beatLength = 4.0f;
    float beatheigh = 5.0f;
};

// The dissolve of a dying role.
class SAConfig_Die final : public ScriptableConfigOf<SAConfig_Die> {
public:
    static constexpr std::string_view kTypeName = "SAConfig_Die";
    void Init() override { Duration = DissloveData.Duration; }

    // Derived from DissloveData by Init(), so an authored value here does not last.
    float Duration = 0.0f;
    DieData_Disslove DissloveData;
};

// Enemies fleeing at a stage's end.
class SAConfig_Escape final : public ScriptableConfigOf<SAConfig_Escape> {
public:
    static constexpr std::string_view kTypeName = "SAConfig_Escape";

    float escapeSpeed = 10.0f;
    CurveData AlphaData;
};

// The hero's roll.
class SAConfig_RollMove final : public ScriptableConfigOf<SAConfig_RollMove> {
public:
    static constexpr std::string_view kTypeName = "SAConfig_RollMove";

    float rollCDTime = 3.0f;
    int rollCacheCount = 3;
    float rollAnimSpeed = 2.0f;
    float rollMaxSpeed = 30.0f;
    float rollMinSpeed = 5.0f;
    float rollLength = 3.0f;
    Engine::AnimationCurve rollCurve;
};

// The easing of a sprinting bullet along its curve.
class SAConfig_BulletMove final : public ScriptableConfigOf<SAConfig_BulletMove> {
public:
    static constexpr std::string_view kTypeName = "SAConfig_BulletMove";

    Engine::AnimationCurve curve;
};

class SAConfig_PickFly final : public ScriptableConfigOf<SAConfig_PickFly> {
public:
    static constexpr std::string_view kTypeName = "SAConfig_PickFly";

    float backDuration = 0.5f;
    Engine::AnimationCurve backCurve;
    float duration = 3.0f;
    Engine::AnimationCurve curve;
};

class SAConfig_BeatBack final : public ScriptableConfigOf<SAConfig_BeatBack> {
public:
    static constexpr std::string_view kTypeName = "SAConfig_BeatBack";

    Engine::AnimationCurve curve;
    Engine::AnimationCurve curveAni;
};

} // namespace Kestrune
