/*
 * Answers damage queries from the attack items in the list: each method looks up one kind and
 * returns its stored or computed value. An absent kind gives 0 or false, so callers need no check
 * of their own.
 */
#include "battle/skills/buffs/AttackItems.h"
#include "battle/skills/buffs/RoleStates.h"

namespace Kestrune {

namespace {

// The cast is unchecked, so kind must be one whose items are of type T; null stays null.
template <typename T>
const T* Item(const RoleStates& states, StatesEnum kind) {
    return static_cast<const T*>(states.GetStatus(kind));
}

} // namespace

float RoleStates::FirstHitRadio() const {
    const auto* item = Item<FirstHitItem>(*this, StatesEnum::FirstHit);
    return item ? item->m_firstAtkRadio : 0.0f;
}

float RoleStates::DoubleAtkRadio() const {
    const auto* item = Item<ATkDoubleItem>(*this, StatesEnum::ATKDouble);
    return item ? item->m_doubleAtkRadio : 0.0f;
}

float RoleStates::OverKillLength() const {
    const auto* item = Item<OverKillItem>(*this, StatesEnum::OverKill);
    return item ? item->m_overKillLen : 0.0f;
}

bool RoleStates::CanSpike(int type, float hpRadio) const {
    const auto* item = Item<AtkSpikeItem>(*this, StatesEnum::ATKSpike);
    return item && item->CanSpike(type, hpRadio);
}

float RoleStates::RangeCrit(float radio) const {
    const auto* item = Item<ATKRangeCritItem>(*this, StatesEnum::ATKRangeCrit);
    return item ? item->GetRangeCrit(radio) : 0.0f;
}

} // namespace Kestrune
