/*
 * Fills a bullet's pooled record from its table row, its launcher and the launching weapon group,
 * and answers the bullet's questions about them while it flies. The launcher, group, skill and
 * event are kept as ids and looked up again on use, each lookup building on the one before and
 * giving null once a link is gone. Caches in the record and shared by all records shorten the
 * launcher and skill lookups; entity ids, a hide revision and a structure version tell when they
 * are stale. InitData starts a show, ResetData computes the numbers, and Clear empties the record
 * for its next use.
 */
#include "battle/bullets/BulletData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <typeinfo>

#include "app/Game.h"
#include "app/text/TextParsing.h"
#include "battle/bullets/BulletEntity.h"
#include "battle/entities/data/Rows.h"
#include "battle/entities/roles/BaseRoleEntity.h"
#include "battle/entities/show/EntityUtility.h"
#include "battle/skills/buffs/ControlItems.h"
#include "battle/skills/buffs/RoleStates.h"
#include "battle/skills/component/SkillExtension.h"
#include "battle/skills/events/EntitySkillEvent.h"
#include "battle/skills/groups/EntitySkill.h"
#include "battle/skills/groups/EntitySkillGroup.h"
#include "data/tables/DataTables.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/entity/Entity.h"
#include "platform/framework/entity/EntityComponent.h"

namespace Kestrune {

namespace {

float First(const std::vector<float>& values) { return values.empty() ? 0.0f : values.front(); }

// Back to no modifiers: rebuilt in place, without a temporary to move from and tear down. Every member has its
// initializer: default-initialized, the record is not zeroed first.
void ResetSkillAdd(BulletSkillAddData& add) {
    std::destroy_at(&add);
    ::new (static_cast<void*>(&add)) BulletSkillAddData;
}

// How many groups of the weapon's type share its interval (1 unless the type overlays it).
int OverlayCDCount(const EntitySkillGroup& group) {
    // A group without an owner, or an owner without skills, counts as 1, which leaves the interval
    // undivided.
    BaseRoleEntity* owner = group.m_OwnerEntity;
    auto* skills = owner ? owner->gameObject()->GetComponent<SkillExtension>() : nullptr;
    return skills ? skills->SkillOverlayCDCount(group.m_GroupSerId) : 1;
}

} // namespace

// The ids must be stored before ResetData, which finds the launcher and group through them. An id
// of 0 stands for none, as for a bullet fired without an event.
void BulletData::InitData(int entityId, EntityType entityType, int entityTypeId, int bulletId,
                          EntitySkillEvent* skillEvent) {
    BaseEntityData::InitData(entityId, entityType, entityTypeId);
    SetEntityAssetId(entityTypeId);
    m_Data = BattleRow<DataTable_Bullet>(bulletId);
    m_LancherEventId = skillEvent ? skillEvent->m_EventId : 0;
    m_LancherSkillId = skillEvent && skillEvent->m_OwnerSkill ? skillEvent->m_OwnerSkill->m_SkillId : 0;
    EntitySkillGroup* group = skillEvent ? skillEvent->m_OwnerSkillGroup : nullptr;
    m_LancherGroupSerId = group ? group->m_GroupSerId : 0;
    m_LancherEntityId = group && group->m_OwnerEntity ? group->m_OwnerEntity->Id() : 0;
    // ResetData sets the modifiers from a row only: without one, those of the pooled record's last show go here.
    if (!m_Data) ResetSkillAdd(skillAddData);
    ResetData();
}

BaseRoleEntity* BulletData::FindLauncher() const {
    // Read before the lookup: if an entity were hidden meanwhile, the stored revision would be the
    // older one and the next call would look again.
    const uint64_t revision = Framework::EntityComponent::HiddenRevision();
    Framework::Entity* entity = m_LancherEntityId && Game::Entity ? Game::Entity->GetEntity(m_LancherEntityId) : nullptr;
    // A launcher that is not found is not cached, so lastLauncher keeps its earlier answer for
    // other bullets.
    if (!entity) return nullptr;
    // An id names one show, and a show keeps its logic object: the same pair gives the same launcher.
    Framework::EntityLogic* const logic = entity->Logic();
    const std::type_info* const type = logic ? &typeid(*logic) : nullptr;
    const LastLauncher& last = lastLauncher;
    // The object of the launcher found last, of the same type, casts the same: the record's own pair is read
    // only for another.
    BaseRoleEntity* launcher = nullptr;
    // The type is compared as well as the address, since a freed address can be reused by an
    // object of another class. last.type is set whenever last.logic is, so it can be dereferenced
    // here.
    if (logic && logic == last.logic && *type == *last.type) {
        launcher = last.launcher;
    } else {
        // The cast runs only for a new id or logic object. A logic that is no role gives null, and
        // that null is kept as the answer too.
        if (launcherId_ != m_LancherEntityId || launcherLogic_ != logic) {
            launcherId_ = m_LancherEntityId;
            launcherLogic_ = logic;
            launcher_ = dynamic_cast<BaseRoleEntity*>(logic);
        }
        launcher = launcher_;
    }
    lastLauncher = {Game::Entity, revision, m_LancherEntityId, launcher, logic, type};
    return launcher;
}

namespace {

// The skills found last by any record: the records of a burst share their launcher, and no hide came between.
struct LastSkills {
    const Framework::EntityComponent* entities = nullptr;
    uint64_t revision = 0;
    int id = 0;
    // The structure version of the launcher's object when the skills were read; adding a component
    // later makes the entry stale.
    uint64_t version = 0;
    SkillExtension* skills = nullptr;
};
LastSkills lastSkills;

} // namespace

SkillExtension* BulletData::LauncherSkills() const {
    BaseRoleEntity* launcher = Launcher();
    return launcher ? LauncherSkills(*launcher) : nullptr;
}

// Answers from the record's own cache while the launcher's id and its object's structure version
// both match. A null answer is cached like any other, so a launcher without skills is not searched
// on every call.
SkillExtension* BulletData::LauncherSkills(const BaseRoleEntity& launcher) const {
    // A show keeps its object, and the object's components hold until its structure changes.
    if (skillsOf_ != launcher.Id() || skillsVersion_ != launcher.gameObject()->structureVersion())
        return FindSkills(launcher);
    return skills_;
}

SkillExtension* BulletData::FindSkills(const BaseRoleEntity& launcher) const {
    const Engine::GameObject& object = *launcher.gameObject();
    skillsOf_ = launcher.Id();
    skillsVersion_ = object.structureVersion();
    LastSkills& last = lastSkills;
    const uint64_t revision = Framework::EntityComponent::HiddenRevision();
    // The shared entry serves only if launcher, structure, hide revision and entity component all
    // agree; otherwise GetComponent runs once and the result is stored for the next record. The
    // record's own copy is refreshed either way.
    if (last.id != skillsOf_ || last.version != skillsVersion_ || last.revision != revision ||
        last.entities != Game::Entity)
        last = {Game::Entity, revision, skillsOf_, skillsVersion_, object.GetComponent<SkillExtension>()};
    skills_ = last.skills;
    return skills_;
}

EntitySkillGroup* BulletData::LancherSkilGroup() const {
    BaseRoleEntity* launcher = Launcher();
    return launcher ? LancherSkilGroup(*launcher) : nullptr;
}

EntitySkillGroup* BulletData::LancherSkilGroup(const BaseRoleEntity& launcher) const {
    SkillExtension* skills = LauncherSkills(launcher);
    return skills ? skills->FindGroup(m_LancherGroupSerId) : nullptr;
}

EntitySkill* BulletData::LancherSkill() const {
    EntitySkillGroup* group = LancherSkilGroup();
    return group ? LancherSkill(*group) : nullptr;
}

// Searches the group's skills in order and returns a pointer the group still owns, so it must not
// outlive the group's skill list.
EntitySkill* BulletData::LancherSkill(const EntitySkillGroup& group) const {
    for (const auto& skill : group.m_SkillItems)
        if (skill && skill->m_SkillId == m_LancherSkillId) return skill.get();
    return nullptr;
}

EntitySkillEvent* BulletData::LancherSkillEvent() const {
    EntitySkillGroup* group = LancherSkilGroup();
    return group ? LancherSkillEvent(*group) : nullptr;
}

EntitySkillEvent* BulletData::LancherSkillEvent(const EntitySkillGroup& group) const {
    EntitySkill* skill = LancherSkill(group);
    return skill ? skill->FindEvent(m_LancherEventId) : nullptr;
}

// Without a group or a row the initial value comes back unchanged, so callers can pass the row's
// number and use the result directly.
float BulletData::WeaponProp(EntitySkillGroup* group, int propId, float initial) const {
    if (!group || !m_Data) return initial;
    return group->GetWeaponPropData(static_cast<SkillPropType>(propId), initial,
                                                 &m_Data->BulletRejectionValue());
}

// Gives 0 when the launcher, its states, the group or the group's row is missing, so that factors
// such as 1 + buff / 100 become 1.
float BulletData::WeaponBuff(BaseRoleEntity* launcher, EntitySkillGroup* group, int kind) const {
    if (!launcher || !launcher->RoleStates() || !group || !group->m_Data) return 0.0f;
    return launcher->RoleStates()->WeaponBuffNumber(group->m_GroupSerId, kind, *group->m_Data);
}

float BulletData::RoleProperty(const BaseRoleEntity* launcher, int propertyId) {
    return launcher && launcher->RoleStates() ? launcher->RoleStates()->GetRolePropertyValuesAll(propertyId) : 0.0f;
}

// Without a row nothing is computed. The modifiers come first because pierce, interval and life
// add them in; RefreshDamage comes after bulletAtk, which it multiplies.
void BulletData::ResetData() {
    if (!m_Data) return;
    const DataTable_Bullet& row = *m_Data;
    // Found once: nothing below changes them. Without a launcher there is no group either.
    BaseRoleEntity* const launcher = Launcher();
    EntitySkillGroup* const group = launcher ? LancherSkilGroup(*launcher) : nullptr;
    if (group) skillAddData = group->GetBulletAddData(row.BulletPropertyType());
    else ResetSkillAdd(skillAddData);
    const float weaponLevels = weaponAttackBonus ? weaponAttackBonus() : 0.0f;
    const float damageAdd = group ? group->weaponDamageAdd : 0.0f;
    // The factors multiply: with property 301 at 1, weapon levels at 0.2, property 304 at 50 and
    // damageAdd at 0.1, the result is 1 * 1.2 * 50 * 1.1 = 66.
    bulletAtk = WeaponProp(group, 301, 1.0f) * (1.0f + weaponLevels) * WeaponProp(group, 304, row.BulletAtk()) *
                (1.0f + damageAdd);
    // Each part is cut to a whole number before adding, so fractions do not combine: 2.6 from the
    // weapon and 0.6 from the buff give 2, not 3.
    bulletCross = skillAddData.crossCountAdd +
                  static_cast<int>(WeaponProp(group, 310, static_cast<float>(row.CrossValue()))) +
                  static_cast<int>(WeaponBuff(launcher, group, 12));
    // At least 1, since the interval below is divided by it.
    const int overlays = group ? std::max(1, OverlayCDCount(*group)) : 1;
    // The added interval is shared out among the overlays too: (1.0 + 0.2) / 2 with a buff of 25
    // gives 0.6 * 0.75 = 0.45.
    bulletDotCDTime = (WeaponProp(group, 307, row.DOTInterval()) + skillAddData.dotIntervalAdd) /
                      static_cast<float>(overlays) * (1.0f - WeaponBuff(launcher, group, 9) / 100.0f);
    // The flat addition is scaled by the buff as well: (4 + 1) with a buff of 20 gives 6.
    bulletAliveTime = (WeaponProp(group, 312, row.AliveTime()) + skillAddData.aliveTime) *
                      (1.0f + WeaponBuff(launcher, group, 14) / 100.0f);
    bulletDamageRange = WeaponProp(group, 313, First(row.DamageRange()));
    if (group) {
        bulletStunTargetTime = group->bulletStunTargetTimeAdd;
        surroundMoveLoop = group->IsSurroundMoveLoop;
        hasSuckIn = group->hasSuckInData;
        suckInBulletId = group->bulletSuckInData.bulletId;
        suckInRange = group->bulletSuckInData.range;
        suckInPower = group->bulletSuckInData.power;
    }
    bulletDataSpeed = WeaponProp(group, 305, row.BulletSpeed());
    RefreshDamage(launcher);
    if (launcher) {
        attackCritProbability = launcher->GetCritProbability();
        attackCritDamage = launcher->GetCritDamage();
        attackDamageNormal = launcher->GetNormalDamage();
        attackDamageBoss = launcher->GetBossDamage();
    }
    if (!row.AreaBuffList().empty()) {
        addAreaBuffs.clear();
        for (const std::string& entry : row.AreaBuffList()) {
            // An entry such as 5|101_102 has the key 5, and the text after the bar is parsed with
            // '_' as its separator. An entry without a bar is skipped, and a later entry with the
            // same key replaces the earlier one.
            const size_t bar = entry.find('|');
            if (bar == std::string::npos) continue;
            addAreaBuffs[std::atoi(entry.substr(0, bar).c_str())] = AimTools::GetIntArrayFormStr(entry.substr(bar + 1), '_');
        }
        // The flag must match the map's state, because Clear empties the map only when the flag is
        // set.
        hasAreaBuffs_ = !addAreaBuffs.empty();
    }
}

// Without a launcher the attack is 0, whatever the row says. With a launcher attack of 200 and
// bulletAtk of 1.5 it is 300.
void BulletData::RefreshDamage(const BaseRoleEntity* launcher) {
    attackNumber = (launcher ? launcher->GetTotalAttackValue() : 0.0f) * bulletAtk;
}

namespace {

// Ends a swallow that a bullet began; a swallow bound to no bullet is not a bullet's to end.
void EndSwallow(BaseRoleEntity& role) {
    auto* states = dynamic_cast<RoleStates*>(role.RoleStates());
    // A role without states, or whose status is of another class, casts to null and is left alone.
    auto* swallow = states ? dynamic_cast<RoleBeSwallowlItem*>(states->GetStatus(StatesEnum::SwallowToSmall)) : nullptr;
    if (swallow && swallow->bullet) states->RemoveState(StatesEnum::SwallowToSmall);
}

} // namespace

void BulletData::CancelTriggerEntityStatus() {
    // The flag is shared by all records and is not lowered again, so the walk over the roles is
    // skipped only until the first swallow of the run.
    if (!swallowBegun_) return;
    for (int id : triggerInRoles)
        if (auto* role = dynamic_cast<BaseRoleEntity*>(EntityUtility::GetBaseEntity(id))) EndSwallow(*role);
}

// Adds an entry on every call, even for a role already inside. After two entries and one exit the
// role still counts as inside.
void BulletData::OnTriggerEnterEntity(BaseRoleEntity& role) { triggerInRoles.push_back(role.Id()); }

void BulletData::OnTriggerExitEntity(BaseRoleEntity& role) {
    if (swallowBegun_) EndSwallow(role);
    auto it = std::find(triggerInRoles.begin(), triggerInRoles.end(), role.Id());
    if (it != triggerInRoles.end()) triggerInRoles.erase(it);
}

bool BulletData::IsInside(const BaseRoleEntity& role) const {
    return std::find(triggerInRoles.begin(), triggerInRoles.end(), role.Id()) != triggerInRoles.end();
}

// Unlike the inside list, the hit list holds a role at most once until it is cleared.
void BulletData::OnHitEnterEntity(BaseRoleEntity& role) {
    if (!HasHitedEntity(role)) hitedRoles.push_back(role.Id());
}

bool BulletData::HasHitedEntity(const BaseRoleEntity& role) const {
    return std::find(hitedRoles.begin(), hitedRoles.end(), role.Id()) != hitedRoles.end();
}

void BulletData::OnHitEntity(BulletEntity& bullet, BaseEntity* entity) const {
    if (EntitySkillGroup* group = LancherSkilGroup()) group->EventOnHitEntity(bullet, entity);
}
// The group's handler may release the bullet and with it this record, so BulletEntity checks
// EntityData_ again after this call.
void BulletData::OnBulletEnd(BulletEntity& bullet) const {
    if (EntitySkillGroup* group = LancherSkilGroup()) group->EventOnBulletEnd(bullet);
}
void BulletData::OnBulletRebound(BulletEntity& bullet) const {
    if (EntitySkillGroup* group = LancherSkilGroup()) group->EventOnBulletRebound(bullet);
}
void BulletData::OnBulletOnGround(BulletEntity& bullet) const {
    if (EntitySkillGroup* group = LancherSkilGroup()) group->EventOnBulletOnGround(bullet);
}
void BulletData::OnBulletLifeEvent(BulletEntity& bullet) const {
    if (EntitySkillGroup* group = LancherSkilGroup()) group->EventOnBulletLifeOnce(bullet);
}
void BulletData::OnBulletUpdate(BulletEntity& bullet) const {
    if (EntitySkillGroup* group = LancherSkilGroup()) group->EventOnBulletUpdateCD(bullet);
}

// Resets what a later show could mistake for its own. Clearing the vectors keeps their capacity,
// so a reused record need not allocate for the same number of roles.
void BulletData::Clear() {
    m_Data = nullptr;
    m_ParentEntity = nullptr;
    m_AttackEntityId = 0;
    hasSuckIn = false;
    bulletStunTargetTime = bulletAtk = 0.0f;
    bulletCross = 0;
    lifeEventTime = lifeEventCD = bulletAliveTime = 0.0f;
    m_LancherEntityId = 0;
    attackNumber = bulletDataSpeed = bulletDamageRange = 0.0f;
    triggerInRoles.clear();
    hitedRoles.clear();
    // The modifiers are left to the next InitData, which sets them all again: a reset here too would pass over
    // their lines twice per show. The map holds entries only while the flag says so.
    if (hasAreaBuffs_) addAreaBuffs.clear();
    hasAreaBuffs_ = false;
    m_DataOwner = nullptr;
    m_LancherGroupSerId = m_LancherSkillId = m_LancherEventId = 0;
    // With the cached ids at 0, no real launcher matches and the next show looks up its own.
    // skillsVersion_ can stay, since the id is compared as well.
    launcherId_ = 0;
    launcherLogic_ = nullptr;
    launcher_ = nullptr;
    skillsOf_ = 0;
    skills_ = nullptr;
    BaseEntityData::Clear();
}

} // namespace Kestrune
