/*
 * Rolls whether a slain enemy or a destroyed scene item leaves loot and fires the random groups at
 * that spot. Both entry points scale a base ratio by a hero property and roll once against 10000
 * before the battle loot does the firing. The enemy path also reads what each group produced, to
 * spend its repeat count and to add copies for kill buffs.
 */
#include "battle/entities/pickups/EnemyDrops.h"

#include "battle/entities/data/Rows.h"
#include "battle/entities/pickups/BattleLoot.h"
#include "battle/entities/pickups/PickupTools.h"
#include "battle/entities/roles/EnemyEntity.h"
#include "battle/entities/roles/RoleServices.h"
#include "battle/entities/show/BattleHero.h"
#include "common/random/RandomUtil.h"
#include "data/random/groups/RandomGroupFiring.h"
#include "data/random/groups/RandomGroupUtility.h"
#include "data/tables/DataTables.h"

namespace Kestrune::EnemyDrops {

namespace {

constexpr int kEnemyDropProperty = 38, kSceneDropProperty = 37;

float HeroProperty(int propertyId) {
    auto* hero = BattleHero::Role();
    return hero && hero->RoleStates() ? hero->RoleStates()->GetRolePropertyValuesAll(propertyId) : 0.0f;
}

// The property is a percentage bonus: a ratio of 2000 with a property of 50 gives 1.5 * 2000 =
// 3000, or 30 percent. Without a hero the ratio stays as it is, and the cast drops any fraction.
int Chance(int dropRatio, int propertyId) {
    return static_cast<int>((1.0f + HeroProperty(propertyId) / 100.0f) * static_cast<float>(dropRatio));
}

} // namespace

void FireEnemyDropGroup(EnemyEntity& enemy, int countTimes, Framework::EntityLogic* attacker) {
    BattleLoot* loot = BattleLoot::Get();
    const EnemyData* data = enemy.Enemy();
    const DataTable_Wave* wave = data ? data->m_WaveTable : nullptr;
    if (loot && wave && !wave->DropGroupIDs().empty() &&
        RandomUtil::RandomRatio(Chance(wave->DropRatio(), kEnemyDropProperty), 10000)) {
        const std::vector<KillDropBuff> buffs = hooks.killDropBuffs ? hooks.killDropBuffs() : std::vector<KillDropBuff>{};
        const int killerGroupId = enemy.LastDamageSkillId();
        const auto* killerGroup = killerGroupId ? BattleRow<DataTable_SkillGroup>(killerGroupId) : nullptr;
        const Engine::Vector3 at = enemy.Position();
        int dropTimes = countTimes;
        for (int groupId : wave->DropGroupIDs()) {
            RandomGroupTypeAndResult* state = hooks.dropGroupState ? hooks.dropGroupState(groupId) : nullptr;
            const TypeItems result = loot->firing().FireCommonGroup(groupId, &enemy, at, 1.0f, 1.0f, nullptr, state,
                                                                     dropTimes);
            // The repeat count is spent by the first group that yields pickups. With countTimes 2
            // and only the second of three groups yielding some, the groups are fired with 2, 2
            // and 1.
            if (const ItemCounts* pickups = result.Find(RandomResultType::Pickup); pickups && !pickups->empty())
                dropTimes = 1;
            if (!killerGroup || buffs.empty()) continue;
            const ItemCounts* items = result.Find(RandomResultType::Item);
            for (const KillDropBuff& buff : buffs) {
                if (buff.gunGroupType != killerGroup->WeaponType()) continue;
                // Each matching buff rolls once for each fired group, and the roll is used up even
                // when the group gave no items.
                if (RandomUtil::Random(0, 100) >= buff.present || !items) continue;
                for (const auto& [itemId, count] : *items) {
                    const auto* item = BattleRow<DataTable_Item>(itemId);
                    if (item && item->ItemTypeId() == buff.itemGroup) Tools::CreatePickableEntity(at, itemId, count);
                }
            }
        }
    }
    // Outside the chance test on purpose of order: a hero kill reaches the shared drop even when
    // the enemy's own roll failed.
    BaseEntity* hero = BattleHero::Get();
    if (attacker && hero && attacker == hero && hooks.sharedDrop) hooks.sharedDrop(enemy);
}

void FireSceneDropGroup(const Engine::Vector3& position, int dropRatio, int dropGroupId) {
    BattleLoot* loot = BattleLoot::Get();
    if (!loot || dropGroupId == 0 || !RandomUtil::RandomRatio(Chance(dropRatio, kSceneDropProperty), 10000)) return;
    loot->firing().FireCommonGroup(dropGroupId, nullptr, position, 1.0f, 1.0f, nullptr, nullptr);
}

} // namespace Kestrune::EnemyDrops
