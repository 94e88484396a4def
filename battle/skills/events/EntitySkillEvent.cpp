/*
 * Carries out the results of a skill event and takes them back when the event is cleared.
 * EventResult offers a result to the group as an attribute change first, and what the group does
 * not take goes on to RunActionResult, which starts a timed buff, fires, shields, summons or drops
 * items. The tally in appliedCounts joins the two directions: EventResult counts up and ClearEvent
 * counts down. The shield effect id is shared in the same way by the result that shows it, the
 * hurt trigger and the clear pass.
 */
#include "battle/skills/events/EntitySkillEvent.h"

#include <cmath>

#include "battle/entities/data/BaseRoleData.h"
#include "battle/entities/roles/BaseRoleEntity.h"
#include "battle/skills/SkillServices.h"
#include "battle/skills/component/SkillExtension.h"
#include "battle/skills/events/SkillNames.h"
#include "battle/skills/events/SkillScript.h"
#include "battle/skills/groups/AnimationAction.h"
#include "battle/skills/groups/EntitySkill.h"
#include "battle/skills/groups/EntitySkillGroup.h"
#include "common/random/RandomUtil.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Log.h"
#include "platform/engine/scene/Transform.h"

namespace Kestrune {

using SkillScript::SameName;

namespace {

// A result without a parameter entry gets an empty list, so the results column may be longer than
// the parameter column.
std::vector<std::string> ParamsOf(const DataTable_SkillEvent& row, size_t i) {
    const auto& params = row.SkillResultParam();
    return i < params.size() ? SkillScript::Fields(params[i]) : std::vector<std::string>{};
}

void LogNoResults(int eventId) {
    Engine::Log::Error("m_Data.SkillResult 为空!!! skillevent ID :" + std::to_string(eventId));
}

} // namespace

// The tally must have its size before InitSkillEvent, which can run the results at once for a row
// without triggers. A change applied with no slot to count it would not be reverted by ClearEvent.
EntitySkillEvent::EntitySkillEvent(int eventId, EntitySkill& ownerSkill) : BaseSkillEvent(eventId, ownerSkill) {
    if (m_Data) appliedCounts.assign(m_Data->SkillResult().size(), 0);
    InitSkillEvent();
}

void EntitySkillEvent::EventResult(std::string_view trigger) {
    if (m_EventEffectOver || !m_Data) return;
    const auto& results = m_Data->SkillResult();
    if (results.empty()) {
        LogNoResults(m_EventId);
        return;
    }
    EntitySkillGroup& group = *m_OwnerSkillGroup;
    // A positive count filed under this event's id holds back the whole result list, attribute
    // changes included.
    if (auto it = group.ShieldSkillEvent.find(m_EventId); it != group.ShieldSkillEvent.end() && it->second > 0) return;
    triggerEvent = trigger;
    // Scales the area by how much of the required distance was covered: with a parameter of 4, a
    // move of 3 gives 0.75 and a move of 6 is capped at 1. A parameter of zero or less gives 1 and
    // avoids the division.
    if (SameName(trigger, SkillTrigger::TriggerByMoveEnd)) {
        const float distance = SkillScript::Number(GetEventTriggerParam(SkillTrigger::TriggerByMoveEnd));
        areaRadio = distance > 0.0f ? std::fmin(currentMoveDistance / distance, 1.0f) : 1.0f;
    }
    for (size_t i = 0; i < results.size(); ++i) {
        const auto params = ParamsOf(*m_Data, i);
        // True as the last argument applies the change and false reverts it. A true return means
        // the group handled the result, so it is counted for ClearEvent and not run as an action.
        if (group.CheckUpdateAttrData(*this, results[i], params, true)) {
            if (i < appliedCounts.size()) ++appliedCounts[i];
            continue;
        }
        RunActionResult(results[i], params);
    }
}

void EntitySkillEvent::RunActionResult(std::string_view name, const std::vector<std::string>& params) {
    EntitySkillGroup& group = *m_OwnerSkillGroup;
    if (SameName(name, SkillResult::BuffSkillEvent)) {
        // The first run starts the clock. Later triggers while the buff is running neither restart
        // nor extend it.
        if (!isBuffSkillEvent) {
            isBuffSkillEvent = true;
            buffSkillTime = SkillScript::FieldNumber(params, 0);
            eventLifeTime = 0.0f;
        }
    } else if (SameName(name, SkillResult::FireBullet)) {
        if (group.m_SkillMgr && group.m_SkillMgr->IsShieldByATKType(group.m_GroupATKType)) return;
        StartSkillFireEvent(params);
    } else if (SameName(name, SkillResult::AddOnceShield)) {
        triggerTimeCD = 0.0f;
        if (BaseRoleData* data = m_OwnerEntity ? m_OwnerEntity->RoleData() : nullptr) data->ShieldCount += 1;
        // There is room for one effect id, so a showing effect is hidden before its id is
        // overwritten. ShieldCount still rises with each run.
        if (m_ShieldEffectID != -1) HideShield();
        if (m_OwnerEntity && SkillServices::showHeroEffect)
            m_ShieldEffectID = SkillServices::showHeroEffect(*m_OwnerEntity, SkillScript::Integer(params.empty() ? "" : params[0]));
    } else if (SameName(name, SkillResult::SpawnSummons)) {
        triggerTimeCD = 0.0f;
        Engine::Vector3 pos = editFirePos;
        if (!HasFirePos() && m_OwnerEntity && m_OwnerEntity->CachedTransform())
            pos = m_OwnerEntity->CachedTransform()->position();
        group.SpawnSummons(SkillScript::Integer(params.empty() ? "" : params[0]), pos,
                           Engine::Vector3{0.0f, 90.0f - editFireAngle, 0.0f});
    } else if (SameName(name, SkillResult::SpawnDropItem)) {
        triggerTimeCD = 0.0f;
        SpawnDropItem(params);
    }
}

// The fields are item id, counts and distance range. Counts of 3 and 10 make three pickables, each
// created with 10 as its amount.
void EntitySkillEvent::SpawnDropItem(const std::vector<std::string>& params) {
    if (!m_OwnerEntity || !m_OwnerEntity->CachedTransform() || params.size() < 3) return;
    const int itemId = SkillScript::Integer(params[0]);
    const auto counts = SkillScript::IntList(params[1]);
    const auto range = SkillScript::FloatList(params[2]);
    if (counts.size() < 2 || range.size() < 2) return;
    const Engine::Vector3 origin = m_OwnerEntity->CachedTransform()->position();
    // Called once per axis, so x and z get their own distance and sign. A range of 1 to 2 can put
    // a drop at (-1.5, 1.2), up to about 2.8 from the owner.
    auto offset = [&range] {
        const float distance = RandomUtil::Random(range[0], range[1]);
        return RandomUtil::Random(0, 2) == 0 ? -distance : distance;
    };
    for (int i = 0; i < counts[0]; ++i) {
        const float dx = offset();
        const float dz = offset();
        if (SkillServices::createPickable)
            SkillServices::createPickable(itemId, counts[1], Engine::Vector3{origin.x + dx, origin.y, origin.z + dz});
    }
}

void EntitySkillEvent::UpdateSkillEvent() {
    // The over flag is set before the removal, so from then on EventResult and DoFireBulletEvent
    // return early.
    if (!m_EventEffectOver && isBuffSkillEvent && eventLifeTime >= buffSkillTime) {
        m_EventEffectOver = true;
        eventLifeTime = 0.0f;
        m_OwnerSkill->RemoveSkillEvent(this);
    }
    UpdateBulletGroup();
}

void EntitySkillEvent::HideShield() {
    if (SkillServices::hideEffect) SkillServices::hideEffect(m_ShieldEffectID);
    m_ShieldEffectID = -1;
}

void EntitySkillEvent::TriggerOwnerBeHurt() {
    BaseSkillEvent::TriggerOwnerBeHurt();
    if (m_ShieldEffectID == -1) return;
    // Hidden first, so the id is already -1 if the skill's reaction leads back into this event.
    HideShield();
    m_OwnerSkill->ActionShieldDisappear();
}

void EntitySkillEvent::TiggerByBulletEnd(SkillBullet& bullet) {
    BaseSkillEvent::TiggerByBulletEnd(bullet);
    auto& actions = m_OwnerSkillGroup->FireAnimAction;
    if (auto it = actions.find(m_EventId); it != actions.end()) it->second->StopFireActionByBullet();
}

void EntitySkillEvent::ClearEvent() {
    // Sampled before the base clear, so the revert below depends on the state at entry.
    const bool wasAlive = m_isAlive;
    BaseSkillEvent::ClearEvent();
    fireCircleRotate = 0.0f;
    // Replacing the token expires the weak copies held by pending repeat salvos, which then do
    // nothing. Salvos started later use the new token.
    fireToken = std::make_shared<bool>(true);
    if (m_ShieldEffectID != -1) HideShield();
    if (!wasAlive || !m_Data) return;
    const auto& results = m_Data->SkillResult();
    if (results.empty()) {
        LogNoResults(m_EventId);
        return;
    }
    // Each result is reverted as often as it was applied, never more.
    for (size_t i = 0; i < results.size() && i < appliedCounts.size(); ++i) {
        // Parameters are read from the same row entry as when the change was applied, so both
        // directions work with the same values. The counter ends at zero, and a second clear finds
        // nothing to revert.
        const auto params = ParamsOf(*m_Data, i);
        for (; appliedCounts[i] > 0; --appliedCounts[i])
            m_OwnerSkillGroup->CheckUpdateAttrData(*this, results[i], params, false);
    }
}

} // namespace Kestrune
