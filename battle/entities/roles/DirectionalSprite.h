#pragma once

#include "platform/engine/math/Vector3.h"

namespace Kestrune {

// The directional sprite manager of a sprite-drawn role, as the role logic turns it. A role whose object has
// none turns its own forward instead.
class IDirectionalSprite {
public:
    virtual ~IDirectionalSprite() = default;
    // Shows the frames that look along the ground direction.
    virtual void LookAlong(Engine::Vector3 direction) = 0;
};

} // namespace Kestrune
