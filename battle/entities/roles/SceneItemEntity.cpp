#include "battle/entities/roles/SceneItemEntity.h"

#include "battle/entities/damage/DamageCounters.h"
#include "battle/entities/damage/DamageModel.h"
#include "battle/entities/show/EntityUtility.h"

namespace Kestrune {

void SceneItemData::Clear() {
    posFreshInfo = nullptr;
    itemFreshInfo = nullptr;
    BaseRoleData::Clear();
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
    itemData_ = nullptr;
}

void SceneItemEntity::OnDamageHit(DamageModel& record) {
    if (!RoleData() || RoleData()->IsDie() || record.damage <= 0.0f) return;
    const float before = RoleData()->CurrentHp();
    ReduceHp(record.damage, true);
    DamageCounters::Get().dealt += before - RoleData()->CurrentHp();
    if (RoleData()->CurrentHp() > 0.0f) return;
    BaseEntity* attacker = record.fireEntityId >= 1 ? EntityUtility::GetBaseEntity(record.fireEntityId) : nullptr;
    Dead(attacker, true);
}

void SceneItemEntity::OnDead(Framework::EntityLogic* attacker, bool drop) {
    if (hooks.removed) hooks.removed(*this);
    if (drop && hooks.drop) hooks.drop(*this);
    BaseRoleEntity::OnDead(attacker, drop);
}

} // namespace Kestrune
