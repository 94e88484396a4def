/*
 * Gives buff items their shared steps: taking a single id, showing and hiding effects on the
 * owner, inserting follow-up buffs and reading row values. LogicBegin collects the ids of the
 * effects it shows and LogicEnd hides them, so a derived type that overrides either must call the
 * base version to keep the pair working. The row accessors return 0 or an empty list when the row
 * or the entry is missing.
 */
#include "battle/skills/buffs/RoleStatesItem.h"

#include <cstdlib>
#include <string>

#include "battle/entities/roles/BaseRoleEntity.h"
#include "battle/entities/show/EntityExpand.h"
#include "battle/entities/show/EntityUtility.h"
#include "battle/skills/buffs/RoleStates.h"
#include "platform/engine/scene/Transform.h"
#include "data/tables/DataTables.h"

namespace Kestrune {

namespace {

template <typename T>
T At(const std::vector<T>& values, size_t i) {
    return i < values.size() ? values[i] : T{};
}

bool Blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

} // namespace

void RoleStatesItem::Clear() {
    canMove = true;
    canUseSkill = true;
}

void RoleStatesItem::LogicBegin() {
    singleID = states->baseID++;
    // A row with a condition shows nothing here, but its singleID is already taken.
    if (!buffData || !buffData->BuffConditon().empty()) return;
    for (const std::string& entry : buffData->BuffStringParam()) {
        if (Blank(entry)) continue;
        const int effectId = static_cast<int>(std::strtol(entry.c_str(), nullptr, 10));
        // An id of 0 is not kept, so LogicEnd does not try to hide it.
        if (const int id = EntityExpand::ShowOwnerEffectEntity(effectId, nullptr, role, "MidNode")) effectIDs.push_back(id);
    }
}

void RoleStatesItem::LogicEnd() {
    for (int id : effectIDs) EntityUtility::HideEntity(id);
    effectIDs.clear();
}

BaseRoleData* RoleStatesItem::Data() const { return role ? role->RoleData() : nullptr; }

float RoleStatesItem::Property(int id) const { return states->GetRolePropertyValuesAll(id); }

void RoleStatesItem::InsertTriggerList(const std::vector<int>& ids) const {
    // The list pointer and the ids are copied first, so the loop reads nothing from this item
    // while insertions run; one of them could end it or change its vectors.
    RoleStates* list = states;
    for (int id : std::vector<int>(ids)) list->InsertBuff(id);
}

float RoleStatesItem::ConditionParam(size_t i) const { return buffData ? At(buffData->BuffConditonParam(), i) : 0.0f; }
float RoleStatesItem::TriggerParam(size_t i) const { return buffData ? At(buffData->BuffTriggerParam(), i) : 0.0f; }
float RoleStatesItem::FloatParam(size_t i) const { return buffData ? At(buffData->BuffFloatParam(), i) : 0.0f; }
int RoleStatesItem::IntParam(size_t i) const { return buffData ? At(buffData->BuffIntParam(), i) : 0; }
int RoleStatesItem::Trigger(size_t i) const { return buffData ? At(buffData->BuffTrigger(), i) : 0; }

const std::vector<int>& RoleStatesItem::TriggerIds() const {
    static const std::vector<int> kNone;
    return buffData ? buffData->BuffTrigger() : kNone;
}

} // namespace Kestrune
