#pragma once

#include <vector>

#include "battle/entities/roles/EnemySkillRunner.h"
#include "platform/engine/math/Vector3.h"

namespace Kestrune {

class BaseRoleEntity;
class DataTable_DrivingSkill;
class DataTable_TargetSelect;
class DrivingEffectItem;

// The enemy's skill runner: builds a skill's steps from its DrivingSkill row, runs them on the skill clock,
// repeats the skill at boss overload and keeps the forced positions and target selection its steps share.
class DrivingSkillController final : public IEnemySkillRunner {
public:
    ~DrivingSkillController() override;

    void Init(EnemyEntity& owner) override;
    void BeginUseSkill(int skillId, int step) override;
    bool IsUsingSkill() const override { return m_CurrentDrivingSkill != nullptr; }
    bool IsCanMove() const override;
    void LogicUpdate(float dt) override;
    void SkillUseEnd() override;

    void GetSelectTarget(const DataTable_TargetSelect& row, std::vector<BaseRoleEntity*>& out, BaseRoleEntity* self) const;
    // The forced position at the cursor; the cursor wraps to the first position past the end.
    Engine::Vector3 GetCurrentPos();
    // The owner's boss overload level (0 when not overloaded).
    int OverloadLevel() const;

    EnemyEntity* owner = nullptr;
    float m_currentTime = 0.0f;
    float m_durationTime = 0.0f;
    float m_ScaleTime = 1.0f;
    float m_Scope = 1.0f;
    float m_BulletScale = 1.0f;
    int m_RepeatCount = 0;
    const DataTable_DrivingSkill* m_CurrentDrivingSkill = nullptr;
    // Taken from the reference pool at the start, given back at the end.
    std::vector<DrivingEffectItem*> skillEffectItems;
    std::vector<Engine::Vector3> m_forcePosList;
    int m_currentForce = 0;

    // The frame time of the engine (the first update inside BeginUseSkill).
    static float EngineFrameTime();

private:
    void Begin(int skillId, bool isRepert);
    void End(bool allowRepeat);
    DrivingEffectItem* MakeStep(int effectId);
    void ReleaseSteps();
};

// A pooled step of a DrivingType; a plain step for a kind without behaviour.
DrivingEffectItem* AcquireDrivingEffectItem(int drivingType);

} // namespace Kestrune
