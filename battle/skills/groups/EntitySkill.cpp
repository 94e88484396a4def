/*
 * Runs one skill as a list of event objects built from its table row and passes battle happenings
 * on to them. The triggers go through ForEachEvent, which copes with the list changing during a
 * walk. Removed events are parked in retired until the next LogicUpdate, so an event can be
 * removed while its own code is still running. Weapon queries go through WeaponView and fall back
 * to the owner's position, zero or false when it gives null. InitSkill has to run first, since it
 * sets the group.
 */
#include "battle/skills/groups/EntitySkill.h"

#include <algorithm>

#include "battle/entities/data/Rows.h"
#include "battle/entities/roles/BaseRoleEntity.h"
#include "battle/skills/SkillServices.h"
#include "battle/skills/buffs/RoleStates.h"
#include "battle/skills/events/SkillNames.h"
#include "battle/skills/events/SkillScript.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/Transform.h"
#include "app/utility/AimTools.h"
#include "battle/skills/component/SkillExtension.h"
#include "battle/skills/events/EntitySkillEvent.h"
#include "battle/skills/groups/EntitySkillGroup.h"
#include "data/tables/DataTables.h"

namespace Kestrune {

EntitySkill::EntitySkill() = default;
EntitySkill::~EntitySkill() = default;

namespace {

constexpr int kSprintWeaponType = 1, kSummonTowerType = 5;

Engine::Vector3 OwnerPosition(const EntitySkillGroup* group) {
    const BaseRoleEntity* owner = group ? group->m_OwnerEntity : nullptr;
    return owner && owner->CachedTransform() ? owner->CachedTransform()->position() : Engine::Vector3{};
}

} // namespace

// Walks a copy of the raw pointers, because f may add or remove events, which would invalidate
// iterators into m_SkillEvent. An event added during the walk is not called in that round. With
// events A, B and C, if A's call removes B, B is skipped and C still runs.
template <typename F>
void EntitySkill::ForEachEvent(F&& f) {
    std::vector<EntitySkillEvent*> snapshot;
    snapshot.reserve(m_SkillEvent.size());
    for (const auto& ev : m_SkillEvent) snapshot.push_back(ev.get());
    for (EntitySkillEvent* ev : snapshot) {
        // Only compares addresses and does not touch ev, which may have left the list. An event
        // parked in retired still occupies its address, so a new event cannot be mistaken for it.
        const bool present = std::any_of(m_SkillEvent.begin(), m_SkillEvent.end(),
                                         [ev](const auto& held) { return held.get() == ev; });
        if (present) f(*ev);
    }
}

// The ids and the group are stored before the row is checked, so they are set even when the row is
// missing and no events are made. Events are appended, so a second call without ClearSkill would
// add them again.
void EntitySkill::InitSkill(int serId, int skillId, EntitySkillGroup& skillGroup) {
    m_SerializeId = serId;
    m_SkillId = skillId;
    m_SkillGroup = &skillGroup;
    m_Data = BattleRow<DataTable_Skill>(skillId);
    if (!m_Data) return;
    for (int eventId : m_Data->SkillEffectId()) m_SkillEvent.push_back(std::make_unique<EntitySkillEvent>(eventId, *this));
}

void EntitySkill::LogicUpdate() {
    retired.clear();
    ForEachEvent([](EntitySkillEvent& ev) { ev.LogicUpdate(); });
}

void EntitySkill::ClearSkill() {
    m_Data = nullptr;
    lifeToken = std::make_shared<bool>(true);
    // The list is emptied before ClearEvent runs, so a call back into this skill finds no events
    // and a ForEachEvent walk in progress skips the rest.
    std::vector<std::unique_ptr<EntitySkillEvent>> events = std::move(m_SkillEvent);
    m_SkillEvent.clear();
    for (auto& ev : events) ev->ClearEvent();
    for (auto& ev : events) retired.push_back(std::move(ev));
}

void EntitySkill::ActionRoleMoveStart() { ForEachEvent([](EntitySkillEvent& ev) { ev.TriggerOwnerStart(); }); }
void EntitySkill::ActionRoleMoveStop() { ForEachEvent([](EntitySkillEvent& ev) { ev.TriggerOwnerStop(); }); }
void EntitySkill::ActionRoleRollStart() { ForEachEvent([](EntitySkillEvent& ev) { ev.TriggerOwnerRollStart(); }); }
void EntitySkill::ActionRoleRollStop() { ForEachEvent([](EntitySkillEvent& ev) { ev.TriggerOwnerRollStop(); }); }
void EntitySkill::ActionRoleRelive() { ForEachEvent([](EntitySkillEvent& ev) { ev.TriggerOwnerRelive(); }); }
void EntitySkill::ActionShieldDisappear() { ForEachEvent([](EntitySkillEvent& ev) { ev.TriggerShieldDisappear(); }); }
void EntitySkill::EventToBeHurt() { ForEachEvent([](EntitySkillEvent& ev) { ev.TriggerOwnerBeHurt(); }); }
void EntitySkill::EventOnHitEntity(SkillBullet& bullet, BaseEntity* entity) {
    ForEachEvent([&](EntitySkillEvent& ev) { ev.TriggerOnHitEntity(bullet, entity); });
}
void EntitySkill::EventOnFireStart(int eventId) {
    ForEachEvent([eventId](EntitySkillEvent& ev) { ev.TriggerFireStart(eventId); });
}
void EntitySkill::EventOnFireEnd(int eventId) {
    ForEachEvent([eventId](EntitySkillEvent& ev) { ev.TriggerFireEnd(eventId); });
}
void EntitySkill::EventOnBulletEnd(SkillBullet& bullet) {
    ForEachEvent([&](EntitySkillEvent& ev) { ev.TiggerByBulletEnd(bullet); });
    // The bullet is counted only after the events have heard of it, so the last bullet's handlers
    // run before the fire state is reset. With bulletRecycleCount at 3, the third end resets it;
    // at 0 nothing is counted.
    if (bulletRecycleCount <= 0) return;
    if (--bulletRecycleCount == 0) ForEachEvent([](EntitySkillEvent& ev) { ev.ResetFireEventState(); });
}
void EntitySkill::EventOnBulletRebound(SkillBullet& bullet) {
    ForEachEvent([&](EntitySkillEvent& ev) { ev.TiggerByBulletRebound(bullet); });
}
void EntitySkill::EventOnBulletOnGround(SkillBullet& bullet) {
    ForEachEvent([&](EntitySkillEvent& ev) { ev.TiggerByBulletOnGround(bullet); });
}
void EntitySkill::EventOnBulletLifeOnce(SkillBullet& bullet) {
    ForEachEvent([&](EntitySkillEvent& ev) { ev.EventOnBulletLifeOnce(bullet); });
}
void EntitySkill::EventOnBulletUpdateCD(SkillBullet& bullet) {
    ForEachEvent([&](EntitySkillEvent& ev) { ev.TriggerByBulletUpdate(bullet); });
}

void EntitySkill::AddSkillEvent(const std::vector<int>* eventIds) {
    if (!eventIds) return;
    for (int id : *eventIds) m_SkillEvent.push_back(std::make_unique<EntitySkillEvent>(id, *this));
}

void EntitySkill::RemoveSkillEvent(EntitySkillEvent* ev) {
    auto it = std::find_if(m_SkillEvent.begin(), m_SkillEvent.end(), [ev](const auto& held) { return held.get() == ev; });
    if (it != m_SkillEvent.end()) {
        // Ownership is taken out before the erase, so the event survives its own ClearEvent call
        // and, if it asked for this removal, the code it returns to.
        std::unique_ptr<EntitySkillEvent> held = std::move(*it);
        m_SkillEvent.erase(it);
        held->ClearEvent();
        retired.push_back(std::move(held));
    }
    // Reached even when ev was not in the list. This is the last statement, so nothing in this
    // method reads the skill after the manager has removed it.
    if (m_SkillEvent.empty())
        if (SkillExtension* mgr = GetSkillMgr()) mgr->RemoveSkill(m_SkillId, 0);
}

// Removes only the first event with this id and, unlike the pointer overload, does not ask the
// manager to remove the skill when the list becomes empty.
void EntitySkill::RemoveSkillEvent(int eventId) {
    auto it = std::find_if(m_SkillEvent.begin(), m_SkillEvent.end(),
                           [eventId](const auto& held) { return held->m_EventId == eventId; });
    if (it == m_SkillEvent.end()) return;
    std::unique_ptr<EntitySkillEvent> held = std::move(*it);
    m_SkillEvent.erase(it);
    held->ClearEvent();
    retired.push_back(std::move(held));
}

void EntitySkill::RemoveSkillEventBuff(int eventId) {
    if (EntitySkillEvent* ev = FindEvent(eventId)) ev->RemoveRoleStateBuff();
}

void EntitySkill::SetEventTriggerCD(float time) {
    for (auto& ev : m_SkillEvent) ev->triggerTimeCD = time;
}

// An event without a saved entry goes to 0 instead of keeping its time, and the first entry with a
// matching id wins. If only id 7 is saved with 2.5, event 7 gets 2.5 and event 8 gets 0.
void EntitySkill::SetEventTriggerCD(const std::vector<SkillEventData>& saved) {
    for (auto& ev : m_SkillEvent) {
        ev->triggerTimeCD = 0.0f;
        for (const SkillEventData& data : saved)
            if (data.Id == ev->m_EventId) {
                ev->triggerTimeCD = data.triggerCDTimes;
                break;
            }
    }
}

void EntitySkill::SetOverlayTriggerCD(float time) {
    for (auto& ev : m_SkillEvent) ev->RetOverlayTimeCD(time);
}

void EntitySkill::ResetData() {
    if (bulletRecycleCount <= 0) return;
    // Zeroed before the events are called, so a bullet of the old count that ends during or after
    // this reset is not counted and cannot cause a second one.
    bulletRecycleCount = 0;
    ForEachEvent([](EntitySkillEvent& ev) {
        ev.ResetFireEventState();
        ev.ResetOverlayState();
    });
}

void EntitySkill::ResetOverlayFireState() {
    ForEachEvent([](EntitySkillEvent& ev) { ev.ResetOverlayState(); });
}

// Null unless the skill is flagged as an own weapon, has an owner and the service hook is set, so
// the weapon methods need just one test.
ISkillWeaponView* EntitySkill::WeaponView() const {
    BaseRoleEntity* owner = m_SkillGroup ? m_SkillGroup->m_OwnerEntity : nullptr;
    return m_IsOwnWeapon && owner && SkillServices::weaponView ? SkillServices::weaponView(*owner) : nullptr;
}

bool EntitySkill::IsOwnerMainWeapon() const {
    const ISkillWeaponView* view = WeaponView();
    return view && view->IsMainWeapon(m_SerializeId);
}

// Not the plain opposite of IsOwnerMainWeapon: without a weapon view both are false.
bool EntitySkill::IsOwnerSecWeapon() const {
    const ISkillWeaponView* view = WeaponView();
    return view && !view->IsMainWeapon(m_SerializeId);
}

bool EntitySkill::IsOwnerSprintWeapon() const {
    const ISkillWeaponView* view = WeaponView();
    return view && view->WeaponTypeBySerId(m_SerializeId) == kSprintWeaponType;
}

bool EntitySkill::IsOwnerSummonsTower() const {
    const ISkillWeaponView* view = WeaponView();
    return view && view->WeaponTypeBySerId(m_SerializeId) == kSummonTowerType;
}

void EntitySkill::SetOwnerWeaponVisible(bool show) {
    if (ISkillWeaponView* view = WeaponView()) view->SetWeaponBodyVisible(m_SerializeId, show);
}

Engine::Vector3 EntitySkill::GetFireTransPosition() const {
    const ISkillWeaponView* view = WeaponView();
    return view ? view->FireTransPosition(m_SerializeId) : OwnerPosition(m_SkillGroup);
}

Engine::Vector3 EntitySkill::GetWeaponPos() const {
    const ISkillWeaponView* view = WeaponView();
    return view ? view->WeaponPosition(m_SerializeId) : OwnerPosition(m_SkillGroup);
}

float EntitySkill::GetFireOffsetAngle() const {
    ISkillWeaponView* view = WeaponView();
    return view ? view->FireOffsetAngle(m_SerializeId) : 0.0f;
}

void EntitySkill::PlayFireEffect(int effectId) {
    if (effectId <= 0) return;
    if (ISkillWeaponView* view = WeaponView()) view->PlayFireEffect(effectId, m_SerializeId);
}

Engine::Vector3 EntitySkill::GetFirePoint(Engine::Vector3 initPos, float fireAngle) const {
    Engine::Vector3 v = AimTools::GetVec3ByAngle(fireAngle);
    // A near-zero direction becomes the zero vector instead of being divided by its tiny length,
    // which leaves only the height offset.
    v = v.magnitude() < 1e-5f ? Engine::Vector3{} : v.normalized();
    const Engine::Vector3 up{0.0f, 1.0f, 0.0f};
    // The first matching kind decides the offset. For a second weapon at the origin with v = (0,
    // 0, 1) the point is (0, 0.95, 0.68). Without a weapon view the angle has no effect.
    if (WeaponView()) {
        if (IsOwnerSecWeapon()) return initPos + v * 0.68f + up * 0.95f;
        if (IsOwnerSummonsTower()) return initPos + v * 0.35f + up * 0.85f;
        return initPos + v * 0.6f + up * 0.85f;
    }
    return initPos + up * 0.65f;
}

namespace {

// The row of the event's first fire-bullet result that fires a main bullet (property type 0).
const DataTable_Bullet* MainBulletOf(const EntitySkillEvent& ev, const EntitySkillGroup& group) {
    // The row is read unchecked, so callers must have passed HasResults first.
    const auto& results = ev.m_Data->SkillResult();
    const auto& params = ev.m_Data->SkillResultParam();
    for (size_t i = 0; i < results.size(); ++i) {
        if (!SkillScript::SameName(results[i], SkillResult::FireBullet)) continue;
        // Results and parameters pair up by index; a result beyond the end of the parameters is
        // read with an empty string.
        const auto fields = SkillScript::Fields(i < params.size() ? params[i] : "");
        int id = SkillScript::Integer(fields.empty() ? "" : fields[0]);
        // The group's replacement is applied once, before the lookup, so the type test below is
        // made on the bullet that is really used.
        if (auto it = group.BulletIdChange.find(id); it != group.BulletIdChange.end()) id = it->second;
        const auto* row = BattleRow<DataTable_Bullet>(id);
        if (row && row->BulletPropertyType() == 0) return row;
    }
    return nullptr;
}

bool HasResults(const EntitySkillEvent& ev) {
    if (!ev.m_Data) return false;
    if (!ev.m_Data->SkillResult().empty()) return true;
    Engine::Log::Error("m_Data.SkillResult 为空!!! skillevent ID :" + std::to_string(ev.m_EventId));
    return false;
}

float WeaponBuff(const EntitySkillGroup& group, int type) {
    const RoleStates* states = RoleStates::Of(group.m_OwnerEntity);
    return states && group.m_Data ? states->GetWeaponBuffNumber(group.m_GroupSerId, type, *group.m_Data) : 0.0f;
}

} // namespace

int EntitySkill::GetMainFireBulletCount() {
    int total = 0;
    for (const auto& ev : m_SkillEvent) {
        if (!HasResults(*ev) || !MainBulletOf(*ev, *m_SkillGroup)) continue;
        const int c = m_SkillGroup->GetBulletAddData(0).bulletCount;
        // One bullet per event is the base and bulletCount adds to it. The buff is cut to a whole
        // number: a bulletCount of 2 and a buff of 1.9 give 2 + 1 + 1 = 4. A negative group serial
        // id leaves the buff out.
        total += m_SkillGroup->m_GroupSerId < 0 ? c + 1 : c + 1 + static_cast<int>(WeaponBuff(*m_SkillGroup, 1));
    }
    return total;
}

float EntitySkill::GetMainFireBulletAtk() {
    float total = 0.0f;
    for (const auto& ev : m_SkillEvent) {
        if (!HasResults(*ev)) continue;
        const DataTable_Bullet* row = MainBulletOf(*ev, *m_SkillGroup);
        if (!row) continue;
        const float attack = m_SkillGroup->m_OwnerEntity ? m_SkillGroup->m_OwnerEntity->GetTotalAttackValue() : 0.0f;
        // Damage of a single bullet per event, not multiplied by the bullet count. Attack 100,
        // BulletAtk 1.5 and weaponDamageAdd 0.2 give 180; the buff below is in percent, so 10
        // raises that to 198.
        float atk = attack * row->BulletAtk() * (1.0f + m_SkillGroup->weaponDamageAdd);
        if (m_SkillGroup->m_GroupSerId >= 0) atk *= 1.0f + WeaponBuff(*m_SkillGroup, 2) / 100.0f;
        total += atk;
    }
    return total;
}

SkillExtension* EntitySkill::GetSkillMgr() const { return m_SkillGroup ? m_SkillGroup->m_SkillMgr : nullptr; }

EntitySkillEvent* EntitySkill::FindEvent(int eventId) const {
    for (const auto& ev : m_SkillEvent)
        if (ev->m_EventId == eventId) return ev.get();
    return nullptr;
}

} // namespace Kestrune
