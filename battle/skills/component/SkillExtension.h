#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "battle/entities/roles/RoleServices.h"
#include "battle/skills/component/SlotOrderedMap.h"
#include "battle/skills/groups/EntitySkillGroup.h"
#include "platform/engine/scene/Component.h"

namespace Engine {
class GameObject;
}

namespace Kestrune {

class AnimationAction;
class AnimatorAdapter;
class ISkillAnimator;
class WeaponExtension;

// A role's skill component: owns its skill groups keyed by group serial id (skill group id x 100 + slot),
// runs them each frame in ascending group quality, and is the one door by which weapons and card events
// are added, rebuilt and removed.
class SkillExtension final : public Engine::Component, public IRoleSkills {
public:
    SkillExtension();
    ~SkillExtension() override;

    void Start() override;
    void Update() override;

    void InitSkill() override;
    // Keeps the second-weapon anchor above the owner; while paused, a fire animation plays out.
    void UpdatePauseAnim();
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
    // Appends, without repeats, the skills of level above 9 held by groups of serial id above 0.
    void GetSpecialSkillList(std::vector<int>& skillIds) const;

    // The skill preview: the preview role fires one skill at the given enemies.
    void StartShowHeroSkill(int skillId, std::vector<BaseRoleEntity*> enemies, float startDelay);
    void PauseShowHeroSkill(bool isPause) { m_IsSkillActive = !isPause; }
    void StopShowHeroSkill();
    // Draws (fill 0..1) or hides the reload bar of a group.
    void ReportReload(int groupSerId, float fill);
    void HideReload(int groupSerId);

    // The stacking of groups of one weapon type (the overlay parameters of "SkillOverlayEffect").
    int GetGroupTypeBySerId(int groupSerId) const;
    bool HasSkillOverlayParam(int groupType, int typeId, std::vector<float>* values) const;
    int GetSkillOverlayCount(int groupType) const;
    float SkillOverlayAtkAdd(int groupSerId);
    int SkillOverlayBCountAdd(int groupSerId);
    int SkillOverlayCDCount(int groupSerId) const;
    int SkillOverlayBulletId(int groupSerId);
    bool SkillOverlayCanFire(int groupSerId);
    bool IsFirstInSkillOverlay(int groupSerId, int groupType);
    int SkillOverlayListSort(int groupType) const;
    int SkillOverlayListAngle(int groupType) const;
    // Opens a fire volley of the group's type; whether one was opened.
    bool SkillOverlayFireCDDelay(int groupSerId);
    // Shares the volley's aim: the opener stores its angle, the others take it.
    bool SkillOverlayFireAngle(int groupSerId, float& angle);
    bool IsInOverlayFireGroup(int groupSerId) const;
    void UpdateOverlayGroupFireCount(int groupType, int add);
    bool IsOverlayGroupFireEnd(int groupType) const;
    void ClearOverLayData();

    EntitySkillGroup* FindGroup(int groupSerId);
    const EntitySkillGroup* FindGroup(int groupSerId) const;
    // Grows whenever any component gains or loses a group, or a component comes or goes: a group found by its
    // serial id on a component stays the answer while this holds.
    static uint64_t GroupsRevision() { return groupsRevision; }
    // Serial ids in update order.
    std::vector<int> GroupOrder() const { return entitySkillGroups.Keys(); }

    // Owner notifications reach the groups in the order they subscribed.
    void Subscribe(BaseSkillGroup* group);
    void Unsubscribe(BaseSkillGroup* group);

    // The player's weapon properties by skill-group id (the weapon controller's upgraded values).
    inline static std::function<std::map<int, std::vector<SkillWeaponProp>>()> weaponProps;
    // Runs once a component has started and bound its owner.
    inline static std::function<void(SkillExtension&)> onStarted;
    BaseRoleEntity* m_BaseRole = nullptr;
    int m_LastAddWeaponType = 0;
    int LastAddWeaponType() const override { return m_LastAddWeaponType; }
    float SkillCDAddRadio = 1.0f;
    float SkillFindAreaAddRadio = 1.0f;
    std::map<int, bool> ShieldByATKType;
    std::map<int, std::vector<int>> buffSkillEvents;
    // Per weapon type, the overlay values named by "SkillOverlayEffect", by overlay parameter id.
    std::map<int, std::map<int, std::vector<float>>> SkillOverlayData;
    // Per weapon type, the groups still to fire in the running volley, and the group that opened it.
    std::map<int, int> overlayFireCount;
    std::map<int, int> overlayFireFirst;
    float overlayFireAngle = 0.0f;
    // The fire animation playing on the role.
    std::shared_ptr<AnimationAction> EntityAnimAction;
    // The targets of the skill preview; empty outside one.
    std::vector<BaseRoleEntity*> m_ShowSkillEnemy;
    // The anchor of the role's second weapons, kept above the role.
    Engine::GameObject* m_SecWeaponTrans = nullptr;
    // The role's weapon models, found among its children; its orbiting copies sit under the anchor.
    WeaponExtension* m_WeaponExt = nullptr;
    // The role's animator as the fire animations drive it; none without one.
    ISkillAnimator* Animator() const;

private:
    bool OwnerIsDeadRole() const;
    void ForEachGroup(const std::function<void(EntitySkillGroup&)>& f);
    void SortByQuality();
    // Rebuilds the update order by group quality (stable), descending or ascending.
    void RebuildByQuality(bool descending);
    bool OwnerAliveNonPreview() const;
    void NotifyChange();
    void Forward(void (BaseSkillGroup::*notify)());

    SlotOrderedMap<int, std::unique_ptr<EntitySkillGroup>> entitySkillGroups;
    std::unique_ptr<AnimatorAdapter> animator;
    std::map<int, std::vector<SkillWeaponProp>> skillPropData;
    std::map<int, BulletSkillAddData> bulletAddData;
    std::vector<BaseSkillGroup*> subscribers;
    // Groups removed while the frame's pass runs are kept until it ends.
    std::vector<std::unique_ptr<EntitySkillGroup>> retired;
    int passes = 0;
    bool m_IsSkillActive = false;
    inline static uint64_t groupsRevision = 0;
};

} // namespace Kestrune
