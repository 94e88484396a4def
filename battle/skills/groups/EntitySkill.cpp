#include "battle/skills/groups/EntitySkill.h"

#include <algorithm>

#include "battle/entities/data/Rows.h"
#include "battle/skills/component/SkillExtension.h"
#include "battle/skills/events/EntitySkillEvent.h"
#include "battle/skills/groups/EntitySkillGroup.h"
#include "data/tables/DataTables.h"

namespace Kestrune {

EntitySkill::EntitySkill() = default;
EntitySkill::~EntitySkill() = default;

template <typename F>
void EntitySkill::ForEachEvent(F&& f) {
    std::vector<EntitySkillEvent*> snapshot;
    snapshot.reserve(m_SkillEvent.size());
    for (const auto& ev : m_SkillEvent) snapshot.push_back(ev.get());
    for (EntitySkillEvent* ev : snapshot) {
        const bool present = std::any_of(m_SkillEvent.begin(), m_SkillEvent.end(),
                                         [ev](const auto& held) { return held.get() == ev; });
        if (present) f(*ev);
    }
}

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
        std::unique_ptr<EntitySkillEvent> held = std::move(*it);
        m_SkillEvent.erase(it);
        held->ClearEvent();
        retired.push_back(std::move(held));
    }
    if (m_SkillEvent.empty())
        if (SkillExtension* mgr = GetSkillMgr()) mgr->RemoveSkill(m_SkillId, 0);
}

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

SkillExtension* EntitySkill::GetSkillMgr() const { return m_SkillGroup ? m_SkillGroup->m_SkillMgr : nullptr; }

EntitySkillEvent* EntitySkill::FindEvent(int eventId) const {
    for (const auto& ev : m_SkillEvent)
        if (ev->m_EventId == eventId) return ev.get();
    return nullptr;
}

} // namespace Kestrune
