/*
 * Runs a breakable map object from pooled record to death. ShowSceneItem fills a record and hands
 * it to the entity system, and OnCustomInit picks that record up again for the entity that took
 * it. OnDamageHit works out a hit with the enemy formula and calls Dead at zero health; OnDead
 * then informs the static hooks before the base role finishes the death.
 */
#include "battle/entities/roles/SceneItemEntity.h"

#include "battle/entities/damage/DamageCounters.h"
#include "battle/entities/damage/DamageMath.h"
#include "battle/entities/damage/DamageModel.h"
#include "battle/entities/roles/RoleServices.h"
#include "battle/entities/roles/StatusKinds.h"
#include "battle/entities/data/Rows.h"
#include "battle/entities/show/EntityExpand.h"
#include "battle/entities/show/EntityUtility.h"
#include "common/random/RandomUtil.h"
#include "data/tables/DataTables.h"
#include "platform/framework/core/ReferencePool.h"

namespace Kestrune {

void SceneItemData::Clear() {
    posFreshInfo = nullptr;
    itemFreshInfo = nullptr;
    DropRatio = DropGroupID = 0;
    BaseRoleData::Clear();
}

bool SceneItemEntity::ShowSceneItem(int entityId, EntityType roleType, int roleId, Engine::Vector3 position,
                                    int dropRatio, int dropGroupId) {
    // Checked before a record is acquired, so an unknown role leaves nothing to give back to the
    // pool.
    if (!BattleRow<DataTable_Role>(roleId)) return false;
    auto* record = Framework::ReferencePool::Acquire<SceneItemData>();
    record->InitData(entityId, roleType, roleId);
    record->m_Position = position;
    record->DropRatio = dropRatio;
    record->DropGroupID = dropGroupId;
    return EntityExpand::ShowEntity(record); // a record no entity takes goes back to the pool there
}

void SceneItemEntity::OnCustomInit(Framework::UserData userData) {
    BaseRoleEntity::OnCustomInit(userData);
    itemData_ = GetData<SceneItemData>();
}

void SceneItemEntity::OnRelease() {
    SceneItemData* data = itemData_;
    BaseRoleEntity::OnRelease();
    if (data) {
        data->posFreshInfo = nullptr;
        data->itemFreshInfo = nullptr;
    }
    // Item() returns null from here until the next OnCustomInit.
    itemData_ = nullptr;
}

void SceneItemEntity::OnDamageHit(DamageModel& record) {
    if (!RoleData() || RoleData()->IsDie()) return;
    // Counted before the damage is known, so a hit on an invincible item, or one worth nothing,
    // still uses up an attack count.
    record.atkCount += 1;
    auto* attacker = dynamic_cast<BaseRoleEntity*>(EntityUtility::GetBaseEntity(record.fireEntityId));
    EnemyHitNumbers n;
    n.damage = record.damage;
    n.critProbability = record.attackCritProbability;
    n.critDamage = record.attackCritDamage;
    n.critRoll = RandomUtil::Random(0, 100);
    n.targetType = EntityType::SceneItem;
    n.targetMaxHp = RoleData()->MaxHp();
    n.targetHp = RoleData()->CurrentHp();
    n.rangeRadio = record.RangeRadio;
    // With no attacker, or one without states, the spread factor is a neutral 1.
    n.randomSpread = attacker && attacker->RoleStates() ? attacker->RoleStates()->GetRandomMinMax() : 1.0f;
    n.totalAttack = attacker ? attacker->GetTotalAttackValue() : 0.0f;
    n.invincible = RoleStates() && RoleStates()->HasStatus(StatusKind::Invincible);
    const EnemyHitOutcome out = EnemyHitDamage(n);
    if (n.invincible || out.damage <= 0.0f) return;
    ReduceHp(out.damage, true);
    // Adds the whole hit even when it exceeds the health left: 50 damage on an item with 30 health
    // counts as 50.
    DamageCounters::Get().dealt += out.damage;
    if (out.crit) ++DamageCounters::Get().crits;
    if (RoleData()->CurrentHp() > 0.0f) return;
    Dead(record.fireEntityId >= 1 ? attacker : nullptr, true);
}

void SceneItemEntity::OnDead(Framework::EntityLogic* attacker, bool drop) {
    // Both hooks run before the base handling. The slot is freed on any death, but loot needs the
    // drop flag.
    if (hooks.removed) hooks.removed(*this);
    if (drop && hooks.drop) hooks.drop(*this);
    BaseRoleEntity::OnDead(attacker, drop);
}

} // namespace Kestrune
