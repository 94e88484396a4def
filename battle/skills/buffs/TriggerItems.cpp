/*
 * Holds buff items that insert other buffs or change HP when a condition is met. Conditions are
 * checked in Triger, reached through RoleStates::TriggerStatus, or in LogicUpdate on each tick;
 * when one holds, InsertTriggerList usually puts the configured buffs on the owner's list. Types
 * with start values set them in LogicBegin after the base step, and several call Triger there so
 * that a condition already met counts at once.
 */
#include "battle/skills/buffs/TriggerItems.h"

#include "battle/entities/data/BaseRoleData.h"
#include "battle/entities/roles/BaseRoleEntity.h"
#include "battle/skills/buffs/BuffServices.h"
#include "battle/skills/buffs/RoleStates.h"
#include "platform/engine/scene/Transform.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Time.h"

namespace Kestrune {

void HpThresholdItem::LogicBegin() {
    RoleStatesItem::LogicBegin();
    Triger(0.0f);
}

// Both comparisons are strict: with low_ and hpTrigger 0.3, a ratio of 0.29 is inside and 0.3 is
// not. Without data or max HP there is no zone.
bool HpThresholdItem::InZone() const {
    const BaseRoleData* data = Data();
    if (!data || data->MaxHp() <= 0.0f) return false;
    const float ratio = data->GetCurrentHpRatio();
    return low_ ? ratio < hpTrigger : ratio > hpTrigger;
}

void HpThresholdItem::Triger(float) {
    // Each call inside the zone grants again until triggerNumber runs out; leaving the zone does
    // not restore it.
    if (!InZone() || triggerNumber <= 0) return;
    InsertTriggerList(TriggerBuff);
    buffIds.insert(buffIds.end(), TriggerBuff.begin(), TriggerBuff.end());
    --triggerNumber;
}

void HpThresholdItem::LogicUpdate(float) {
    if (InZone() || buffIds.empty() || !Data() || Data()->MaxHp() <= 0.0f) return;
    // Moved out first, as RemoveState runs end steps that may reach this item again. An id granted
    // twice is listed twice and so asks for two removals.
    const std::vector<int> granted = std::move(buffIds);
    buffIds.clear();
    for (int id : granted) states->RemoveState(id);
}

void TimeLoopItem::LogicUpdate(float dt) {
    float t = CurrentTime;
    // The time is tested before dt is added: with TriggerTime 1 and dt 0.5, starting from 0, the
    // buffs come on the fourth update.
    if (TriggerTime < t) {
        InsertTriggerList(TriggerBuff);
        t = 0.0f;
    }
    CurrentTime = t + dt;
}

void TakeDamageItem::Triger(float damage) {
    if (damage > TriggerDamage) InsertTriggerList(TriggerBuff);
}

void TakeTotalDamageItem::Triger(float damage) {
    DamageNumber += damage;
    if (DamageNumber <= TriggerDamageNumber) return;
    InsertTriggerList(TriggerBuff);
    // The excess is dropped: with a limit of 100, hits of 60 and 70 fire at 130 and the next total
    // starts at 0.
    DamageNumber = 0.0f;
}

void UndamagedItem::LogicBegin() {
    RoleStatesItem::LogicBegin();
    currentTriggerTime = 0.0f;
}

void UndamagedItem::LogicUpdate(float dt) {
    currentTriggerTime += dt;
    if (currentTriggerTime < TriggerEffectTime) return;
    InsertTriggerList(TriggerBuff);
    currentTriggerTime = 0.0f;
}

void FightBeginItem::LogicBegin() {
    RoleStatesItem::LogicBegin();
    triggerNumberOld = triggerNumber;
}

void FightBeginItem::LogicUpdate(float dt) {
    if (triggerNumber <= 0) return;
    fightTime += dt;
    if (fightTime <= fightBeginTime) return;
    InsertTriggerList(TriggerBuff);
    // fightTime is not reset here, so a triggerNumber of 3 grants on three updates in a row.
    --triggerNumber;
}

void FightBeginItem::Triger(float param) {
    // 1 takes the granted buffs back if the second condition value is 0; 0 restarts the timer and
    // the count.
    if (param == 1.0f) {
        if (buffData && buffData->BuffConditonParam().size() > 1 && buffData->BuffConditonParam()[1] == 0.0f)
            for (int id : TriggerBuff) states->RemoveState(id);
    } else if (param == 0.0f) {
        fightTime = 0.0f;
        triggerNumber = triggerNumberOld;
    }
}

void ShieldNumberItem::LogicBegin() {
    RoleStatesItem::LogicBegin();
    Triger(0.0f);
}

void ShieldNumberItem::Triger(float) {
    if (states->GetRolePropertyValues(22, 2) > ShieldTriggerNumber) InsertTriggerList(TriggerBuff);
}

void BuffStartRepeat::LogicBegin() {
    RoleStatesItem::LogicBegin();
    m_maxTime = ConditionParam(0);
    m_current = 0.0f;
    m_changePresent = FloatParam(0);
    m_changeRule = FloatParam(1);
    // An empty parameter list means one grant; TriggerParam alone would give 0 and so none.
    triggerNumber = buffData && !buffData->BuffTriggerParam().empty() ? static_cast<int>(TriggerParam(0)) : 1;
    Triger(0.0f);
}

void BuffStartRepeat::Triger(float) {
    if (TriggerIds().empty() || triggerNumber <= 0) return;
    InsertTriggerList(TriggerIds());
    --triggerNumber;
}

void BuffStartRepeat::LogicUpdate(float) {
    BaseRoleData* data = Data();
    if (!data || data->MaxHp() <= 0.0f) return;
    const float p = data->GetCurrentHpRatio() * 100.0f;
    const float r = m_changeRule;
    float c = m_changePresent;
    if (c < 0.0f) {
        if (p <= r) return;
        // Cuts the step so that HP stops at the limit: with a change of -10, a limit of 50 and HP
        // at 55 percent, c becomes -5, which is 10 HP of a maximum of 200.
        if (p + c <= r) c = r - p;
    } else {
        if (p >= r) return;
        if (p + c >= r) c = r - p;
    }
    m_current += Engine::Time::deltaTime();
    if (m_current <= m_maxTime) return;
    const float amount = c / 100.0f * data->MaxHp();
    if (amount < 0.0f) role->ReduceHp(-amount, true);
    else data->IncreaseHp(amount, true);
    m_current = 0.0f;
}

void GungroupFireTrigger::LogicBegin() {
    RoleStatesItem::LogicBegin();
    GunGroup = static_cast<int>(ConditionParam(0));
    InsertBuffID = TriggerIds();
}

void GungroupFireTrigger::Triger(float groupType) {
    if (static_cast<int>(groupType) == GunGroup) InsertTriggerList(InsertBuffID);
}

void SpreadEffectCondition::Triger(float param) {
    if (param != ConditionParam(0) || !Buffs().liveEnemies) return;
    const float radius = TriggerParam(0);
    const Engine::Vector3 at = role->transform()->position();
    for (int id : TriggerIds()) {
        // Only buffs the owner carries at this moment are passed on.
        if (!states->IsHaveBuffByID(id)) continue;
        for (BaseRoleEntity* enemy : Buffs().liveEnemies()) {
            if (!enemy || enemy == role || !enemy->EntityData() || enemy->EntityData()->entityType() == EntityType::Role)
                continue;
            if (Engine::Vector3::Distance(enemy->transform()->position(), at) > radius) continue;
            if (RoleStates* list = RoleStates::Of(enemy)) list->InsertBuff(id);
        }
    }
}

void HpSuckItem::Triger(float damage) {
    BaseRoleData* data = Data();
    // The row value is a percentage: 5 with 200 damage heals 10.
    if (data && data->CurrentHp() < data->MaxHp()) data->IncreaseHp(FloatParam(0) * damage / 100.0f, true);
}

} // namespace Kestrune
