/*
 * Names the numbered fire modes and gives the aiming and salvo code readers that accept missing
 * fields, entities or transforms and return a neutral value instead.
 */
#pragma once

#include <string>
#include <vector>

#include "app/utility/AimTools.h"
#include "battle/entities/BaseEntity.h"
#include "platform/engine/scene/Transform.h"

// What the fire-bullet result's aiming and its salvos share: the fire modes and small readers.
namespace Kestrune::FireModes {

// The number comes straight from the second field of the fire parameters, so inserting or
// reordering entries changes what existing rows mean. CanFireBullet uses the first and last
// entries as its valid range, so a new mode at the end must move that bound.
enum FireMode {
    FireToWorldAverage = 1, FireToWorldWithAngles, FireToMoveAverage, FireToMoveWithAngles, FireToNearest,
    FireToNearestSingle, FireToSitu, FireToRandAngle, FireToRandEnemy, FireToSituRandPos, FireToWithTriggerFire,
    FireToRandInRegion, FireGroupToNearest, FireGroupToMoveAngle, FireGroupToWorld, FireToRotateWithAngles,
    FireLineHeroWithAngles, FireGroupToRandAngle, FireToRandInEntityRegion, FireSectorToNearest
};

// The result refers into the given list, or to a static empty string when the index is past its
// end.
inline const std::string& FieldAt(const std::vector<std::string>& fields, size_t i) {
    static const std::string empty;
    return i < fields.size() ? fields[i] : empty;
}

inline Engine::Vector3 PositionOf(const BaseEntity* entity) {
    return entity && entity->CachedTransform() ? entity->CachedTransform()->position() : Engine::Vector3{};
}

// The angle of the entity's forward axis on the ground; 180 (the zero vector's) when it has none.
inline float FacingAngle(const BaseEntity* owner) {
    Engine::Vector3 forward{};
    if (owner && owner->CachedTransform()) forward = owner->CachedTransform()->forward();
    forward = forward.magnitude() <= 1e-5f ? Engine::Vector3{} : forward.normalized();
    return AimTools::GetAngleByVec3(forward);
}

// Zero stands for no entity, and FireTarget reads it as no target.
inline int EntityIdOf(const BaseEntity* entity) {
    return entity && entity->EntityData() ? entity->EntityData()->EntityId() : 0;
}

inline bool IsNearestMode(int mode) {
    return mode == FireToNearest || mode == FireToNearestSingle || mode == FireGroupToNearest ||
           mode == FireSectorToNearest;
}

inline bool IsRandomEnemyMode(int mode) { return mode == FireToRandEnemy || mode == FireToSituRandPos; }

} // namespace Kestrune::FireModes
