/*
 * Runs a role's list of active items: ticks them, ends them when their time is up, passes triggers
 * to them and answers lookups. Items come in through AddItem in the header and normally leave
 * through EndState, which runs the end step, erases the entry and hands it back to the pool. An
 * item's own steps may add or end items in the same list, so the tick and trigger loops go by
 * index and check it against the current size.
 */
#include "battle/skills/buffs/RoleStates.h"
#include "platform/engine/scene/Transform.h"

#include <algorithm>

#include "battle/entities/roles/BaseRoleEntity.h"
#include "data/tables/DataTables.h"

namespace Kestrune {

RoleStates::~RoleStates() {
    // The owner is going away: items go back to the pool without their end steps.
    std::vector<RoleStatesItem*> items = std::move(roleStatesItems);
    // The list is empty before the first release, so code reached from a release finds no items in
    // it.
    roleStatesItems.clear();
    for (RoleStatesItem* item : items) Framework::ReferencePool::Release(item);
}

RoleStates* RoleStates::Of(const BaseRoleEntity* role) {
    // Null for a null role, a role without a list, or a list of another class than this one.
    return role ? dynamic_cast<RoleStates*>(role->RoleStates()) : nullptr;
}

int RoleStates::IndexOf(const RoleStatesItem* item) const {
    const auto it = std::find(roleStatesItems.begin(), roleStatesItems.end(), item);
    return it == roleStatesItems.end() ? -1 : static_cast<int>(it - roleStatesItems.begin());
}

void RoleStates::LogicUpdate(float dt) {
    // Walks backwards so that erasing slot i leaves the lower slots, still to be visited, in
    // place.
    for (int i = static_cast<int>(roleStatesItems.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(roleStatesItems.size())) continue;
        RoleStatesItem* item = roleStatesItems[static_cast<size_t>(i)];
        item->currenTime += dt;
        item->LogicUpdate(dt);
        if (roleStatesItems.empty()) return;
        if (i >= static_cast<int>(roleStatesItems.size())) continue;
        // The item's update may have ended it or others, so the slot is read again and the old
        // pointer is not used.
        item = roleStatesItems[static_cast<size_t>(i)];
        if (item->currenTime >= item->overTime) EndState(item, i);
    }
}

void RoleStates::TriggerStatus(StatesEnum kind, float param) {
    // The count is taken first so that a Triger call that appends items does not lengthen this
    // pass; the size test covers calls that shorten the list.
    const size_t count = roleStatesItems.size();
    for (size_t i = 0; i < count && i < roleStatesItems.size(); ++i)
        if (roleStatesItems[i]->statesEnum == kind) roleStatesItems[i]->Triger(param);
}

void RoleStates::TriggerStatus(RoleStatusTrigger trigger, float param) {
    switch (trigger) {
    case RoleStatusTrigger::HpLow: TriggerStatus(StatesEnum::HpLow, param); break;
    case RoleStatusTrigger::HpHeigh: TriggerStatus(StatesEnum::HpHeigh, param); break;
    case RoleStatusTrigger::TakeDamage: TriggerStatus(StatesEnum::TakeDamage, param); break;
    case RoleStatusTrigger::TakeDamageTotal: TriggerStatus(StatesEnum::TakeDamageTotal, param); break;
    case RoleStatusTrigger::UnDamaged: TriggerStatus(StatesEnum::UnDamaged, param); break;
    }
}

void RoleStates::EndState(RoleStatesItem* item, int) {
    // Makes ending null or an item no longer listed a no-op, so the RemoveState calls can pass a
    // failed lookup straight on.
    if (!item || IndexOf(item) < 0) return;
    item->LogicEnd();
    // The end step may have ended other items (or been given this one again): remove what is still listed.
    const int index = IndexOf(item);
    if (index < 0) return;
    roleStatesItems.erase(roleStatesItems.begin() + index);
    Framework::ReferencePool::Release(item);
}

void RoleStates::RemoveState(StatesEnum kind) { EndState(GetStatus(kind)); }
void RoleStates::RemoveState(int buffId) { EndState(GetBuffByID(buffId)); }
void RoleStates::RemoveStateBySingleID(int singleID) { EndState(GetStateBySingleID(singleID)); }

void RoleStates::RemoveAllState() {
    while (!roleStatesItems.empty()) EndState(roleStatesItems.back());
    // The list is empty here, so single ids can start again from 0 without meeting an old one.
    baseID = 0;
}

RoleStatesItem* RoleStates::GetStatus(StatesEnum kind) const {
    // Insertion order decides: the oldest item of the kind wins, and RemoveState ends just that
    // one.
    for (RoleStatesItem* item : roleStatesItems)
        if (item->statesEnum == kind) return item;
    return nullptr;
}

RoleStatesItem* RoleStates::GetBuffByID(int buffId) const {
    for (RoleStatesItem* item : roleStatesItems)
        if (item->buffData && item->buffData->Id() == buffId) return item;
    return nullptr;
}

int RoleStates::GetBuffNumber(const DataTable_Buff& row) const {
    return static_cast<int>(std::count_if(roleStatesItems.begin(), roleStatesItems.end(), [&](const RoleStatesItem* item) {
        return item->buffData && item->buffData->Id() == row.Id();
    }));
}

RoleStatesItem* RoleStates::GetStateBySingleID(int singleID) const {
    for (RoleStatesItem* item : roleStatesItems)
        if (item->singleID == singleID) return item;
    return nullptr;
}

bool RoleStates::CanMove() const {
    return std::none_of(roleStatesItems.begin(), roleStatesItems.end(), [](const RoleStatesItem* i) { return !i->canMove; });
}

bool RoleStates::CanUseSkill() const {
    return std::none_of(roleStatesItems.begin(), roleStatesItems.end(),
                        [](const RoleStatesItem* i) { return !i->canUseSkill; });
}

} // namespace Kestrune
