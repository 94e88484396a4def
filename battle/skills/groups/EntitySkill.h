#pragma once

#include <memory>
#include <vector>

#include "platform/engine/math/Vector3.h"

namespace Kestrune {

class BaseEntity;
class ISkillWeaponView;
class DataTable_Skill;
class EntitySkillEvent;
class EntitySkillGroup;
class SkillBullet;
class SkillExtension;
struct SkillEventData;

// One skill (a weapon level): a row of the Skill table and its skill events, in order. Walks over the
// events visit those present when the walk starts and still present at their turn.
class EntitySkill {
public:
    EntitySkill();
    ~EntitySkill();
    EntitySkill(const EntitySkill&) = delete;
    EntitySkill& operator=(const EntitySkill&) = delete;

    void InitSkill(int serId, int skillId, EntitySkillGroup& skillGroup);
    void LogicUpdate();
    void ClearSkill();

    void ActionRoleMoveStart();
    void ActionRoleMoveStop();
    void ActionRoleRollStart();
    void ActionRoleRollStop();
    void ActionRoleRelive();
    void ActionShieldDisappear();
    void EventToBeHurt();
    void EventOnHitEntity(SkillBullet& bullet, BaseEntity* entity);
    void EventOnFireStart(int eventId);
    void EventOnFireEnd(int eventId);
    void EventOnBulletEnd(SkillBullet& bullet);
    void EventOnBulletRebound(SkillBullet& bullet);
    void EventOnBulletOnGround(SkillBullet& bullet);
    void EventOnBulletLifeOnce(SkillBullet& bullet);
    void EventOnBulletUpdateCD(SkillBullet& bullet);

    void AddSkillEvent(const std::vector<int>* eventIds);
    // Clears and removes the event; a skill left without events asks the component to remove it.
    void RemoveSkillEvent(EntitySkillEvent* ev);
    void RemoveSkillEvent(int eventId);
    void RemoveSkillEventBuff(int eventId);
    void SetEventTriggerCD(float time);
    void SetEventTriggerCD(const std::vector<SkillEventData>& saved);
    void SetOverlayTriggerCD(float time);
    SkillExtension* GetSkillMgr() const;
    EntitySkillEvent* FindEvent(int eventId) const;

    // Ends the fire data of fired weapons: every event leaves its firing state.
    void ResetData();
    void ResetOverlayFireState();

    // The weapon model of the skill, asked of the role's weapon view by serialize id.
    bool IsOwnerMainWeapon() const;
    bool IsOwnerSecWeapon() const;
    bool IsOwnerSprintWeapon() const;
    bool IsOwnerSummonsTower() const;
    void SetOwnerWeaponVisible(bool show);
    Engine::Vector3 GetFireTransPosition() const;
    Engine::Vector3 GetWeaponPos() const;
    float GetFireOffsetAngle() const;
    void PlayFireEffect(int effectId);
    // Where a bullet fired at `fireAngle` from `initPos` leaves.
    Engine::Vector3 GetFirePoint(Engine::Vector3 initPos, float fireAngle) const;
    // The count and attack of the main bullets that the skill's fire-bullet results fire.
    int GetMainFireBulletCount();
    float GetMainFireBulletAtk();

    EntitySkillGroup* m_SkillGroup = nullptr;
    const DataTable_Skill* m_Data = nullptr;
    int m_SkillId = 0;
    int m_SerializeId = 0;
    bool m_IsOwnWeapon = false;
    int m_WeaponId = 0;
    std::vector<std::unique_ptr<EntitySkillEvent>> m_SkillEvent;
    int bulletRecycleCount = 0;
    // Expires with the skill; fire animations made by its events check it.
    std::shared_ptr<bool> lifeToken = std::make_shared<bool>(true);

private:
    ISkillWeaponView* WeaponView() const;
    template <typename F>
    void ForEachEvent(F&& f);
    // Events taken out of the list stay alive until the next frame: a result may remove its own event.
    std::vector<std::unique_ptr<EntitySkillEvent>> retired;
};

} // namespace Kestrune
