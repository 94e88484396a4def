#pragma once

#include "battle/entities/data/BaseRoleData.h"

namespace Kestrune {

// The pooled record of the hero and of the follower bodies and show roles that share its logic. Health
// changes of a `Role` record fire the hero health event.
class RoleData : public DataOf<RoleData, BaseRoleData> {
public:
    using BaseRoleData::InitData;
    void InitData(int entityId, EntityType entityType, int entityTypeId, bool isInCtrl);
    void Clear() override;

    void ResetHp() override;
    void ReduceHp(float amount, bool canConvertToOneCount) override;
    void IncreaseHp(float amount, bool canConvertToOneCount) override;
    void ReduceHpRatio(float ratio, bool canConvertToOneCount) override;
    void IncreaseHpRatio(float ratio, bool canConvertToOneCount) override;

    bool IsInCtrl() const { return m_IsInCtrl; }

    bool m_IsInCtrl = false;
    bool IsInCtrlRoll = true;
    bool IsInCtrlMove = true;
    int SnakeBodyIndex = 0;
    float m_InjuryReduction = 0.0f;

private:
    void FireHealth(bool isReduce) const;
};

} // namespace Kestrune
