#pragma once

#include <memory>
#include <vector>

namespace Kestrune {

class BaseEntity;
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

    EntitySkillGroup* m_SkillGroup = nullptr;
    const DataTable_Skill* m_Data = nullptr;
    int m_SkillId = 0;
    int m_SerializeId = 0;
    bool m_IsOwnWeapon = false;
    int m_WeaponId = 0;
    std::vector<std::unique_ptr<EntitySkillEvent>> m_SkillEvent;
    int bulletRecycleCount = 0;

private:
    template <typename F>
    void ForEachEvent(F&& f);
    // Events taken out of the list stay alive until the next frame: a result may remove its own event.
    std::vector<std::unique_ptr<EntitySkillEvent>> retired;
};

} // namespace Kestrune
