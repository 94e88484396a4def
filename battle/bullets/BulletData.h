#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <typeinfo>
#include <vector>

#include "app/Game.h"
#include "battle/entities/data/BaseEntityData.h"
#include "battle/skills/groups/BulletSkillAddData.h"
#include "platform/engine/CacheLine.h"
#include "platform/framework/entity/EntityComponent.h"

namespace Kestrune {

class BaseEntity;
class BaseRoleEntity;
class BulletEntity;
class DataTable_Bullet;
class EntitySkill;
class EntitySkillEvent;
class EntitySkillGroup;
class SkillExtension;

// The pooled record of one bullet show: the row, the launching event, group and role, and the numbers the
// bullet computes from them (attack, pierce count, damage-over-time interval, life, size, speed, crits), the
// inside list and the hit list. Cache-line aligned, so that the fields every frame reads keep to their lines.
class alignas(Engine::kCacheLine) BulletData : public DataOf<BulletData, BaseEntityData> {
public:
    using BaseEntityData::InitData;
    // Ids, the row `bulletId` and the launching event (none for a bullet fired outside a weapon), then ResetData.
    void InitData(int entityId, EntityType entityType, int entityTypeId, int bulletId, EntitySkillEvent* skillEvent);
    // Everything again from the row, the launcher and the modifiers.
    void ResetData();
    // The attack follows the launcher's current attack.
    void RefreshDamage(const BaseRoleEntity* launcher);
    void Clear() override;

    // The launcher while it is shown; none once it is gone.
    BaseRoleEntity* Launcher() const { return Launcher(m_LancherEntityId); }
    // The same, given the record's launcher id as the caller keeps it: the record itself is read only when the
    // launcher found last is not the answer.
    BaseRoleEntity* Launcher(int launcherId) const {
        const LastLauncher& last = lastLauncher;
        if (launcherId && last.id == launcherId &&
            last.revision == Framework::EntityComponent::HiddenRevision() && last.entities == Game::Entity)
            return last.launcher;
        return FindLauncher();
    }
    // The launching group, skill and event while they exist; none once the weapon is gone.
    EntitySkillGroup* LancherSkilGroup() const;
    // The launcher's skills while it is shown.
    SkillExtension* LauncherSkills() const;
    EntitySkill* LancherSkill() const;
    EntitySkillEvent* LancherSkillEvent() const;
    // The same from the launcher or the group just found, without finding them again.
    SkillExtension* LauncherSkills(const BaseRoleEntity& launcher) const;
    EntitySkillGroup* LancherSkilGroup(const BaseRoleEntity& launcher) const;
    EntitySkill* LancherSkill(const EntitySkillGroup& group) const;
    EntitySkillEvent* LancherSkillEvent(const EntitySkillGroup& group) const;

    void OnTriggerEnterEntity(BaseRoleEntity& role);
    // Ends the role's swallow, then one entry of the role leaves the inside list.
    void OnTriggerExitEntity(BaseRoleEntity& role);
    // Whether a role's exit can change anything: some role is inside, or a swallow may need ending.
    bool ExitMatters() const { return swallowBegun_ || !triggerInRoles.empty(); }
    // Ends the swallow of every role inside; the list stays.
    void CancelTriggerEntityStatus();
    bool IsInside(const BaseRoleEntity& role) const;
    void OnHitEnterEntity(BaseRoleEntity& role);
    void OnClearHitedEntity() { hitedRoles.clear(); }
    bool HasHitedEntity(const BaseRoleEntity& role) const;
    // Whether addAreaBuffs grants anything, asked without reaching the map's line.
    bool HasAreaBuffs() const { return hasAreaBuffs_; }

    // The launching group's bullet events (nothing without a group).
    void OnHitEntity(BulletEntity& bullet, BaseEntity* entity) const;
    void OnBulletEnd(BulletEntity& bullet) const;
    void OnBulletRebound(BulletEntity& bullet) const;
    void OnBulletOnGround(BulletEntity& bullet) const;
    void OnBulletLifeEvent(BulletEntity& bullet) const;
    void OnBulletUpdate(BulletEntity& bullet) const;

    // Weapon property P of the launching group on an initial value (the initial value without a group).
    float WeaponProp(int propId, float initial) const { return WeaponProp(LancherSkilGroup(), propId, initial); }
    // Weapon buff K of the launcher for its group, a percentage.
    float WeaponBuff(int kind) const { return WeaponBuff(Launcher(), LancherSkilGroup(), kind); }
    // The same with the launcher and its group as just found.
    float WeaponProp(EntitySkillGroup* group, int propId, float initial) const;
    float WeaponBuff(BaseRoleEntity* launcher, EntitySkillGroup* group, int kind) const;
    // Role property N of the launcher just found, a percentage.
    static float RoleProperty(const BaseRoleEntity* launcher, int propertyId);

    // The launcher and its group, skill and event by their ids (a weapon may be taken away while its bullets
    // fly), with the launcher's skills as found last: what finding them reads, in the line of the base's last
    // fields.
    int m_LancherEntityId = 0;
    int m_LancherGroupSerId = 0;
    int m_LancherSkillId = 0;

private:
    // The launcher's skills found last, by the launcher's entity id and its object's structure: asked several
    // times per hit.
    mutable int skillsOf_ = 0;

public:
    int m_LancherEventId = 0;

private:
    mutable uint64_t skillsVersion_ = 0;
    mutable SkillExtension* skills_ = nullptr;

public:
    // The row and the roles by entity id (a role may be released while the bullet flies), which every hit reads,
    // in the next line.
    const DataTable_Bullet* m_Data = nullptr;
    std::vector<int> triggerInRoles;
    std::vector<int> hitedRoles;
    BulletEntity* m_ParentEntity = nullptr;
    BulletEntity* m_DataOwner = nullptr;
    int m_AttackEntityId = 0;
    int groupId = 0;
    float fireAngle = 0.0f;
    float bulletAtkArea = 0.0f;
    float lifeEventTime = 0.0f;
    float lifeEventCD = 0.0f;
    float bulletAtk = 0.0f;
    int bulletCross = 0;
    float bulletAliveTime = 0.0f;
    float bulletDotCDTime = 0.0f;
    float bulletDataSpeed = 0.0f;
    float bulletDamageRange = 0.0f;
    float attackNumber = 0.0f;
    float attackCritProbability = 0.0f;
    float attackCritDamage = 0.0f;
    float attackDamageNormal = 0.0f;
    float attackDamageBoss = 0.0f;
    float bulletStunTargetTime = 0.0f;
    bool hasSuckIn = false;

private:
    // Beside the fields a hit reads.
    bool hasAreaBuffs_ = false;

public:
    int suckInBulletId = 0;
    float suckInRange = 0.0f, suckInPower = 0.0f;
    bool surroundMoveLoop = false;
    BulletSkillAddData skillAddData;
    std::map<int, std::vector<int>> addAreaBuffs;

    // The attack bonus of the player's weapon levels (a ratio); none counts 0.
    inline static std::function<float()> weaponAttackBonus;
    // Told before a bullet begins a swallow: until then no role holds a swallow that a bullet ends.
    static void NoteSwallowBegun() { swallowBegun_ = true; }

private:
    // Most bullets share a launcher, and a launcher found by its id stays the answer until an entity is hidden.
    struct LastLauncher {
        const Framework::EntityComponent* entities = nullptr;
        uint64_t revision = 0;
        int id = 0;
        BaseRoleEntity* launcher = nullptr;
        // The logic object it was cast from, and that object's type: the same object of the same type casts the
        // same, so a new record of the same launcher skips the cast.
        const Framework::EntityLogic* logic = nullptr;
        const std::type_info* type = nullptr;
    };
    static LastLauncher lastLauncher;
    // The lookup behind Launcher's answer for the launcher found last.
    [[gnu::noinline]] BaseRoleEntity* FindLauncher() const;
    // The lookup behind LauncherSkills' answer for another launcher or a changed object.
    [[gnu::noinline]] SkillExtension* FindSkills(const BaseRoleEntity& launcher) const;

    inline static bool swallowBegun_ = false;
    // The launcher found last, by its entity id and logic object: asked several times per bullet and frame.
    mutable int launcherId_ = 0;
    mutable const void* launcherLogic_ = nullptr;
    mutable BaseRoleEntity* launcher_ = nullptr;
};

inline BulletData::LastLauncher BulletData::lastLauncher;

} // namespace Kestrune
