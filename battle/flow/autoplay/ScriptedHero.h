#pragma once

#include "platform/engine/math/Vector3.h"

namespace Kestrune {

// The scripted player of headless runs in a battle: it steers the hero through the joystick input, towards
// the nearest gem and away from the enemies around it, and rolls once when the first fight waits for a roll.
class ScriptedHero {
public:
    // One frame of steering; `elapse` is the frame's game time.
    void Drive(float elapse);
    void Reset();

    // The direction of the next step on the ground (unit length or zero).
    static Engine::Vector3 SteerDirection(Engine::Vector3 hero, Engine::Vector3 wander);

private:
    float clock_ = 0.0f;
    bool moving_ = false;
    bool rolled_ = false;
};

} // namespace Kestrune
