#include "data/random/groups/RandomGroupFiring.h"

#include "common/random/RandomUtil.h"
#include "data/items/DataUtils.h"
#include "data/items/ItemGrantServices.h"
#include "data/random/RandomGroupTypeAndResult.h"
#include "data/random/groups/RandomGroupUtility.h"

namespace Kestrune {

TypeItems RandomGroupFiring::FireCommonGroup(int randomGroupId, const BaseRoleEntity* role, float fixedNumberRatio,
                                             float randomNumberRatio, const RandomGroupItemArgs* args,
                                             RandomGroupTypeAndResult* state) {
    if (!role) role = grants_.Hero();
    if (!role) return DataUtils::emptyTypeItems;
    return FireCommonGroup(randomGroupId, role, grants_.PositionOf(*role), fixedNumberRatio, randomNumberRatio, args,
                           state);
}

TypeItems RandomGroupFiring::FireCommonGroup(int randomGroupId, const BaseRoleEntity* role,
                                             const Engine::Vector3& pos, float fixedNumberRatio,
                                             float randomNumberRatio, const RandomGroupItemArgs* args,
                                             RandomGroupTypeAndResult* state) {
    if (!role) role = grants_.Hero();
    if (!role) return DataUtils::emptyTypeItems;
    // The evaluation leaves the item history alone: what is applied below is recorded.
    TypeItems result = groups_.GetRandomItems(randomGroupId, fixedNumberRatio, randomNumberRatio, state, true);
    Engine::Vector3 at = pos;
    for (const auto& [type, items] : result) {
        if (type == RandomResultType::Pickup) {
            DropPickups(items, at, args, state);
        } else if (type == RandomResultType::Item) {
            for (const auto& [itemId, count] : items) items_.AddItem(itemId, count, role, at, args, state);
        }
    }
    return result;
}

void RandomGroupFiring::DropPickups(const ItemCounts& items, Engine::Vector3& pos, const RandomGroupItemArgs* args,
                                    RandomGroupTypeAndResult* state) {
    for (int drop = 0; drop < dropCountTimes; ++drop) {
        // Each drop lands a little further off; the moves add up for the rest of the firing.
        pos.x += RandomUtil::Random(-1.0f, 1.0f);
        pos.z += RandomUtil::Random(-1.0f, 1.0f);
        for (const auto& [itemId, count] : items) {
            if (grants_.CreatePickup(itemId, count, pos, args) && state &&
                state->resultRecordType != RandomGroupResultRecordType::None)
                DataUtils::AddTip(RandomResultType::Pickup, itemId, count, state->typeItemsHistory);
        }
    }
    dropCountTimes = 1;
}

} // namespace Kestrune
