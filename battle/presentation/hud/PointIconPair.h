#pragma once

#include "platform/engine/math/Vector2.h"

namespace Kestrune {

// Where the pointer of an off-screen target sits: the target's point in the camera's texture (W x H) pinned
// inside margins of the texture edges, both scaled to the screen. On screen (strictly inside the texture) the
// pointer is hidden.
struct PointIconPair {
    struct Placement {
        bool offScreen = false;
        Engine::Vector2 pinned;
        Engine::Vector2 target;
    };
    static Placement SetAlive(Engine::Vector2 texturePoint, Engine::Vector2 textureSize, Engine::Vector2 screenSize,
                              float left, float right, float up, float down);
    // The pointer's arrow: the unit direction from the parent's centre, (0, 0) at the centre.
    static Engine::Vector2 ArrowDirection(Engine::Vector2 offsetFromCentre);
};

} // namespace Kestrune
