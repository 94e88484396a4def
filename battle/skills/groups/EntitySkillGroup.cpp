/*
 * Passes what happens to a role and its bullets on to the skills of one weapon, and governs how
 * those skills join and leave. The constructor subscribes the group to its manager's
 * notifications; from then on a notification walks m_SkillItems through ForEachSkill, and a skill
 * may leave the list in the middle of that walk. Skills taken out are therefore cleared at once
 * but parked in `retired`, which the next LogicUpdate empties. When the last skill goes,
 * RemoveSkill clears the group and asks the manager to drop it.
 */
#include "battle/skills/groups/EntitySkillGroup.h"

#include <algorithm>

#include "battle/entities/data/Rows.h"
#include "battle/entities/roles/BaseRoleEntity.h"
#include "battle/skills/SkillServices.h"
#include "battle/skills/buffs/RoleStates.h"
#include "battle/skills/component/SkillExtension.h"
#include "battle/skills/events/EntitySkillEvent.h"
#include "battle/skills/component/WeaponStats.h"
#include "battle/skills/groups/AnimationAction.h"
#include "battle/skills/groups/EntitySkill.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Time.h"

namespace Kestrune {

// Defined here because the header only forward-declares EntitySkill, and unique_ptr needs the full
// type to delete one. It does not unsubscribe; ClearData does.
BaseSkillGroup::~BaseSkillGroup() = default;

template <typename F>
void BaseSkillGroup::ForEachSkill(F&& f) {
    // With skills A, B, C, if B removes itself at i = 1, C slides into slot 1; stepping back and
    // then forward again visits C next. At i = 0 the step back wraps the unsigned index and the
    // loop's increment brings it back to 0.
    for (size_t i = 0; i < m_SkillItems.size(); ++i) {
        EntitySkill* skill = m_SkillItems[i].get();
        f(*skill);
        // A skill that left the list during its turn moves the rest down by one.
        if (i < m_SkillItems.size() && m_SkillItems[i].get() != skill) --i;
    }
}

void BaseSkillGroup::LogicUpdate() {
    // Must come before the walk: a skill that removes itself below is still running its own code
    // when it lands in `retired`, so it has to live until the next call.
    retired.clear();
    ForEachSkill([](EntitySkill& skill) { skill.LogicUpdate(); });
    // A result may replace an action during the walk: walk a copy.
    std::vector<std::shared_ptr<AnimationAction>> actions;
    // Copying the shared pointers also keeps an action alive if its map entry is replaced while it
    // updates.
    for (const auto& [eventId, action] : FireAnimAction) actions.push_back(action);
    for (const auto& action : actions) action->UpdateLogic();
}

void BaseSkillGroup::ClearData() {
    // The flag makes a second clear harmless, so RemoveSkill and the manager can both end up
    // clearing the group.
    if (subscribed && m_SkillMgr) m_SkillMgr->Unsubscribe(this);
    subscribed = false;
}

void BaseSkillGroup::ActionRoleMoveStart() { ForEachSkill([](EntitySkill& s) { s.ActionRoleMoveStart(); }); }
void BaseSkillGroup::ActionRoleMoveStop() { ForEachSkill([](EntitySkill& s) { s.ActionRoleMoveStop(); }); }
void BaseSkillGroup::ActionRoleRollStart() { ForEachSkill([](EntitySkill& s) { s.ActionRoleRollStart(); }); }
void BaseSkillGroup::ActionRoleRollStop() { ForEachSkill([](EntitySkill& s) { s.ActionRoleRollStop(); }); }
void BaseSkillGroup::ActionRoleRelive() { ForEachSkill([](EntitySkill& s) { s.ActionRoleRelive(); }); }
void BaseSkillGroup::EventToBeHurt() { ForEachSkill([](EntitySkill& s) { s.EventToBeHurt(); }); }
void BaseSkillGroup::EventOnHitEntity(SkillBullet& bullet, BaseEntity* entity) {
    // Counted once per hit for the whole weapon, before any skill reacts to it.
    WeaponStats::Hit(*this, entity);
    ForEachSkill([&](EntitySkill& s) { s.EventOnHitEntity(bullet, entity); });
}
void BaseSkillGroup::EventOnFireEnd(int eventId) { ForEachSkill([eventId](EntitySkill& s) { s.EventOnFireEnd(eventId); }); }
void BaseSkillGroup::EventOnBulletEnd(SkillBullet& b) { ForEachSkill([&](EntitySkill& s) { s.EventOnBulletEnd(b); }); }
void BaseSkillGroup::EventOnBulletRebound(SkillBullet& b) {
    ForEachSkill([&](EntitySkill& s) { s.EventOnBulletRebound(b); });
}
void BaseSkillGroup::EventOnBulletOnGround(SkillBullet& b) {
    ForEachSkill([&](EntitySkill& s) { s.EventOnBulletOnGround(b); });
}
void BaseSkillGroup::EventOnBulletLifeOnce(SkillBullet& b) {
    ForEachSkill([&](EntitySkill& s) { s.EventOnBulletLifeOnce(b); });
}
void BaseSkillGroup::EventOnBulletUpdateCD(SkillBullet& b) {
    ForEachSkill([&](EntitySkill& s) { s.EventOnBulletUpdateCD(b); });
}

void BaseSkillGroup::EventOnFireStart(int eventId, float angle) {
    // Stored before the walk so that the angle is already in m_FireAngles while the skills handle
    // the start. Each event id keeps only its latest angle.
    m_FireAngles[eventId] = angle;
    ForEachSkill([eventId](EntitySkill& s) { s.EventOnFireStart(eventId); });
    if (RoleStates* states = RoleStates::Of(m_OwnerEntity))
        states->TriggerStatus(StatesEnum::GungroupFireTrigger, static_cast<float>(m_GroupType));
}

void BaseSkillGroup::ResetSkillTriggerCD(float delay) {
    for (auto& skill : m_SkillItems) skill->SetEventTriggerCD(delay);
}

void BaseSkillGroup::ResetOverlayTriggerCD(float delay, bool) {
    for (auto& skill : m_SkillItems) skill->SetOverlayTriggerCD(delay);
}

bool BaseSkillGroup::HasOwnSkill(int skillId) const {
    return std::any_of(m_SkillItems.begin(), m_SkillItems.end(), [skillId](const auto& s) { return s->m_SkillId == skillId; });
}

// The first entry with a matching id wins. Attack power and bullet range scale the initial value
// (1.5 with an initial 20 gives 30), while other types replace it (0.4 with an initial 1 gives
// 0.4). Ignored or absent types return the initial value.
float BaseSkillGroup::GetWeaponPropData(SkillPropType propType, float initProp, const std::vector<int>* ignores) const {
    const int type = static_cast<int>(propType);
    if (ignores && std::find(ignores->begin(), ignores->end(), type) != ignores->end()) return initProp;
    for (const SkillWeaponProp& prop : weaponPropData)
        if (prop.propId == type)
            return propType == SkillPropType::AtkPower || propType == SkillPropType::BulletAtkRange ? prop.value * initProp
                                                                                                   : prop.value;
    return initProp;
}

BulletSkillAddData BaseSkillGroup::GetBulletAddData(int key) {
    // Looking up a key that has no record yet creates a default one. The caller gets a copy of the
    // result, so lasting changes have to go through BulletAddData.
    const BulletSkillAddData& own = BulletAddData(key);
    return m_SkillMgr ? own.AddData(m_SkillMgr->BulletAddData(key)) : own;
}

// Matches are appended to `bullets` without clearing it first; pass null to count only.
int BaseSkillGroup::GetRunningBulletCount(int property, std::vector<SkillBullet*>* bullets) const {
    int count = 0;
    for (SkillBullet* bullet : m_RunningBullets)
        if (bullet->PropertyType() == property) {
            ++count;
            if (bullets) bullets->push_back(bullet);
        }
    return count;
}

std::map<int, std::vector<SkillEventData>> BaseSkillGroup::GetCurSkillData() const {
    std::map<int, std::vector<SkillEventData>> saved;
    for (const auto& skill : m_SkillItems) {
        // Indexing here gives a skill without events an empty list, so its id still appears in the
        // result.
        auto& list = saved[skill->m_SkillId];
        for (const auto& ev : skill->m_SkillEvent) list.push_back({ev->m_EventId, ev->triggerTimeCD});
    }
    return saved;
}

int BaseSkillGroup::GetMainFireBulletCount() {
    int total = 0;
    ForEachSkill([&total](EntitySkill& s) { total += s.GetMainFireBulletCount(); });
    return total;
}

float BaseSkillGroup::GetMainFireBulletAtk() {
    float total = 0.0f;
    ForEachSkill([&total](EntitySkill& s) { total += s.GetMainFireBulletAtk(); });
    return total;
}

void BaseSkillGroup::ResetOverlayFireState() {
    ForEachSkill([](EntitySkill& s) { s.ResetOverlayFireState(); });
}

void BaseSkillGroup::UpdatePickupRefresh(int id) {
    // An id without a table row leaves the flag as it was.
    if (const auto* row = BattleRow<DataTable_SkillGroup>(id)) m_UpdatePickRefresh = row->PickUpRefresh();
}

void BaseSkillGroup::RemoveSkillEvent(int eventId) {
    // A skill that loses its last event may leave the list during this walk, which ForEachSkill
    // allows for.
    ForEachSkill([eventId](EntitySkill& s) { s.RemoveSkillEvent(eventId); });
}

EntitySkillGroup::EntitySkillGroup(int groupSerId, int groupId, SkillExtension& extension) {
    m_GroupSerId = groupSerId;
    m_GroupId = groupId;
    m_SkillMgr = &extension;
    m_OwnerEntity = extension.m_BaseRole;
    m_StartTime = static_cast<float>(Engine::Time::time());
    m_Data = BattleRow<DataTable_SkillGroup>(groupId);
    // Without a table row the type, quality and flags keep their zero defaults.
    if (m_Data) {
        m_GroupType = m_Data->WeaponType();
        m_GroupQuality = m_Data->SkillLevel();
        m_UpdatePickRefresh = m_Data->PickUpRefresh();
        m_GroupATKType = m_Data->AttackType();
        m_IsMutation = m_Data->IsMutation();
    }
    extension.Subscribe(this);
    subscribed = true;
    // Group 100 looks its properties up by property type, the others by group id. Either way the
    // group holds its own copy.
    if (groupId == 100) {
        weaponPropData = extension.GetSkillPropData(SkillPropType::AtkPower);
    } else if (const auto* props = extension.GetSkillPropData(groupId)) {
        weaponPropData = *props;
    }
}

void EntitySkillGroup::LogicUpdate() { BaseSkillGroup::LogicUpdate(); }

EntitySkill* EntitySkillGroup::MakeSkill(int skillId, int isEventAdd) {
    if (HasOwnSkill(skillId)) return nullptr;
    auto skill = std::make_unique<EntitySkill>();
    EntitySkill* made = skill.get();
    // Serialize ids: the event mark + serial id x 100 + the skills before this one.
    made->InitSkill(isEventAdd + m_GroupSerId * 100 + static_cast<int>(m_SkillItems.size()), skillId, *this);
    m_SkillItems.push_back(std::move(skill));
    return made;
}

void EntitySkillGroup::AddSkill(int skillId, float cdTime, int isEventAdd) {
    if (EntitySkill* skill = MakeSkill(skillId, isEventAdd)) skill->SetEventTriggerCD(cdTime);
}

void EntitySkillGroup::AddSkill(int skillId, const std::vector<SkillEventData>& cdTime, int isEventAdd) {
    EntitySkill* skill = MakeSkill(skillId, isEventAdd);
    if (!skill) return;
    // With pickup refresh on, the saved accumulators are ignored and 999 is passed instead.
    if (m_UpdatePickRefresh) skill->SetEventTriggerCD(999.0f);
    else skill->SetEventTriggerCD(cdTime);
}

void EntitySkillGroup::RemoveSkill(int skillId) {
    auto it = std::find_if(m_SkillItems.begin(), m_SkillItems.end(), [skillId](const auto& s) { return s->m_SkillId == skillId; });
    if (it != m_SkillItems.end()) {
        std::unique_ptr<EntitySkill> skill = std::move(*it);
        // Erased before it is cleared, so calls that come back into the group from ClearSkill no
        // longer find this skill.
        m_SkillItems.erase(it);
        skill->ClearSkill();
        retired.push_back(std::move(skill));
    }
    // During ClearData the list is empty on purpose, and `clearing` keeps a cascading removal from
    // taking that for the last skill leaving. The manager is called last because the group may not
    // outlive that call.
    if (m_SkillItems.empty() && m_SkillMgr && !clearing) {
        ClearData(false);
        m_SkillMgr->RemoveSkillGroup(m_GroupSerId);
    }
}

void EntitySkillGroup::ClearData(bool hardClear) {
    BaseSkillGroup::ClearData();
    m_SummonsUpdateEvents.clear();
    m_StartTime = -1.0f;
    m_DamageStatistics = 0.0f;
    // Clearing may cascade (a reverted "AddSkillByID" removes its skill): each skill is cleared once.
    std::vector<std::unique_ptr<EntitySkill>> skills = std::move(m_SkillItems);
    m_SkillItems.clear();
    clearing = true;
    for (auto& skill : skills) skill->ClearSkill();
    clearing = false;
    for (auto& skill : skills) retired.push_back(std::move(skill));
    // A soft clear ends only the bullets marked to go with their weapon and spares the summons. A
    // hard clear ends all bullets and summons, but only when pickup refresh is on; otherwise it
    // leaves both running.
    if (!hardClear) {
        ForceDesRunningBullet(false);
    } else if (m_UpdatePickRefresh) {
        ForceDesRunningBullet(true);
        if (m_SkillMgr && m_SkillMgr->EntityAnimAction) m_SkillMgr->EntityAnimAction->ClearData();
    }
}

void EntitySkillGroup::ForceDesRunningBullet(bool hardForce) {
    for (size_t i = m_RunningBullets.size(); i-- > 0;) {
        // Destroying a bullet may take several out of the list. If the size drops from 5 to 2 at i
        // = 4, indices 3 and 2 are skipped and the walk goes on at 1.
        if (i >= m_RunningBullets.size()) continue;
        SkillBullet* bullet = m_RunningBullets[i];
        if (hardForce || bullet->DestroyedOfDeath()) bullet->ForceDestory();
    }
    if (hardForce) {
        // Moved out first, because a summons that ends may call RemoveSummons, which would
        // otherwise erase from the list being walked.
        const std::vector<SkillSummons*> summons = std::move(m_Summons);
        m_Summons.clear();
        for (SkillSummons* one : summons) one->DestroySelf();
    }
    ForEachSkill([](EntitySkill& s) { s.ResetData(); });
}

void EntitySkillGroup::OnSummonsShown(SkillSummons& summons) {
    summons.AddSkillEvents(m_SummonsUpdateEvents);
    // The list holds plain pointers, so a summons has to be taken out through RemoveSummons before
    // it is destroyed.
    m_Summons.push_back(&summons);
}

void EntitySkillGroup::RemoveSummons(SkillSummons& summons) { std::erase(m_Summons, &summons); }

void EntitySkillGroup::SpawnSummons(int id, Engine::Vector3 pos, Engine::Vector3 angle) {
    // Height is dropped, so (3, 1.5, 4) spawns at (3, 0, 4). Nothing happens when no spawner is
    // installed.
    if (SkillServices::spawnSummons) SkillServices::spawnSummons(*this, id, Engine::Vector3{pos.x, 0.0f, pos.z}, angle);
}

} // namespace Kestrune
