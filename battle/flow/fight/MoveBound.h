#pragma once

#include <array>
#include <optional>
#include <vector>

#include "battle/flow/camera/CameraFollowTarget.h"
#include "platform/engine/math/Vector3.h"

namespace Kestrune {

// The geometry of the moving arena: a box (half width and depth) or a circle (radius) around a centre on the
// ground, growing or shrinking towards its limits.
struct MoveBound {
    bool exists = false;
    bool circle = false;
    bool monsterCross = false;
    Engine::Vector3 center;
    float rangeX = 0.0f, rangeZ = 0.0f;
    float speed = 0.0f;
    std::vector<float> maxSize, minSize;
    // No value until shown; true while scaling; false at the limit.
    std::optional<bool> scaling;

    void Create(bool isCircle, Engine::Vector3 centre, float defaultX, float defaultZ);
    std::array<Engine::Vector3, 4> Corners() const;
    bool IsInside(Engine::Vector3 pos) const;
    // The position held inside the arena (unchanged inside it).
    Engine::Vector3 Clamp(Engine::Vector3 pos) const;
    // Grows or shrinks by dt towards the limits.
    void Scale(float dt);
    // Where a mover from start to end stops at the arena's edge; end when it may go there.
    Engine::Vector3 StopPoint(Engine::Vector3 start, Engine::Vector3 end) const;
};

// The camera's band on one axis of the arena for a hero `offset` from its centre, with `viewHalf` of view on
// each side: Center (no offset) while the view stays inside the arena, Min or Max with the offset that holds
// the view's edge on the arena's side (the view is held on the centre when the arena is narrower than the
// view), Outer beyond the arena.
struct FollowBand {
    CameraFollowArea area = CameraFollowArea::Center;
    float offset = 0.0f;
};
FollowBand FollowBandOf(float offset, float range, float viewHalf);

} // namespace Kestrune
