#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/skills/groups/BulletSkillAddData.h"
#include "platform/engine/math/Vector3.h"

namespace Kestrune {

class BaseEntity;
class AnimationAction;
class BaseRoleEntity;
class DataTable_SkillGroup;
class EntitySkill;
class EntitySkillEvent;
class SkillBullet;
class SkillExtension;
class SkillSummons;

// The weapon properties the skill code reads (SkillPropType ids).
enum class SkillPropType {
    AtkPower = 301, FireCD = 302, FireLength = 303, BulletAtkRate = 304, BulletFireSpeed = 305, BulletIsDot = 306,
    BulletBotCD = 307, AtkEnemyPowerRate = 308, BulletGroupCD = 309, BulletCross = 310, BulletRepel = 311,
    BulletAliveTime = 312, BulletAtkRange = 313, AtkBossPowerRate = 314, BulletNumber = 315
};

// One of the player's weapon properties.
struct SkillWeaponProp {
    int propId = 0;
    float value = 0.0f;
};

// A skill-event id and its time-trigger accumulator, carried across a weapon rebuild.
struct SkillEventData {
    int Id = 0;
    float triggerCDTimes = 0.0f;
};

// The shared state of a weapon's skills: owner, weapon properties, running bullets, the per-event
// adjustments and bullet modifiers that results write. Forwards every notification to its skills.
class BaseSkillGroup {
public:
    virtual ~BaseSkillGroup();
    virtual void LogicUpdate();
    // Unsubscribes from the owner's notifications.
    virtual void ClearData();

    void ActionRoleMoveStart();
    void ActionRoleMoveStop();
    void ActionRoleRollStart();
    void ActionRoleRollStop();
    void ActionRoleRelive();
    void EventToBeHurt();
    void EventOnHitEntity(SkillBullet& bullet, BaseEntity* entity);
    void EventOnFireStart(int eventId, float angle);
    void EventOnFireEnd(int eventId);
    void EventOnBulletEnd(SkillBullet& bullet);
    void EventOnBulletRebound(SkillBullet& bullet);
    void EventOnBulletOnGround(SkillBullet& bullet);
    void EventOnBulletLifeOnce(SkillBullet& bullet);
    void EventOnBulletUpdateCD(SkillBullet& bullet);

    void ResetSkillTriggerCD(float delay);
    void ResetOverlayTriggerCD(float delay, bool active);
    bool HasOwnSkill(int skillId) const;
    float GetWeaponPropData(SkillPropType propType, float initProp, const std::vector<int>* ignores) const;
    BulletSkillAddData& BulletAddData(int key) { return bulletAddData[key]; }
    // The group's record for key combined with the role-wide one.
    BulletSkillAddData GetBulletAddData(int key);
    int GetRunningBulletCount(int property, std::vector<SkillBullet*>* bullets) const;
    std::map<int, std::vector<SkillEventData>> GetCurSkillData() const;
    // Sums over the skills of their main fire-bullet count and attack (read by the weapon overlay).
    int GetMainFireBulletCount();
    float GetMainFireBulletAtk();
    // Every event leaves its firing state and stops its fire sound.
    void ResetOverlayFireState();
    void UpdatePickupRefresh(int id);
    void RemoveSkillEvent(int eventId);

    int m_GroupSerId = 0;
    int m_GroupId = 0;
    int m_GroupType = 0;
    int m_GroupQuality = 0;
    int m_GroupATKType = 0;
    bool m_IsMutation = false;
    bool m_UpdatePickRefresh = false;
    const DataTable_SkillGroup* m_Data = nullptr;
    BaseRoleEntity* m_OwnerEntity = nullptr;
    SkillExtension* m_SkillMgr = nullptr;
    std::vector<std::unique_ptr<EntitySkill>> m_SkillItems;
    float m_StartTime = 0.0f;
    float m_DamageStatistics = 0.0f;
    std::vector<SkillBullet*> m_RunningBullets;
    std::map<int, float> m_FireAngles;
    // Per skill-event id, the fire animation named by "SkillAction".
    std::map<int, std::shared_ptr<AnimationAction>> FireAnimAction;
    // The group's summons that are alive; a summons leaves the list when its time is up.
    std::vector<SkillSummons*> m_Summons;
    std::vector<int> m_SummonsUpdateEvents;
    std::vector<SkillWeaponProp> weaponPropData;
    std::map<int, BulletSkillAddData> bulletAddData;
    bool IsSurroundMoveLoop = false;
    struct SuckInData {
        int bulletId = 0;
        float range = 0.0f, power = 0.0f;
    };
    bool hasSuckInData = false;
    SuckInData bulletSuckInData;
    std::map<int, int> BulletIdChange;
    std::map<int, float> BulletUpdateEvent, BulletLifeTimeEvent;
    std::map<int, int> SkillAgainCount;
    std::map<int, float> SkillAgainDelay, SkillAgainFireAngle;
    std::map<int, std::string> ReplaceFireEvent;
    std::map<int, int> ShieldSkillEvent;
    std::map<int, float> SkillCDAddRadio, SkillAddFireAngle, SkillFindAreaAddRadio;
    std::map<int, int> ShieldTriggerTimeCD;
    bool bulletAverageAngle = false;
    float weaponDamageAdd = 0.0f;
    float launchIntervalCoefficient = 1.0f;
    float distanceCDRadio = 1.0f;
    float bulletStunTargetTimeAdd = 0.0f;

protected:
    BaseSkillGroup() = default;
    // Walks the skills by index, reading the length at each step: skills may leave or join meanwhile.
    template <typename F>
    void ForEachSkill(F&& f);
    bool subscribed = false;
    // Skills taken out of the list stay alive until the next frame: a skill may remove itself.
    std::vector<std::unique_ptr<EntitySkill>> retired;
};

// The only kind of group made: adds and removes skills, clears, applies and reverts attribute results.
class EntitySkillGroup final : public BaseSkillGroup {
public:
    EntitySkillGroup(int groupSerId, int groupId, SkillExtension& extension);

    void LogicUpdate() override;
    using BaseSkillGroup::ClearData;
    void ClearData(bool hardClear);

    void AddSkill(int skillId, float cdTime, int isEventAdd);
    void AddSkill(int skillId, const std::vector<SkillEventData>& cdTime, int isEventAdd);
    void RemoveSkill(int skillId);
    void ForceDesRunningBullet(bool hardForce);
    void SpawnSummons(int id, Engine::Vector3 pos, Engine::Vector3 angle);
    // The spawn control hands over a summons it showed for this group.
    void OnSummonsShown(SkillSummons& summons);
    void RemoveSummons(SkillSummons& summons);
    // Applies (isEffect) or reverts one attribute result; whether `result` names one.
    bool CheckUpdateAttrData(EntitySkillEvent& skillEvent, std::string_view result,
                             const std::vector<std::string>& resultParams, bool isEffect);
    // Whether `result` names an attribute result.
    static bool IsAttributeResult(std::string_view result);

private:
    EntitySkill* MakeSkill(int skillId, int isEventAdd);
    bool clearing = false;
};

} // namespace Kestrune
