/*
 * Drives a role's skill groups: InitSkill binds the owner, and Update runs the groups while the
 * system is active and the owner is not a dead role. Adding calls find or create a group under its
 * serial id, re-sort the map when one was created, and announce the change. Removing calls clear a
 * group and park it in the retired list, which the next Update empties, so loops over raw group
 * pointers survive removals. Owner actions such as rolling or being hurt reach the groups through
 * the subscriber list. The queries look groups up in the same map.
 */
#include "battle/skills/component/SkillExtension.h"

#include <algorithm>

#include "app/Game.h"
#include "battle/entities/data/BaseRoleData.h"
#include "battle/entities/data/Rows.h"
#include "battle/entities/roles/BaseRoleEntity.h"
#include "battle/entities/show/BattleHero.h"
#include "battle/skills/buffs/RoleStates.h"
#include "battle/skills/SkillServices.h"
#include "battle/skills/events/EntitySkillEvent.h"
#include "battle/skills/component/AnimatorAdapter.h"
#include "battle/entities/weapons/WeaponExtension.h"
#include "battle/skills/groups/AnimationAction.h"
#include "platform/engine/animation/Animator.h"
#include "battle/skills/groups/EntitySkill.h"
#include "common/events/WeaponEvents.h"
#include "data/tables/DataTables.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

namespace {

// Group types with a reload bar to hide when their group is rebuilt or removed by serial id.
bool ShowsReload(int type) { return type == 1 || type == 2 || type == 6 || type == 7; }

constexpr float kSecWeaponHeight = 0.75f;
// Compared with a strict greater-than, so level 9 is left out and level 10 is the first that
// counts.
constexpr int kSpecialSkillLevel = 9;

} // namespace

// The counter is shared by all components, so creating one makes every cached group lookup stale,
// not just lookups on this component.
SkillExtension::SkillExtension() { ++groupsRevision; }

SkillExtension::~SkillExtension() {
    // Groups unsubscribe from this component while they go.
    subscribers.clear();
    ++groupsRevision;
    // The back pointer is cut before the groups are destroyed, so a group on its way out does not
    // hold a pointer to a component that is itself going.
    for (auto& [key, group] : entitySkillGroups.TakeAll()) group->m_SkillMgr = nullptr;
    for (auto& group : retired) group->m_SkillMgr = nullptr;
}

void SkillExtension::Start() {
    // InitSkill comes first so that the hook sees a component with its owner bound and its first
    // skill added.
    InitSkill();
    if (onStarted) onStarted(*this);
}

void SkillExtension::InitSkill() {
    m_BaseRole = gameObject() ? gameObject()->GetComponent<BaseRoleEntity>() : nullptr;
    if (m_BaseRole) {
        // A face angle of -1 is also what ClearScreen writes back, so a role starts in the same
        // state as after a cleared screen.
        if (BaseRoleData* data = m_BaseRole->RoleData()) data->TargetFaceAngle = -1.0f;
        m_BaseRole->MoveStartAction = [this] { Forward(&BaseSkillGroup::ActionRoleMoveStart); };
        m_BaseRole->MoveStopAction = [this] { Forward(&BaseSkillGroup::ActionRoleMoveStop); };
        m_BaseRole->RollStartAction = [this] { Forward(&BaseSkillGroup::ActionRoleRollStart); };
        m_BaseRole->RollStopAction = [this] { Forward(&BaseSkillGroup::ActionRoleRollStop); };
        m_BaseRole->BeHurtAction = [this] { Forward(&BaseSkillGroup::EventToBeHurt); };
        m_BaseRole->ReliveAction = [this] { Forward(&BaseSkillGroup::ActionRoleRelive); };
        // Created once and kept if InitSkill runs again. The anchor is a sibling of the role, not
        // its child, so it does not move with the role by itself; UpdatePauseAnim places it each
        // frame.
        if (!m_SecWeaponTrans) {
            Engine::Transform* parent = transform()->parent();
            m_SecWeaponTrans = parent ? Engine::GameObject::Create("SecWeaponTrans", parent)
                                      : Engine::GameObject::Create("SecWeaponTrans");
        }
        m_WeaponExt = gameObject()->GetComponentInChildren<WeaponExtension>(true);
        if (m_WeaponExt) m_WeaponExt->secondWeaponTrans = &m_SecWeaponTrans->transform();
        if (Engine::Animator* found = gameObject()->GetComponentInChildren<Engine::Animator>())
            animator = std::make_unique<AnimatorAdapter>(*found);
        // Both the weaponView hook and the view it returns may be null; the role then simply has
        // no weapon view to set up.
        if (ISkillWeaponView* view = SkillServices::weaponView ? SkillServices::weaponView(*m_BaseRole) : nullptr)
            view->InitWeapon(*m_BaseRole);
    }
    // Runs even when no role was found, so the map gets this skill's group in either case.
    AddSkill(1000, 0);
}

ISkillAnimator* SkillExtension::Animator() const { return animator.get(); }

void SkillExtension::Forward(void (BaseSkillGroup::*notify)()) {
    // A notified group may subscribe or unsubscribe others. The loop therefore walks a copy and
    // checks each pointer against the live list before calling it: a group that left during the
    // loop is skipped, and one that joined waits for the next notification.
    const std::vector<BaseSkillGroup*> snapshot = subscribers;
    for (BaseSkillGroup* group : snapshot)
        if (std::find(subscribers.begin(), subscribers.end(), group) != subscribers.end()) (group->*notify)();
}

// Nothing filters duplicates here: a group subscribed twice is notified twice, while one
// Unsubscribe removes both entries.
void SkillExtension::Subscribe(BaseSkillGroup* group) { subscribers.push_back(group); }
void SkillExtension::Unsubscribe(BaseSkillGroup* group) { std::erase(subscribers, group); }

// A preview role never counts as dead, whatever its health, and neither does an owner without
// data, so Update keeps running skills for both.
bool SkillExtension::OwnerIsDeadRole() const {
    const BaseRoleData* data = m_BaseRole ? m_BaseRole->RoleData() : nullptr;
    return data && data->entityType() != EntityType::ShowRole && data->m_CurrentHp <= 0.0f;
}

void SkillExtension::Update() {
    // Groups removed since the last Update are destroyed here, before any loop of this frame takes
    // pointers. Clearing the list later, inside the pass, could destroy a group that is still
    // executing.
    retired.clear();
    UpdatePauseAnim();
    if (m_IsSkillActive && !OwnerIsDeadRole()) SkillLogic();
}

// Not the opposite of OwnerIsDeadRole: a preview role or an owner without data gives false in
// both.
bool SkillExtension::OwnerAliveNonPreview() const {
    const BaseRoleData* data = m_BaseRole ? m_BaseRole->RoleData() : nullptr;
    return data && data->entityType() != EntityType::ShowRole && data->m_CurrentHp > 0.0f;
}

void SkillExtension::UpdatePauseAnim() {
    if (m_BaseRole && m_SecWeaponTrans)
        m_SecWeaponTrans->transform().setPosition(transform()->position() + Engine::Vector3{0.0f, kSecWeaponHeight, 0.0f});
    // While skills are active this step is left out; it covers only the pause, and only for a
    // living role outside the preview.
    if (!m_IsSkillActive && OwnerAliveNonPreview() && EntityAnimAction) EntityAnimAction->UpdateLogic();
}

void SkillExtension::SkillLogic() {
    // Groups may add, remove or re-sort groups while they run, so the pass walks a copy of the
    // order. A group added meanwhile first runs next frame. One removed meanwhile still gets its
    // call in this pass, its object being kept alive in the retired list.
    std::vector<EntitySkillGroup*> snapshot;
    entitySkillGroups.ForEach([&snapshot](int, std::unique_ptr<EntitySkillGroup>& group) { snapshot.push_back(group.get()); });
    for (EntitySkillGroup* group : snapshot) group->LogicUpdate();
}

void SkillExtension::StartStage() {
    // Weapon properties are fetched again before the groups are switched on, so the first shots of
    // the stage do not read the values of the last one.
    UpdateSkillPropData();
    ActiveSkillSystem(true);
}

void SkillExtension::ActiveSkillSystem(bool active) {
    m_IsSkillActive = active;
    if (active) {
        ForEachGroup([](EntitySkillGroup& g) { g.ResetOverlayTriggerCD(0.1f, false); });
    } else if (m_BaseRole && m_BaseRole->RoleData()) {
        // Switching off also drops the moving flag, which would otherwise stay set through the
        // pause.
        m_BaseRole->RoleData()->m_Moving = false;
    }
}

void SkillExtension::ForEachGroup(const std::function<void(EntitySkillGroup&)>& f) {
    // Copied for the same reason as in SkillLogic: the callback may change the map.
    std::vector<EntitySkillGroup*> groups;
    entitySkillGroups.ForEach([&groups](int, std::unique_ptr<EntitySkillGroup>& g) { groups.push_back(g.get()); });
    for (EntitySkillGroup* group : groups) f(*group);
}

// Group 12 in slot 3 gives 12 * 100 + 3 = 1203, and serial id % 100 gives the slot back. Slots
// must stay within 0 to 99, or they run into the next group's ids. An unknown skill gives 0
// whatever the slot.
int SkillExtension::GetGroupSerId(int skillId, int posId) const {
    const auto* row = BattleRow<DataTable_Skill>(skillId);
    return row ? row->SkillGroupId() * 100 + posId : 0;
}

int SkillExtension::GetGroupId(int skillId) const {
    const auto* row = BattleRow<DataTable_Skill>(skillId);
    return row ? row->SkillGroupId() : 0;
}

int SkillExtension::GetGroupType(int skillId) const {
    const auto* row = BattleRow<DataTable_Skill>(skillId);
    const auto* group = row ? BattleRow<DataTable_SkillGroup>(row->SkillGroupId()) : nullptr;
    return group ? group->WeaponType() : 0;
}

void SkillExtension::AddSkill(int skillId, int posId) {
    AddSkillBySerId(GetGroupSerId(skillId, posId), GetGroupId(skillId), skillId, 999.0f);
}

// Skills that share a serial id land in one group; only the first of them creates it. The group
// pointer stays good across the sort, which moves the owning pointers and not the groups
// themselves.
void SkillExtension::AddSkillBySerId(int groupSerId, int groupId, int skillId, float cdTime) {
    bool created = false;
    EntitySkillGroup* group = FindGroup(groupSerId);
    if (!group) {
        group = entitySkillGroups.Add(groupSerId, std::make_unique<EntitySkillGroup>(groupSerId, groupId, *this)).get();
        ++groupsRevision;
        created = true;
    }
    group->UpdatePickupRefresh(groupId);
    group->AddSkill(skillId, cdTime, 0);
    if (created) SortByQuality();
    NotifyChange();
}

// Same path as the overload above, but the skill resumes from cooldown data saved by an earlier
// group instead of from a single time.
void SkillExtension::AddSkillBySerId(int groupSerId, int groupId, int skillId, const std::vector<SkillEventData>& cdTimes) {
    bool created = false;
    EntitySkillGroup* group = FindGroup(groupSerId);
    if (!group) {
        group = entitySkillGroups.Add(groupSerId, std::make_unique<EntitySkillGroup>(groupSerId, groupId, *this)).get();
        ++groupsRevision;
        created = true;
    }
    group->UpdatePickupRefresh(groupId);
    group->AddSkill(skillId, cdTimes, 0);
    if (created) SortByQuality();
    NotifyChange();
}

void SkillExtension::SortByQuality() { RebuildByQuality(false); }

void SkillExtension::RebuildByQuality(bool descending) {
    auto entries = entitySkillGroups.TakeAll();
    // The sort is stable, so groups of equal quality keep their relative update order from one
    // rebuild to the next.
    std::stable_sort(entries.begin(), entries.end(), [descending](const auto& a, const auto& b) {
        return descending ? a.second->m_GroupQuality > b.second->m_GroupQuality
                          : a.second->m_GroupQuality < b.second->m_GroupQuality;
    });
    entitySkillGroups.Rebuild(std::move(entries));
}

void SkillExtension::NotifyChange() {
    if (Game::Event) Game::Event->Fire(this, SkillChangeEventArgs::Create());
    auto* hero = BattleHero::Role();
    // The weapon change is reported to the battle hero's states, whichever role owns this
    // component.
    if (RoleStates* states = RoleStates::Of(hero)) states->TriggerStatus(StatesEnum::WeaponPropertyChange, 0.0f);
}

void SkillExtension::AddSkillGroup(int skillId, int posId) {
    const auto* skill = BattleRow<DataTable_Skill>(skillId);
    const auto* row = skill ? BattleRow<DataTable_SkillGroup>(skill->SkillGroupId()) : nullptr;
    if (!row) return;
    // A skill brings its lower-numbered companions along: with a list of 101, 102, 103 and skill
    // 102, skills 101 and 102 are added and 103 is not.
    for (int s : row->SkillList())
        if (s <= skillId) AddSkill(s, posId);
    // Events granted earlier to this weapon type are attached now, which lets a weapon picked up
    // after the buff still gain them. They go to the requested skill only.
    if (auto it = buffSkillEvents.find(row->WeaponType()); it != buffSkillEvents.end())
        AddSkillEvent(skillId, posId, it->second);
}

void SkillExtension::AddSkillEvent(int skillId, int posId, const std::vector<int>& eventIds) {
    EntitySkillGroup* group = FindGroup(GetGroupSerId(skillId, posId));
    if (!group) return;
    for (auto& skill : group->m_SkillItems)
        if (skill->m_SkillId == skillId) {
            skill->AddSkillEvent(&eventIds);
            return;
        }
}

void SkillExtension::AddBuffSkillEvent(int groupType, const std::vector<int>& eventIds) {
    // Stored as well as applied: the stored list serves groups that AddSkillGroup or
    // UpdateSkillGroup builds later, the loop below those that already exist. Repeated calls
    // append, so the same event id can be stored more than once.
    auto& stored = buffSkillEvents[groupType];
    stored.insert(stored.end(), eventIds.begin(), eventIds.end());
    ForEachGroup([&](EntitySkillGroup& g) {
        if (g.m_GroupType == groupType && !g.m_SkillItems.empty()) {
            const std::vector<int> copy = eventIds;
            g.m_SkillItems.front()->AddSkillEvent(&copy);
        }
    });
}

void SkillExtension::ReportReload(int groupSerId, float fill) {
    if (Game::Event) Game::Event->FireNow(this, ReloadWeaponEventArgs::Create(groupSerId, true, fill));
}

// Rebuilds the slot 0 group of groupId with a new skill list, while the group object itself is
// created with realGroupId. An empty list changes nothing and leaves the old group running.
void SkillExtension::UpdateSkillGroup(int groupId, const std::vector<int>& skillIds,
                                      const std::vector<int>& skillEventIds, int realGroupId) {
    if (skillIds.empty()) return;
    const int key = groupId * 100;
    std::map<int, std::vector<SkillEventData>> saved;
    if (EntitySkillGroup* old = FindGroup(key)) {
        if (ShowsReload(old->m_GroupType)) HideReload(key);
        // Cooldown data must be read before ClearData and the removal. The old group has to leave
        // the map too, or the additions below would find it and extend it instead of creating a
        // new one.
        saved = old->GetCurSkillData();
        old->ClearData(true);
        if (auto removed = entitySkillGroups.Remove(key)) {
            retired.push_back(std::move(*removed));
            ++groupsRevision;
        }
    }
    for (int id : skillIds) {
        // A skill that was already in the old group carries its cooldowns over; a new one starts
        // from the default time. Going from skills 101, 102 to 101, 103 keeps the data of 101
        // only.
        if (auto it = saved.find(id); it != saved.end()) AddSkillBySerId(key, realGroupId, id, it->second);
        else AddSkillBySerId(key, realGroupId, id, 999.0f);
    }
    EntitySkillGroup* group = FindGroup(key);
    if (!group) return;
    const size_t last = skillIds.size() - 1;
    // New events go to the skill at the last position of the list: with three ids that is index 2.
    // If the group ended up with fewer items, no events are attached.
    if (last < group->m_SkillItems.size()) {
        EntitySkill& skill = *group->m_SkillItems[last];
        if (!skillEventIds.empty()) skill.AddSkillEvent(&skillEventIds);
        if (auto it = buffSkillEvents.find(group->m_GroupType); it != buffSkillEvents.end()) {
            const std::vector<int> copy = it->second;
            skill.AddSkillEvent(&copy);
        }
    }
    m_LastAddWeaponType = group->m_GroupType;
}

void SkillExtension::HideReload(int groupSerId) {
    if (Game::Event) Game::Event->FireNow(this, ReloadWeaponEventArgs::Create(groupSerId, false, 0.0f));
}

void SkillExtension::ReplaceSkillGroup(int newSkillId, int posId) {
    // Looks for the first group in update order whose slot matches, for example 1203 for slot 3,
    // and removes at most that one. Leaving the loop right after the removal keeps a second group
    // in the same slot untouched.
    for (int serId : entitySkillGroups.Keys())
        if (serId % 100 == posId) {
            if (serId > 0) RemoveSkillGroup(serId);
            break;
        }
    AddSkillGroup(newSkillId, posId);
}

void SkillExtension::RemoveSkill(int skillId, int posId) {
    if (EntitySkillGroup* group = FindGroup(GetGroupSerId(skillId, posId))) group->RemoveSkill(skillId);
    auto* hero = BattleHero::Role();
    if (RoleStates* states = RoleStates::Of(hero)) states->TriggerStatus(StatesEnum::WeaponPropertyChange, 0.0f);
}

void SkillExtension::RemoveSkillGroup(int groupSerId) {
    EntitySkillGroup* group = FindGroup(groupSerId);
    if (!group) return;
    if (ShowsReload(group->m_GroupType)) HideReload(groupSerId);
    // Cleared while still in the map, then moved to the retired list, because the caller may be
    // this very group in the middle of its update.
    group->ClearData(false);
    if (auto removed = entitySkillGroups.Remove(groupSerId)) {
        retired.push_back(std::move(*removed));
        ++groupsRevision;
    }
}

void SkillExtension::RemoveSkillGroup(int skillId, int posId) {
    // A skill without a table row gives serial id 0 here, so the lookup is then for key 0.
    const int serId = GetGroupSerId(skillId, posId);
    EntitySkillGroup* group = FindGroup(serId);
    if (!group) return;
    group->ClearData(false);
    if (auto removed = entitySkillGroups.Remove(serId)) {
        retired.push_back(std::move(*removed));
        ++groupsRevision;
    }
}

// Groups and their skills stay; only what is in play is dropped: the fire animation, running
// bullets, the aimed face angle and the overlay data.
void SkillExtension::ClearScreen() {
    if (EntityAnimAction) EntityAnimAction->ClearData();
    ForEachGroup([](EntitySkillGroup& g) { g.ForceDesRunningBullet(true); });
    if (m_BaseRole && m_BaseRole->RoleData()) m_BaseRole->RoleData()->TargetFaceAngle = -1.0f;
    ClearOverLayData();
}

void SkillExtension::ClearAllSkill() {
    ForEachGroup([](EntitySkillGroup& g) { g.ClearData(false); });
    // The groups move to the retired list instead of being destroyed, so a clear that starts
    // inside a group's own update is survivable.
    for (auto& [key, group] : entitySkillGroups.TakeAll()) retired.push_back(std::move(group));
    ++groupsRevision;
    // The animation is shared, so resetting the pointer alone would not stop it for another
    // holder; its data is cleared first.
    if (EntityAnimAction) EntityAnimAction->ClearData();
    EntityAnimAction.reset();
    SkillCDAddRadio = 1.0f;
    bulletAddData.clear();
    SkillOverlayData.clear();
    overlayFireCount.clear();
    buffSkillEvents.clear();
    ShieldByATKType.clear();
    if (ISkillWeaponView* view = m_BaseRole && SkillServices::weaponView ? SkillServices::weaponView(*m_BaseRole) : nullptr)
        view->ClearData();
}

void SkillExtension::StartShowHeroSkill(int skillId, std::vector<BaseRoleEntity*> enemies, float startDelay) {
    // Old skills go at once, the preview skill comes only after the delay. Without a role there is
    // no timer, and the start runs immediately.
    ClearAllSkill();
    auto start = [this, skillId, enemies = std::move(enemies)](const SPTime::SPTimerArgs&) {
        m_ShowSkillEnemy = enemies;
        AddSkill(skillId, 0);
        ForEachGroup([](EntitySkillGroup& g) { g.ResetSkillTriggerCD(2147483648.0f); });
        m_IsSkillActive = true;
    };
    if (m_BaseRole) m_BaseRole->timerMgr.Acquire(startDelay, start);
    else start({});
}

void SkillExtension::StopShowHeroSkill() {
    // Switched off before the clear, so Update no longer runs skills for the stopped preview.
    m_IsSkillActive = false;
    m_ShowSkillEnemy.clear();
    ClearAllSkill();
}

void SkillExtension::GetSpecialSkillList(std::vector<int>& skillIds) const {
    const_cast<SkillExtension*>(this)->entitySkillGroups.ForEach([&](int serId, std::unique_ptr<EntitySkillGroup>& g) {
        if (serId <= 0) return;
        for (const auto& skill : g->m_SkillItems) {
            const auto* row = BattleRow<DataTable_Skill>(skill->m_SkillId);
            if (row && row->SkillLevel() > kSpecialSkillLevel &&
                std::find(skillIds.begin(), skillIds.end(), skill->m_SkillId) == skillIds.end())
                skillIds.push_back(skill->m_SkillId);
        }
    });
}

void SkillExtension::ResetSkillTriggerCD(float time) {
    ForEachGroup([time](EntitySkillGroup& g) { g.ResetSkillTriggerCD(time); });
}

void SkillExtension::ResetOverlayTriggerCD(float time) {
    ForEachGroup([time](EntitySkillGroup& g) { g.ResetOverlayTriggerCD(time, false); });
}

void SkillExtension::ResetSkillGroupCD(int weaponType) {
    ForEachGroup([weaponType](EntitySkillGroup& g) {
        // Unlike the two resets above, this one touches only groups of the given weapon type.
        if (g.m_GroupType == weaponType) g.ResetOverlayTriggerCD(0.01f, true);
    });
}

void SkillExtension::PickupForceRefresh(int skillId) {
    const int type = GetGroupType(skillId);
    ForEachGroup([type](EntitySkillGroup& g) {
        // Both conditions are needed: the type must match and the group's table row must allow a
        // refresh on pickup. Running bullets are ended before the cooldown is reset.
        if (g.m_GroupType == type && g.m_Data && g.m_Data->PickUpRefresh()) {
            g.ForceDesRunningBullet(false);
            g.ResetOverlayTriggerCD(0.03f, false);
        }
    });
}

EntitySkillGroup* SkillExtension::FindGroup(int groupSerId) {
    auto* group = entitySkillGroups.Find(groupSerId);
    return group ? group->get() : nullptr;
}

const EntitySkillGroup* SkillExtension::FindGroup(int groupSerId) const {
    const auto* group = entitySkillGroups.Find(groupSerId);
    return group ? group->get() : nullptr;
}

float SkillExtension::GetSkillStartTime(int groupSerId) const {
    const EntitySkillGroup* group = FindGroup(groupSerId);
    // Returns -1 for a missing group, which sets it apart from a group whose start time is 0.
    return group ? group->m_StartTime : -1.0f;
}

float SkillExtension::GetDamageStatistics(int groupSerId) const {
    const EntitySkillGroup* group = FindGroup(groupSerId);
    return group ? group->m_DamageStatistics : 0.0f;
}

void SkillExtension::DamageStatistics(int groupSerId, float damage) {
    // Damage that arrives after its group has left the map is dropped, since retired groups are
    // not searched.
    if (EntitySkillGroup* group = FindGroup(groupSerId)) group->m_DamageStatistics += damage;
}

bool SkillExtension::IsHaveSkill(int skillId) const {
    bool found = false;
    const_cast<SkillExtension*>(this)->entitySkillGroups.ForEach(
        [&](int, std::unique_ptr<EntitySkillGroup>& g) { found = found || g->HasOwnSkill(skillId); });
    return found;
}

bool SkillExtension::IsHaveSkillGroup(int groupId) const {
    bool found = false;
    const_cast<SkillExtension*>(this)->entitySkillGroups.ForEach(
        [&](int, std::unique_ptr<EntitySkillGroup>& g) { found = found || g->m_GroupId == groupId; });
    return found;
}

std::vector<int> SkillExtension::GetSkillListByID(int groupId) const {
    std::vector<int> ids;
    const_cast<SkillExtension*>(this)->entitySkillGroups.ForEach([&](int serId, std::unique_ptr<EntitySkillGroup>& g) {
        if (serId <= 0) return;
        for (const auto& skill : g->m_SkillItems) {
            const auto* row = BattleRow<DataTable_Skill>(skill->m_SkillId);
            // Matches on the skill's own table row, not on the group's m_GroupId, and skips groups
            // with a serial id of 0 or less.
            if (row && row->SkillGroupId() == groupId) ids.push_back(skill->m_SkillId);
        }
    });
    return ids;
}

std::vector<int> SkillExtension::GetOwnerSkillGroupId() const {
    std::vector<int> ids;
    const_cast<SkillExtension*>(this)->entitySkillGroups.ForEach([&](int, std::unique_ptr<EntitySkillGroup>& g) {
        // One entry per group, so an id repeats when the same skill group sits in two slots.
        if (g->m_GroupId > 0) ids.push_back(g->m_GroupId);
    });
    return ids;
}

float SkillExtension::GetBaseAttack() const {
    float sum = 0.0f;
    const_cast<SkillExtension*>(this)->entitySkillGroups.ForEach([&](int, std::unique_ptr<EntitySkillGroup>& g) {
        sum += g->GetWeaponPropData(SkillPropType::AtkPower, 1.0f, nullptr);
    });
    return sum;
}

void SkillExtension::UpdateSkillPropData() {
    // Without the hook the values fetched earlier stay in place.
    if (weaponProps) skillPropData = weaponProps();
}

std::vector<SkillWeaponProp> SkillExtension::GetSkillPropData(SkillPropType propType) {
    if (skillPropData.empty()) UpdateSkillPropData();
    float sum = 0.0f;
    int count = 0;
    for (const auto& [groupId, props] : skillPropData)
        for (const SkillWeaponProp& prop : props)
            if (prop.propId == static_cast<int>(propType)) {
                sum += prop.value;
                ++count;
                // Each weapon counts once, by its first matching entry. With values 10 and 20 on
                // two weapons and none on a third, the result is 30 / 2 = 15, not 10. A sum of
                // zero or less is reported as no property at all.
                break;
            }
    if (count > 0 && sum > 0.0f) return {SkillWeaponProp{static_cast<int>(propType), sum / static_cast<float>(count)}};
    return {};
}

const std::vector<SkillWeaponProp>* SkillExtension::GetSkillPropData(int groupId) {
    // An empty cache is filled on first use. The returned pointer refers into that cache, so it
    // must not be kept across an UpdateSkillPropData call, which replaces the contents.
    if (skillPropData.empty()) UpdateSkillPropData();
    auto it = skillPropData.find(groupId);
    return it == skillPropData.end() ? nullptr : &it->second;
}

bool SkillExtension::IsShieldByATKType(int atkType) const {
    // Looked up with find so that a query adds no entry; an attack type that was never set counts
    // as not shielded.
    auto it = ShieldByATKType.find(atkType);
    return it != ShieldByATKType.end() && it->second;
}

} // namespace Kestrune
