#pragma once

#include <functional>
#include <map>
#include <vector>

#include "battle/entities/data/BaseEntityData.h"
#include "platform/engine/math/Vector2.h"

namespace Kestrune {

class DataTable_Role;
class DataTable_StageRole;

// The pooled record of every role: table rows, health with its maximum-health composition, speed, and the
// flags and counters that damage, movement, pickups and the leave-screen check use. Roles whose row has a
// CanHittedCount of 1 or more count health in whole hits.
class BaseRoleData : public DataOf<BaseRoleData, BaseEntityData> {
public:
    // Distance-banded speeds of one role: entry index -> numbers of that Speed string.
    class SpeedParms {
    public:
        void AddParam(int index, std::vector<float> values) { speedParams.try_emplace(index, std::move(values)); }
        const std::vector<float>* GetSpeedParam(int index) const;
        int GetParamSize() const { return static_cast<int>(speedParams.size()); }
        std::map<int, std::vector<float>> speedParams;
    };

    // The hero's maximum-health bonus from equipment levels as a fraction; none gives 0.
    inline static std::function<float()> heroMaxHpBonus;
    // Whether a hero is in the battle (GetBaseSpeed answers 0 before); none counts as no hero.
    inline static std::function<bool()> heroPresent;

    void InitData(int entityId, EntityType entityType, int entityTypeId) override;
    void Clear() override;

    virtual void RefreshMaxHp();
    virtual void ResetHp();
    virtual void ResetData();
    virtual void ReduceHp(float amount, bool canConvertToOneCount);
    virtual void IncreaseHp(float amount, bool canConvertToOneCount);
    virtual void ReduceHpRatio(float ratio, bool canConvertToOneCount) { ReduceHp(m_MaxHp * ratio, canConvertToOneCount); }
    virtual void IncreaseHpRatio(float ratio, bool canConvertToOneCount) { IncreaseHp(m_MaxHp * ratio, canConvertToOneCount); }
    virtual void ReduceMaxHp(float amount);
    virtual void IncreaseMaxHp(float amount);
    virtual void ReduceMaxHpRatio(float ratio) { ReduceMaxHp(m_MaxHp * ratio); }
    virtual void IncreaseMaxHpRatio(float ratio) { IncreaseMaxHp(m_MaxHp * ratio); }

    const DataTable_Role* RoleTable() const { return m_RoleTable; }
    bool IsHitCountRole() const;
    float MaxHp() const { return m_MaxHp; }
    float CurrentHp() const { return m_CurrentHp; }
    // Stores and notifies HealthChange.
    void SetCurrentHp(float hp);
    float GetCurrentHpRatio() const { return m_CurrentHp / m_MaxHp; }
    void RefreshCurrentHp(float ratio) { m_CurrentHp = m_MaxHp * ratio; }
    bool IsDie() const { return m_IsDie || m_IsReleased; }
    float BlockRadio() const;

    // Each setter stores the value and refreshes the maximum.
    void SetMaxHpConfigUpRatio(float v) { m_MaxHpConfigUpRatio = v; RefreshMaxHp(); }
    void SetMaxHpFixed(float v) { m_MaxHpFixed = v; RefreshMaxHp(); }
    void SetMaxHpFixedOver(float v) { m_MaxHpFixedOver = v; RefreshMaxHp(); }
    void SetMaxHpMultiplyingPower(float v) { m_MaxHpMultiplyingPower = v; RefreshMaxHp(); }
    void SetMaxHpCodePower(float v) { m_MaxHpCodePower = v; RefreshMaxHp(); }
    void SetRoleMaxHp(float v) { m_RoleMaxHp = v; RefreshMaxHp(); }

    float GetSpeed(float) const { return dataTable_speed + m_SpeedAdd; }
    float GetBaseSpeed(float distance) const;
    static void ClearSpeedTable() { roleSpeedParam.clear(); }

    // What a role's every step reads, together at the front of the role's fields (its owner's update hints
    // fetch it from m_CurrentSpeed).
    float m_CurrentSpeed = 0.0f;
    float m_notHettedTime = 0.0f;
    float dataTable_speed = 0.0f;
    float m_SpeedAdd = 0.0f;
    float m_ExitViewTime = 0.0f;
    float m_CurrentHp = 0.0f;
    float m_MaxHp = 0.0f;
    bool m_Moving = false;
    bool m_IsDie = true;
    bool m_IsCameraVisible = false;
    bool m_HasEnteredView = false;
    bool m_IsShowDeathEffect = false;
    const DataTable_Role* m_RoleTable = nullptr;

    std::function<void()> HealthChange;
    float FaceAngle = 0.0f, TargetFaceAngle = 0.0f;
    bool ShieldRoll = false;
    float AtkRadioByBeatback = 0.0f, AtkRadioByCollision = 0.0f;
    int ShieldCount = 0;
    float ChapterCoinUp = 0.0f;
    float m_BlockRadio = 0.0f;
    float recoveHp = 0.0f;
    Engine::Vector3 DeathPosition = Engine::Vector3::zero();
    float m_MaxHpConfigUpRatio = 0.0f;
    float m_MaxHpFixed = 0.0f;
    float m_MaxHpFixedOver = 0.0f;
    float m_MaxHpMultiplyingPower = 1.0f;
    float m_MaxHpCodePower = 1.0f;
    float m_RoleAttack = 0.0f;
    float m_RoleHp = 0.0f;
    float m_RoleSkillAttack = 0.0f;
    float m_RoleMaxHp = 0.0f;
    float m_roleBornTime = 0.0f;
    Engine::Vector3 MoveDirSpeed = Engine::Vector3::zero();
    Engine::Vector2 m_ScreenPos{0, 0};
    float m_PickingRegion = 0.0f;
    float m_PickingRegionPrisent = 0.0f;
    int HitSoundType = 0;
    int LastBeHitBulletGroupId = 0;
    std::vector<int> LastBeHitKeys;
    std::map<int, float> LastBeHitTimes;
    int entityTypeId = 0;
    const DataTable_StageRole* stageRole = nullptr;
    int stageRoleID = 0;

private:
    inline static std::map<int, SpeedParms> roleSpeedParam;
};

} // namespace Kestrune
