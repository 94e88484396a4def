/*
 * Evaluates a random group and applies each result kind at a role through the grant services. The
 * evaluation runs first and in full; its kinds are then applied in the order they were first
 * entered, sharing one position that pickup drops move. History is written while applying, and
 * only when the state records results. The caller gets the evaluated totals back, not a list of
 * what was actually created.
 */
#include "data/random/groups/RandomGroupFiring.h"

#include "common/random/RandomUtil.h"
#include "data/items/DataUtils.h"
#include "data/items/ItemGrantServices.h"
#include "data/random/RandomGroupTypeAndResult.h"
#include "data/random/groups/RandomGroupUtility.h"
#include "platform/engine/Log.h"

namespace Kestrune {

namespace {

constexpr int kClearBossBulletsSkill = 9004;

bool Records(const RandomGroupTypeAndResult* state) {
    return state && state->resultRecordType != RandomGroupResultRecordType::None;
}

} // namespace

TypeItems RandomGroupFiring::FireCommonGroup(int randomGroupId, const BaseRoleEntity* role, float fixedNumberRatio,
                                             float randomNumberRatio, const RandomGroupItemArgs* args,
                                             RandomGroupTypeAndResult* state, int dropCountTimes) {
    if (!role) role = grants_.Hero();
    if (!role) return DataUtils::emptyTypeItems;
    return FireCommonGroup(randomGroupId, role, grants_.PositionOf(*role), fixedNumberRatio, randomNumberRatio, args,
                           state, dropCountTimes);
}

TypeItems RandomGroupFiring::FireCommonGroup(int randomGroupId, const BaseRoleEntity* role,
                                             const Engine::Vector3& pos, float fixedNumberRatio,
                                             float randomNumberRatio, const RandomGroupItemArgs* args,
                                             RandomGroupTypeAndResult* state, int dropCountTimes) {
    if (!role) role = grants_.Hero();
    if (!role) return DataUtils::emptyTypeItems;
    // The evaluation leaves the item history alone: what is applied below is recorded.
    TypeItems result = groups_.GetRandomItems(randomGroupId, fixedNumberRatio, randomNumberRatio, state, true);
    // A working copy that DropPickups moves, so kinds later in the result are applied at the
    // shifted position while the caller's vector stays unchanged.
    Engine::Vector3 at = pos;
    for (const auto& [type, items] : result) {
        switch (type) {
        case RandomResultType::Pickup: DropPickups(items, at, args, state, dropCountTimes); break;
        case RandomResultType::Item:
            for (const auto& [itemId, count] : items) items_.AddItem(itemId, count, role, at, args, state);
            break;
        case RandomResultType::Skill: GiveSkills(items, *role, state); break;
        case RandomResultType::BossWeapon: DropBossWeapons(items, *role, at); break;
        // Kinds without a case have nothing to apply and are only passed back in the result.
        default: break;
        }
    }
    return result;
}

void RandomGroupFiring::DropPickups(const ItemCounts& items, Engine::Vector3& pos, const RandomGroupItemArgs* args,
                                    RandomGroupTypeAndResult* state, int dropCountTimes) {
    // The whole set of items is dropped once per round: 2 rounds of an item with count 3 ask for
    // two pickups of 3. With 0 rounds nothing drops.
    for (int drop = 0; drop < dropCountTimes; ++drop) {
        // Each drop lands a little further off; the moves add up for the rest of the firing.
        pos.x += RandomUtil::Random(-1.0f, 1.0f);
        pos.z += RandomUtil::Random(-1.0f, 1.0f);
        for (const auto& [itemId, count] : items) {
            // CreatePickup stands first in the condition so that it runs with or without a
            // recording state; history is entered only for pickups that were really created, once
            // per round.
            if (grants_.CreatePickup(itemId, count, pos, args) && Records(state))
                DataUtils::AddTip(RandomResultType::Pickup, itemId, count, state->typeItemsHistory);
        }
    }
}

void RandomGroupFiring::GiveSkills(const ItemCounts& skills, const BaseRoleEntity& role,
                                   RandomGroupTypeAndResult* state) {
    // Raised once per firing, before the first skill is added, however many skills follow.
    grants_.TriggerHeroGetItem();
    for (const auto& [skillId, count] : skills) {
        // A count of 3 adds the skill three times and credits the quest three times.
        for (int i = 0; i < count; ++i) {
            grants_.AddRoleSkill(role, skillId);
            if (skillId == kClearBossBulletsSkill) grants_.ClearBossBullets();
            grants_.CreditFightItemQuest();
        }
        // Entered once with the full count, after the loop, so the copies are not counted twice.
        if (Records(state)) DataUtils::AddTip(RandomResultType::Skill, skillId, count, state->typeItemsHistory);
    }
}

void RandomGroupFiring::DropBossWeapons(const ItemCounts& weapons, const BaseRoleEntity& role,
                                        const Engine::Vector3& pos) {
    const int copies = grants_.BossWeaponCopies();
    for (const auto& [key, count] : weapons) {
        // Only a boss drops these; for other roles each entry is passed over.
        if (!grants_.IsBoss(role)) continue;
        int gunGroup = 0;
        // The key packs two values: 1234 looks up the gun group with 123 and chooses the weapon
        // item with the last digit, 4.
        if (!grants_.GunGroupOf(key / 10, gunGroup)) {
            // Logged and skipped: the other entries still drop.
            Engine::Log::ErrorF("!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!! 掉落  {}", key);
            continue;
        }
        const int itemId = grants_.BossWeaponItem(gunGroup, key % 10);
        // 0 means there is no item for this pair, so nothing is dropped for it.
        if (itemId == 0) continue;
        // Each copy is a separate pickup with the full count, all at the same position and without
        // event arguments.
        for (int i = 0; i < copies; ++i) grants_.CreatePickup(itemId, count, pos, nullptr);
    }
}

} // namespace Kestrune
