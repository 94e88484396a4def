#pragma once

#include <vector>

#include "battle/skills/buffs/StatesEnum.h"
#include "platform/framework/core/ReferencePool.h"

namespace Kestrune {

class BaseRoleData;
class BaseRoleEntity;
class DataTable_Buff;
class RoleStates;

// One entry of a role's buff list: a timed buff or control state of one kind, pooled and reused.
class RoleStatesItem : public Framework::IReference {
public:
    // Movement and skills allowed again; every other field waits for the next insertion.
    void Clear() override;
    // Takes the list's next single id; a row without condition shows its string effects on the owner.
    virtual void LogicBegin();
    // Hides the effects the item shows.
    virtual void LogicEnd();
    virtual void LogicUpdate(float) {}
    virtual void Triger(float) {}

    BaseRoleEntity* role = nullptr;
    RoleStates* states = nullptr;
    const DataTable_Buff* buffData = nullptr;
    StatesEnum statesEnum = StatesEnum::None;
    float currenTime = 0.0f;
    float overTime = 0.0f;
    bool canMove = true;
    bool canUseSkill = true;
    bool canPlayAni = true;
    int singleID = 0;
    std::vector<int> effectIDs;

protected:
    BaseRoleData* Data() const;
    // A property bonus of the owner, both layers.
    float Property(int id) const;
    // Inserts each buff id on the owner's list as a battle buff of the row's own time.
    void InsertTriggerList(const std::vector<int>& ids) const;
    // Row values, 0 (or empty) when the row lacks them.
    float ConditionParam(size_t i) const;
    float TriggerParam(size_t i) const;
    float FloatParam(size_t i) const;
    int IntParam(size_t i) const;
    int Trigger(size_t i) const;
    const std::vector<int>& TriggerIds() const;
};

} // namespace Kestrune
