#pragma once

#include <functional>
#include <vector>

#include "platform/engine/math/Vector3.h"

namespace Framework {
class EntityLogic;
}

namespace Kestrune {

class EnemyEntity;
class RandomGroupTypeAndResult;

// A kill-type buff of the hero that drops more of an item type ("more coin"): for kills by the gun group
// `gunGroupType`, a `present` percent chance per kill.
struct KillDropBuff {
    int gunGroupType = 0;
    int present = 0;
    int itemGroup = 0;
};

// What the drops ask of the fight; each hook may be none.
struct EnemyDropHooks {
    // The hero's kill-type buffs of show type MoreCoin.
    std::function<std::vector<KillDropBuff>()> killDropBuffs;
    // The stage's recorded state of a drop group (none unless the stage records them).
    std::function<RandomGroupTypeAndResult*(int groupId)> dropGroupState;
    // The wave's shared drop for a kill by the hero.
    std::function<void(EnemyEntity&)> sharedDrop;
};

// The loot of slain enemies and destroyed scene items: the drop chance of the wave row or refresh entry,
// raised by a hero property, then their random groups fired at them.
namespace EnemyDrops {

inline EnemyDropHooks hooks;

// `countTimes` (2 for a double drop) applies to this enemy's own groups: the first of them that drops pickups
// drops them that often.
void FireEnemyDropGroup(EnemyEntity& enemy, int countTimes, Framework::EntityLogic* attacker);
// The drop of a destroyed scene item at its position: chance `dropRatio` in 1/10000.
void FireSceneDropGroup(const Engine::Vector3& position, int dropRatio, int dropGroupId);

} // namespace EnemyDrops

} // namespace Kestrune
