#pragma once

#include <functional>
#include <vector>

#include "platform/engine/math/Vector3.h"

namespace Kestrune {

class EnemyEntity;

// What enemy skill steps ask of the fight; each hook may be empty (the defaults below apply).
struct EnemySkillServices {
    // Where a path from `from` to `to` leaves the arena bound; none: `to`.
    inline static std::function<Engine::Vector3(Engine::Vector3 from, Engine::Vector3 to)> notHeroMoveToPos;
    // The arena's start point; none: the origin.
    inline static std::function<Engine::Vector3()> moveBoundStartPos;
    // The block map's current cell corner; none: the origin.
    inline static std::function<Engine::Vector3()> currentGridPos;
    // The positions of a scene shape; none (or an unknown shape): no positions.
    inline static std::function<std::vector<Engine::Vector3>(int shapeId)> sceneShape;
    // The fight's health bonus of enemies and its stage id; none: 0.
    inline static std::function<float()> hpUpTotalRatio;
    inline static std::function<int()> stageId;
    // A summoned boss joins the fight's boss list.
    inline static std::function<void(EnemyEntity& boss)> insertBoss;

    static Engine::Vector3 MoveTo(Engine::Vector3 from, Engine::Vector3 to) {
        return notHeroMoveToPos ? notHeroMoveToPos(from, to) : to;
    }
};

} // namespace Kestrune
