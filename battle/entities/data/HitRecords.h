/*
 * Holds plain value records for hit and bullet effects: colour, knock-back, pull, fly-out,
 * refraction, slow-down and swallow. Only ColorData is a pooled record here; the others are simple
 * values without a Clear of their own.
 */
#pragma once

#include "battle/entities/data/Data.h"
#include "data/config/ColorOverTime.h"
#include "data/config/ScriptableConfig.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"

namespace Kestrune {

// A pooled colour record.
class ColorData : public DataOf<ColorData> {
public:
    // Same white as a fresh record, so a reused one carries no old tint.
    void Clear() override { color = Engine::Color::white(); }
    Engine::Color color = Engine::Color::white();
};

// A timed colour gradient.
struct ColorCurveTimeDataData : TimeData {
    ColorOverTime Color;
};

// A bullet's knock-back.
struct RepelbackData {
    RepelbackData() = default;
    // The direction is not an argument and stays zero until it is set.
    RepelbackData(float time, float speed) : repelMoveTime(time), repelMoveSpeed(speed) {}
    float repelMoveTime = 0.0f;
    float repelMoveSpeed = 0.0f;
    Engine::Vector3 repelMoveDir = Engine::Vector3::zero();
};

// A bullet pulling enemies in.
struct SuckInData {
    int bulletId = 0;
    float suckInRange = 0.0f;
    float suckInPower = 0.0f;
};

// No default constructor: all three values must be given.
struct FlyOutData {
    FlyOutData(float angle, float speed, float time) : addAngle(angle), flySpeed(speed), flyTime(time) {}
    float addAngle = 0.0f;
    float flySpeed = 0.0f;
    float flyTime = 0.0f;
};

struct RefractionData {
    RefractionData(int type, int num) : refractType(type), refractNum(num) {}
    // A type of 0 or below means no refraction, whatever refractNum holds.
    bool IsEffect() const { return refractType > 0; }
    int refractType = 0;
    int refractNum = 0;
};

struct SlowDownData {
    // Despite its name, slowDownRadio holds the ratio argument.
    SlowDownData(float time, float ratio) : slowDownTime(time), slowDownRadio(ratio) {}
    float slowDownTime = 0.0f;
    float slowDownRadio = 0.0f;
};

struct SwallowData {
    SwallowData(float ratio, float speed) : swallowRadio(ratio), swallowSpeed(speed) {}
    float swallowRadio = 0.0f;
    float swallowSpeed = 0.0f;
};

} // namespace Kestrune
