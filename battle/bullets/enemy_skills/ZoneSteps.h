#pragma once

#include <vector>

#include "battle/bullets/enemy_skills/DrivingEffectItem.h"

namespace Engine {
class Collider;
}

namespace Kestrune {

class BaseRoleEntity;
class ColliderListener;
class DataTable_TargetSelect;

// Type 4: one of the caster's child colliders becomes a damage zone for the step's length.
class DamageEffectItem final : public DrivingEffectItem {
public:
    void OnInit() override;
    void OnBeginUse() override;
    void LogicUpdate(float dt) override;
    void OnExit() override;
    void Clear() override;

    // Trigger mode: a role inside the zone.
    void ExtensionTrigger(Engine::Collider* other, bool entering);
    // One hit on a target; `hitType` 3 for a trigger entry, 0 otherwise.
    void Hit(BaseRoleEntity& target, int hitType);
    float BoxLength() const { return m_lengTh; }

    float damageCD = 0.0f, damageValue = 0.0f, m_EndTime = 0.0f;
    std::vector<int> buffIds;
    const DataTable_TargetSelect* selectTarget = nullptr;
    Engine::Collider* m_DamageRange = nullptr;
    ColliderListener* colliderListener = nullptr;
    float m_Radios = 0.0f, m_lengTh = 0.0f, m_currenHitTime = 0.0f;

private:
    void Detach();
    std::vector<BaseRoleEntity*> targetList;
};

// Type 6: buffs on the selected targets at the start.
class BuffEffectItem final : public DrivingEffectItem {
public:
    void OnBeginUse() override;
};

// Type 16: switches skills of the caster on or off at the start.
class SkillCtrlItem final : public DrivingEffectItem {
public:
    void OnBeginUse() override;
};

} // namespace Kestrune
