#pragma once

#include "platform/engine/math/Vector3.h"

namespace Kestrune {

// The directional sprite manager of a sprite-drawn role (or the sprite animator of a pickup), as the entity
// logic drives it. A role whose object has none turns its own forward instead.
class IDirectionalSprite {
public:
    virtual ~IDirectionalSprite() = default;
    // Shows the frames that look along the ground direction.
    virtual void LookAlong(Engine::Vector3 direction) = 0;
    // Switches to the animation of a state; negative, current or unknown states change nothing.
    virtual void ChangeAnimation(int) {}
};

} // namespace Kestrune
