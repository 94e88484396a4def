/*
 * Keeps the hero's control flags and reports health changes as events. Each override lets the base
 * record change the health first and then calls FireHealth, so listeners get the new share.
 */
#include "battle/entities/roles/RoleData.h"

#include "app/Game.h"
#include "common/events/HeroEvents.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

void RoleData::InitData(int entityId, EntityType entityType, int entityTypeId, bool isInCtrl) {
    BaseRoleData::InitData(entityId, entityType, entityTypeId);
    m_IsInCtrl = isInCtrl;
}

void RoleData::Clear() {
    BaseRoleData::Clear();
    m_IsInCtrl = false;
    IsInCtrlRoll = true;
    IsInCtrlMove = true;
    SnakeBodyIndex = 0;
    m_InjuryReduction = 0.0f;
}

// The maximum is checked because the event carries a share: 50 of 200 health is sent as 0.25.
void RoleData::FireHealth(bool isReduce) const {
    if (entityType() != EntityType::Role || !Game::Event || MaxHp() <= 0.0f) return;
    Game::Event->Fire(this, HeroHpChangeEventArgs::Create(CurrentHp() / MaxHp(), isReduce, SnakeBodyIndex));
}

void RoleData::ResetHp() {
    BaseRoleData::ResetHp();
    FireHealth(false);
}

void RoleData::ReduceHp(float amount, bool canConvertToOneCount) {
    BaseRoleData::ReduceHp(amount, canConvertToOneCount);
    // The sign tells the direction, so a negative reduction is reported as a gain; zero reports
    // nothing.
    if (amount != 0.0f) FireHealth(amount > 0.0f);
}

void RoleData::IncreaseHp(float amount, bool canConvertToOneCount) {
    BaseRoleData::IncreaseHp(amount, canConvertToOneCount);
    recoveHp += amount;
    if (amount != 0.0f) FireHealth(amount < 0.0f);
}

void RoleData::ReduceHpRatio(float ratio, bool canConvertToOneCount) {
    // Calls the base directly, as this class's ReduceHp would fire a second event.
    BaseRoleData::ReduceHp(MaxHp() * ratio, canConvertToOneCount);
    if (ratio != 0.0f) FireHealth(ratio > 0.0f);
}

void RoleData::IncreaseHpRatio(float ratio, bool canConvertToOneCount) {
    BaseRoleData::IncreaseHp(MaxHp() * ratio, canConvertToOneCount);
    if (ratio != 0.0f) FireHealth(ratio < 0.0f);
}

} // namespace Kestrune
