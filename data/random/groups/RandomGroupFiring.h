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
// when none is given): pickups dropped around the position, bag items granted with their automatic use. With
// no role and no hero nothing happens.
class RandomGroupFiring {
public:
    RandomGroupFiring(RandomGroupUtility& groups, DataUtils& items, ItemGrantServices& grants)
        : groups_(groups), items_(items), grants_(grants) {}

    // How many times the next firing that drops pickups drops them: an enemy drop sets it, that firing uses it
    // up.
    static inline int dropCountTimes = 1;

    // At the role's position.
    TypeItems FireCommonGroup(int randomGroupId, const BaseRoleEntity* role, float fixedNumberRatio,
                              float randomNumberRatio, const RandomGroupItemArgs* args = nullptr,
                              RandomGroupTypeAndResult* state = nullptr);
    TypeItems FireCommonGroup(int randomGroupId, const BaseRoleEntity* role, const Engine::Vector3& pos,
                              float fixedNumberRatio, float randomNumberRatio, const RandomGroupItemArgs* args,
                              RandomGroupTypeAndResult* state);

private:
    void DropPickups(const ItemCounts& items, Engine::Vector3& pos, const RandomGroupItemArgs* args,
                     RandomGroupTypeAndResult* state);

    RandomGroupUtility& groups_;
    DataUtils& items_;
    ItemGrantServices& grants_;
};

} // namespace Kestrune
