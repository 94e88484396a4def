#pragma once

#include "data/random/TypeItems.h"
#include "platform/engine/math/Vector3.h"

namespace Kestrune {

class BaseRoleEntity;
class DataUtils;
class ItemGrantServices;
class RandomGroupItemArgs;
class RandomGroupTypeAndResult;
class RandomGroupUtility;

// Fires random groups where they happen: a group is evaluated and what it gives is applied at a role (the hero
// when none is given): pickups dropped around the position, bag items granted with their automatic use, skills
// added to the role, and a boss's weapon drops. With no role and no hero nothing happens.
class RandomGroupFiring {
public:
    RandomGroupFiring(RandomGroupUtility& groups, DataUtils& items, ItemGrantServices& grants)
        : groups_(groups), items_(items), grants_(grants) {}

    // At the role's position. `dropCountTimes`: how many times this firing drops its pickups (an enemy's
    // double drop); it belongs to this firing alone.
    TypeItems FireCommonGroup(int randomGroupId, const BaseRoleEntity* role, float fixedNumberRatio,
                              float randomNumberRatio, const RandomGroupItemArgs* args = nullptr,
                              RandomGroupTypeAndResult* state = nullptr, int dropCountTimes = 1);
    TypeItems FireCommonGroup(int randomGroupId, const BaseRoleEntity* role, const Engine::Vector3& pos,
                              float fixedNumberRatio, float randomNumberRatio, const RandomGroupItemArgs* args,
                              RandomGroupTypeAndResult* state, int dropCountTimes = 1);

private:
    void DropPickups(const ItemCounts& items, Engine::Vector3& pos, const RandomGroupItemArgs* args,
                     RandomGroupTypeAndResult* state, int dropCountTimes);
    void GiveSkills(const ItemCounts& skills, const BaseRoleEntity& role, RandomGroupTypeAndResult* state);
    void DropBossWeapons(const ItemCounts& weapons, const BaseRoleEntity& role, const Engine::Vector3& pos);

    RandomGroupUtility& groups_;
    DataUtils& items_;
    ItemGrantServices& grants_;
};

} // namespace Kestrune
