#pragma once

#include "battle/skills/buffs/RoleStatesItem.h"
#include "platform/engine/math/Vector3.h"

namespace Framework {
class GameEventArgs;
}

namespace Kestrune {

// A bonus to one numbered role property, with the immediate effects of health, scale and pick-up range.
class RolePropertyItem : public RoleStatesItem {
public:
    void LogicBegin() override;
    void LogicUpdate(float dt) override;
    void LogicEnd() override;

    int buffStatus = 2;
    int PropertyID = 0;
    float PropertyValue = 0.0f;
    float ScaleValueTiem = 2.0f;
    float ScaleLittkeValueTiem = 1.0f;
    Engine::Vector3 PropertyOld;
};

// A property bonus that follows the weapons the owner carries; refreshed when they change.
class WeaponPropertyItem : public RoleStatesItem {
public:
    void LogicBegin() override;
    void Triger(float) override { Refresh(); }
    void Refresh();

    int GunGroupType = 0;
    int PropertyID = 0;
    float PropertyValue = 0.0f;
    float OldPropertyValue = 0.0f;
    int type = 1;
    int TrigerNum = 0;
};

class LevelMoreItem : public RoleStatesItem {
public:
    void LogicBegin() override;
    void RefreshDataLevel();

    int ChangeProptyType = 0;
    float CurretnPropty = 0.0f;
    float CurretnBasePropty = 0.0f;
};

// Counts while the joystick rests; the bonus holds after the stand time.
class StillStandItem : public RoleStatesItem {
public:
    void LogicBegin() override;
    void LogicUpdate(float dt) override;
    void LogicEnd() override;
    void OnJoystick(const void*, Framework::GameEventArgs&) { m_currentTime = 0.0f; }

    float m_standTime = 0.0f, m_currentTime = 0.0f;
    int ChangeProptyType = 0;
    float CurretnPropty = 0.0f;
    bool isOk = false;
};

class FixByTypeItem : public RoleStatesItem {
public:
    void LogicBegin() override;

    int DamagType = 0;
    int ChangeProptyType = 0;
    float CurretnPropty = 0.0f;
};

class MinMaxItem : public RoleStatesItem {
public:
    void LogicBegin() override;

    float m_Maxange = 100.0f, m_Minange = 100.0f;
};

// A bonus recomputed from a measured quantity through a ramp each time a query reads it.
class DynamicItem : public RoleStatesItem {
public:
    // M above H, 0 below B, linear between.
    float RisingRamp(float x) const;
    // M below H, 0 above B, linear between.
    float FallingRamp(float x) const;

    int DynamicChangeType = 0;
    float DynamicChangeUpperLimit = 0.0f;
    int ChangeProptyType = 0;
    float ChangePropty = 0.0f;
    float ChangeProptyDefine = 0.0f;
    float CurretnPropty = 0.0f;

protected:
    // The owner's speed with its bonuses.
    float OwnerSpeed() const;
    bool OwnerMoves() const;
    float HpPercent() const;
    // The ramp parameters from the row, unless the type takes none.
    void ReadRamp(bool skipForTypes3And11);
};

class DynamicChangeDaItem : public DynamicItem {
public:
    void LogicBegin() override;
    void Recalculate();
    int SingleID = 0;
};

class DynamicSwitchDaItem : public DynamicItem {
public:
    void LogicBegin() override;
    void Recalculate(int count);
    void RecalculateLength(float length);
    int GunType = 0;
};

class DynamicWeaponDaItem : public DynamicItem {
public:
    void LogicBegin() override;
    void Recalculate(int count);
    void RecalculateLength(float length);
    int AttackType = 0;
};

class DynamicRoleDaItem : public DynamicItem {
public:
    void LogicBegin() override;
    void LogicUpdate(float dt) override;
    void LogicEnd() override;
    void OnJoystick(const void*, Framework::GameEventArgs&) { m_currentStillTime = 0.0f; }
    void Recalculate();
    void RecalculateMonsterNumber(int n);
    void RecalculateTargetSpeed(float v);
    void RecalculateTargetHp(float h);
    void RecalculateLength(float len);
    void RecalculateBulletFlyLength(float len);

    float m_currentStillTime = 0.0f;
};

} // namespace Kestrune
