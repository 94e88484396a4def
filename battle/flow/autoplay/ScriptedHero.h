#pragma once

#include <optional>
#include <vector>

#include "platform/engine/math/Vector3.h"

namespace Kestrune {

// The scripted player of headless runs in a battle: it steers the hero through the joystick input, towards
// the nearest gem and away from the enemies around it, and rolls once when the first fight waits for a roll.
class ScriptedHero {
public:
    struct Threat {
        Engine::Vector3 position;
        bool boss = false;
    };

    // One frame of steering; `elapse` is the frame's game time.
    void Drive(float elapse);
    void Reset();
    // After the frame's steps (the gems at rest): the gem to head for.
    void LookAround();

    // The direction of the next step on the ground (unit length or zero): a slow wander, pulled towards the
    // nearest gem, pushed from near enemies and kept within reach of a boss.
    static Engine::Vector3 SteerDirection(Engine::Vector3 hero, Engine::Vector3 wander,
                                          const std::vector<Threat>& threats, std::optional<Engine::Vector3> gem);

private:
    float clock_ = 0.0f;
    bool moving_ = false;
    bool rolled_ = false;
    std::optional<Engine::Vector3> gem_;
};

} // namespace Kestrune
