#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Kestrune {

class BaseRoleEntity;
class DataTable_AnimAction;
class DataTable_Animation;
class EntitySkill;
class EntitySkillEvent;

// The fire animation of a skill event: plays the attack clip on the role's animator (turned to the aim while
// the role moves) or fires a second weapon, waits for the salvo's end, lets the clip run out and blends back.
class AnimationAction {
public:
    AnimationAction(EntitySkillEvent& skillEvent, int actionId);

    void PlayFireAction(float angle);
    void BlendTreeAction(float angle);
    void ResetBlendAction();
    void StopFireAction();
    void StopFireActionByBullet();
    void UpdateLogic();
    void LeftOutFireAction();
    void ClearData();

    bool IsActionRunning() const { return m_IsActionRunning; }
    // The priority of the start clip; 0 without one.
    int Priority() const;
    // Direction (1 ahead, 2 one side, 3 the other) and turn ratio of an aim relative to the owner's facing.
    int GetAnimDir(float angle) const;
    float GetAnimRadio(float angle) const;

    static constexpr const char* gunFireTrigger = "GunFire";
    static constexpr const char* gunFRotTrigger = "GunFireRotate";

private:
    float RelativeAngle(float angle) const;
    bool OnSecWeapon() const;
    bool OwnerMoving() const;
    bool RotatesByTarget() const;
    void Animate(const std::string& name, int value, float speed) const;
    void Animate(const std::string& name, float value, float speed) const;
    void Animate(const std::string& name, bool value) const;
    int SerializeId() const;

    bool m_IsActionRunning = false;
    BaseRoleEntity* m_OwnerEntity = nullptr;
    EntitySkill* m_OwnerSkill = nullptr;
    // The skill may go before its action: the action then treats it as gone.
    std::weak_ptr<bool> skillAlive;
    const DataTable_AnimAction* m_Data = nullptr;
    std::vector<const DataTable_Animation*> m_ActionAnims;
    const DataTable_Animation* startAnim = nullptr;
    float animWaitTime = 0.0f;
    bool isAnimWating = false;
    bool isResetBlending = false;
    float resetBlendTime = 0.0f;
};

} // namespace Kestrune
