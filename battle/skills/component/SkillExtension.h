#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "battle/entities/roles/RoleServices.h"
#include "battle/skills/component/SlotOrderedMap.h"
#include "battle/skills/groups/EntitySkillGroup.h"
#include "platform/engine/scene/Component.h"

namespace Kestrune {

// A role's skill component: owns its skill groups keyed by group serial id (skill group id x 100 + slot),
// runs them each frame in ascending group quality, and is the one door by which weapons and card events
// are added, rebuilt and removed.
class SkillExtension final : public Engine::Component, public IRoleSkills {
public:
    SkillExtension();
    ~SkillExtension() override;

    void Start() override { InitSkill(); }
    void Update() override;

    void InitSkill() override;
    void SkillLogic();
    void StartStage();
    void ActiveSkillSystem(bool active) override;
    bool IsSkillActive() const { return m_IsSkillActive; }

    int GetGroupSerId(int skillId, int posId) const;
    int GetGroupId(int skillId) const;
    int GetGroupType(int skillId) const;
    void AddSkill(int skillId, int posId) override;
    void AddSkillBySerId(int groupSerId, int groupId, int skillId, float cdTime);
    void AddSkillBySerId(int groupSerId, int groupId, int skillId, const std::vector<SkillEventData>& cdTimes);
    void AddSkillGroup(int skillId, int posId);
    void AddSkillEvent(int skillId, int posId, const std::vector<int>& eventIds) override;
    void AddBuffSkillEvent(int groupType, const std::vector<int>& eventIds);
    void UpdateSkillGroup(int groupId, const std::vector<int>& skillIds, const std::vector<int>& skillEventIds,
                          int realGroupId) override;
    void ReplaceSkillGroup(int newSkillId, int posId);
    void PlayBuffSkill(int skillId) { AddSkill(skillId, 0); }

    void RemoveSkill(int skillId, int posId) override;
    void RemoveSkillGroup(int groupSerId);
    void RemoveSkillGroup(int skillId, int posId);
    void ClearScreen() override;
    void ClearAllSkill() override;

    void ResetSkillTriggerCD(float time);
    void ResetOverlayTriggerCD(float time);
    void ResetSkillGroupCD(int weaponType);
    void PickupForceRefresh(int skillId);

    float GetSkillStartTime(int groupSerId) const;
    float GetDamageStatistics(int groupSerId) const;
    void DamageStatistics(int groupSerId, float damage) override;
    bool IsHaveSkill(int skillId) const;
    bool IsHaveSkillGroup(int groupId) const;
    std::vector<int> GetSkillListByID(int groupId) const;
    std::vector<int> GetOwnerSkillGroupId() const;
    float GetBaseAttack() const override;
    // The average of a property over the player's weapons that have it; none when no weapon has it.
    std::vector<SkillWeaponProp> GetSkillPropData(SkillPropType propType);
    const std::vector<SkillWeaponProp>* GetSkillPropData(int groupId);
    void UpdateSkillPropData();
    BulletSkillAddData& BulletAddData(int key) { return bulletAddData[key]; }
    bool IsShieldByATKType(int atkType) const;
    // Draws (fill 0..1) or hides the reload bar of a group.
    void ReportReload(int groupSerId, float fill);
    void HideReload(int groupSerId);
    // Volley stacking of same-type groups comes with the weapon overlay; until then no group waits.
    bool IsInOverlayFireGroup(int) const { return false; }

    EntitySkillGroup* FindGroup(int groupSerId);
    const EntitySkillGroup* FindGroup(int groupSerId) const;
    // Serial ids in update order.
    std::vector<int> GroupOrder() const { return entitySkillGroups.Keys(); }

    // Owner notifications reach the groups in the order they subscribed.
    void Subscribe(BaseSkillGroup* group);
    void Unsubscribe(BaseSkillGroup* group);

    // The player's weapon properties by skill-group id (the weapon controller's upgraded values).
    inline static std::function<std::map<int, std::vector<SkillWeaponProp>>()> weaponProps;
    BaseRoleEntity* m_BaseRole = nullptr;
    int m_LastAddWeaponType = 0;
    int LastAddWeaponType() const override { return m_LastAddWeaponType; }
    float SkillCDAddRadio = 1.0f;
    float SkillFindAreaAddRadio = 1.0f;
    std::map<int, bool> ShieldByATKType;
    std::map<int, std::vector<int>> buffSkillEvents;
    // Per weapon type, the overlay values named by "SkillOverlayEffect" (read by the weapon overlay).
    std::map<int, std::map<int, std::vector<float>>> SkillOverlayData;

private:
    bool OwnerIsDeadRole() const;
    void ForEachGroup(const std::function<void(EntitySkillGroup&)>& f);
    void SortByQuality();
    void NotifyChange();
    void Forward(void (BaseSkillGroup::*notify)());

    SlotOrderedMap<int, std::unique_ptr<EntitySkillGroup>> entitySkillGroups;
    std::map<int, std::vector<SkillWeaponProp>> skillPropData;
    std::map<int, BulletSkillAddData> bulletAddData;
    std::vector<BaseSkillGroup*> subscribers;
    // Groups removed while the frame's pass runs are kept until it ends.
    std::vector<std::unique_ptr<EntitySkillGroup>> retired;
    int passes = 0;
    bool m_IsSkillActive = false;
};

} // namespace Kestrune
