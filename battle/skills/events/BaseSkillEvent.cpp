/*
 * Decides when one skill event of a skill group fires. InitSkillEvent turns the row's trigger
 * names and parameters into fields; then LogicUpdate drives the time and movement triggers each
 * frame, while bullets and other events push theirs through the remaining trigger methods. In both
 * cases CheckCondition must pass before lastEventTime is zeroed and EventResult is called with the
 * trigger's name. Pushed triggers first set editFirePos and editFireAngle, where kNoFirePos and -1
 * mean unset, so that values from an earlier push are not reused.
 */
#include "battle/skills/events/BaseSkillEvent.h"

#include <cmath>

#include "battle/entities/data/BaseRoleData.h"
#include "battle/entities/data/Rows.h"
#include "battle/entities/roles/BaseRoleEntity.h"
#include "battle/skills/SkillServices.h"
#include "battle/skills/buffs/RoleStates.h"
#include "battle/skills/component/SkillExtension.h"
#include "battle/skills/events/SkillNames.h"
#include "battle/skills/events/SkillScript.h"
#include "battle/skills/groups/EntitySkill.h"
#include "battle/skills/groups/EntitySkillGroup.h"
#include "common/random/RandomUtil.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Time.h"
#include "platform/engine/scene/Transform.h"

namespace Kestrune {

using SkillScript::SameName;

namespace {

// True for a length below 0.00001. The move triggers use it to tell that lastPos has not been
// sampled yet.
bool IsZero(Engine::Vector3 v) { return v.sqrMagnitude() < 1e-10f; }

Engine::Vector3 PositionOf(const BaseRoleEntity& role) {
    return role.CachedTransform() ? role.CachedTransform()->position() : Engine::Vector3{};
}

// Parameter lists may be shorter than their name lists. The static empty string keeps the returned
// reference valid and makes a missing parameter read as blank.
const std::string& At(const std::vector<std::string>& list, size_t i) {
    static const std::string empty;
    return i < list.size() ? list[i] : empty;
}

} // namespace

BaseSkillEvent::BaseSkillEvent(int eventId, EntitySkill& ownerSkill)
    : m_OwnerSkillGroup(ownerSkill.m_SkillGroup), m_OwnerSkill(&ownerSkill), m_EventId(eventId) {
    // The row may be null. The event then has no triggers, and CheckCondition passes.
    m_Data = BattleRow<DataTable_SkillEvent>(eventId);
    m_OwnerEntity = m_OwnerSkillGroup ? m_OwnerSkillGroup->m_OwnerEntity : nullptr;
}

int BaseSkillEvent::GroupSerId() const { return m_OwnerSkillGroup->m_GroupSerId; }

// Trigger i reads parameter i. One event can hold several kinds of trigger, but a second one of
// the same kind overwrites the fields of the first.
void BaseSkillEvent::InitSkillEvent() {
    if (!m_Data) return;
    const auto& triggers = m_Data->SkillTrigger();
    const auto& params = m_Data->SkillTriggerParam();
    for (size_t i = 0; i < triggers.size(); ++i) {
        const std::string& name = triggers[i];
        const std::string& p = At(params, i);
        const auto fields = SkillScript::Fields(p);
        if (SameName(name, SkillTrigger::TriggerByTime)) {
            isTriggerByTime = true;
            float target = SkillScript::Number(p);
            // A negative time is a multiple of the weapon's FireCD instead of seconds. With -2, a
            // FireCD of 0.5 and a buff of 20, the target is 2 * 0.5 * 1.2 = 1.2.
            if (target < 0.0f) {
                effectBySkillRoll = true;
                float buff = 0.0f;
                if (RoleStates* states = RoleStates::Of(m_OwnerEntity); states && m_OwnerSkillGroup->m_Data)
                    buff = states->GetWeaponBuffNumber(GroupSerId(), 21, *m_OwnerSkillGroup->m_Data);
                target = std::fabs(target) * m_OwnerSkillGroup->GetWeaponPropData(SkillPropType::FireCD, target, nullptr) *
                         (1.0f + buff / 100.0f);
            }
            triggerTimeTarget = timeFixedTarget = target;
            triggerTimeType = SkillTrigger::TriggerByTime;
        } else if (SameName(name, SkillTrigger::TriggerByTimePrivate)) {
            isTriggerByTime = true;
            triggerTimeTarget = SkillScript::Number(p);
            // The private type differs in UpdateTimeTrigger, where the manager's SkillCDAddRadio
            // is not applied to it.
            triggerTimeType = SkillTrigger::TriggerByTimePrivate;
        } else if (SameName(name, SkillTrigger::TriggerByMove)) {
            isTriggerByMove = true;
            currentMove = 0.0f;
            trigerMove = SkillScript::Number(p);
        } else if (SameName(name, SkillTrigger::TriggerByMoveEnd)) {
            isTriggerByMoveStart = true;
            currentMoveDistance = 0.0f;
        } else if (SameName(name, SkillTrigger::TriggerByBulletUpdate)) {
            m_OwnerSkillGroup->BulletUpdateEvent[SkillScript::Integer(At(fields, 0))] = SkillScript::FieldNumber(fields, 1);
        } else if (SameName(name, SkillTrigger::TriggerOnceByBulletLifeTime)) {
            // Stored on the group under the bullet's row id, so events of one group that name the
            // same bullet share one entry.
            m_OwnerSkillGroup->BulletLifeTimeEvent[SkillScript::Integer(At(fields, 0))] =
                SkillScript::FieldNumber(fields, 1);
        } else if (SameName(name, SkillTrigger::TriggerFireStart)) {
            triggerStartFireEventId = SkillScript::Integer(At(fields, 0));
            triggerStartFireEventTarget = static_cast<int>(SkillScript::FieldNumber(fields, 1));
            triggerStartFireEventTime = SkillScript::FieldNumber(fields, 2);
        } else if (SameName(name, SkillTrigger::TriggerFireEnd)) {
            triggerEndFireEventId = SkillScript::Integer(At(fields, 0));
            triggerEndFireEventTarget = static_cast<int>(SkillScript::FieldNumber(fields, 1));
        } else if (SameName(name, SkillTrigger::TriggerOnHitEntity)) {
            triggerBulletId = SkillScript::Integer(At(fields, 0));
            triggerBulletEntityType = static_cast<EntityType>(SkillScript::Integer(At(fields, 1), 2));
        }
    }
    // An event with neither triggers nor conditions fires right here, once per init.
    if (triggers.empty() && m_Data->SkillCondition().empty()) EventResult(SkillTrigger::TriggerByOnce);
}

void BaseSkillEvent::LogicUpdate() {
    if (!m_OwnerEntity) return;
    RoleStates* states = RoleStates::Of(m_OwnerEntity);
    float weaponBuff = 0.0f;
    if (states && m_OwnerSkillGroup->m_Data)
        weaponBuff = states->GetWeaponBuffNumber(GroupSerId(), 5, *m_OwnerSkillGroup->m_Data);
    // Percentages are added together before they become a factor: 10 + 15 + 25 gives 1.5.
    const float fireRate =
        (m_OwnerEntity->PropertyValues(20, 1) + m_OwnerEntity->PropertyValues(20, 2) + weaponBuff) / 100.0f + 1.0f;
    // Scaled by the role's own time, so slowing the role also slows its event timers.
    const float dt = Engine::Time::deltaTime() * m_OwnerEntity->ScaleTime();
    eventLifeTime += dt;
    // Grows until an event fires and zeroes it. The TriggerTime condition compares against it.
    lastEventTime += dt;
    // A positive time target takes precedence: such an event does not run its move trigger.
    if (isTriggerByTime && triggerTimeTarget > 0.0f) {
        UpdateTimeTrigger(fireRate, dt);
    } else if (isTriggerByMove) {
        UpdateMoveTrigger();
    }
    if (isTriggerByMoveStart) UpdateMoveEndTrigger();
    UpdateSkillEvent();
}

void BaseSkillEvent::UpdateTimeTrigger(float fireRate, float dt) {
    EntitySkillGroup& group = *m_OwnerSkillGroup;
    timeFixedTarget = triggerTimeTarget;
    if (auto it = group.SkillCDAddRadio.find(m_EventId); it != group.SkillCDAddRadio.end()) timeFixedTarget *= it->second;
    if (triggerTimeType == SkillTrigger::TriggerByTime && group.m_SkillMgr)
        timeFixedTarget *= group.m_SkillMgr->SkillCDAddRadio;
    const auto shield = group.ShieldTriggerTimeCD.find(m_EventId);
    // A shield count above 0 or a skill still firing stops the charging, but the check below still
    // runs, so an event that is already full can fire.
    if ((shield == group.ShieldTriggerTimeCD.end() || shield->second <= 0) && !isSkillFireing) {
        triggerTimeCD += fireRate * dt;
        const int type = group.m_GroupType;
        // Only these group types report their reload, and followers of a running volley stay
        // silent. The ratio passes 1 while a failing condition holds a full event back.
        if ((type == 1 || type == 2 || type == 6 || type == 7) && group.m_SkillMgr &&
            !group.m_SkillMgr->IsInOverlayFireGroup(GroupSerId()))
            group.m_SkillMgr->ReportReload(GroupSerId(), triggerTimeCD / timeFixedTarget);
    }
    // When the condition fails, triggerTimeCD stays full and the check is repeated next frame.
    if (triggerTimeCD >= timeFixedTarget && CheckCondition()) {
        lastEventTime = 0.0f;
        EventResult(SkillTrigger::TriggerByTime);
    }
}

void BaseSkillEvent::UpdateMoveTrigger() {
    const Engine::Vector3 pos = PositionOf(*m_OwnerEntity);
    // The first call only records the position; otherwise the distance from the origin would count
    // as movement.
    if (IsZero(lastPos)) {
        lastPos = pos;
        return;
    }
    currentMove += Engine::Vector3::Distance(lastPos, pos);
    lastPos = pos;
    if (currentMove > trigerMove * m_OwnerSkillGroup->distanceCDRadio) {
        if (CheckCondition()) {
            lastEventTime = 0.0f;
            EventResult(SkillTrigger::TriggerByMove);
        }
        // Cleared even when the condition fails, so the whole distance must be covered again,
        // unlike the time trigger. The overshoot is dropped as well: 5.3 against a threshold of 5
        // restarts at 0.
        currentMove = 0.0f;
    }
}

// Fires on the first frame in which a hero that was moving has not changed position at all.
void BaseSkillEvent::UpdateMoveEndTrigger() {
    const Engine::Vector3 pos = PositionOf(*m_OwnerEntity);
    if (IsZero(lastPos)) {
        lastPos = pos;
        return;
    }
    const float d = Engine::Vector3::Distance(lastPos, pos);
    const BaseRoleData* data = m_OwnerEntity->RoleData();
    const bool isHero = data && data->entityType() == EntityType::Role;
    if (d == 0.0f) {
        if (isMove) {
            // Cleared before the condition is checked, so a stop that fails it is not tried again
            // until the hero has moved once more.
            isMove = false;
            if (isHero && CheckCondition()) {
                lastEventTime = 0.0f;
                EventResult(SkillTrigger::TriggerByMoveEnd);
            }
        }
        return;
    }
    // Needs m_Moving besides the changed position, so a hero displaced without that flag does not
    // start a move. The isHero test also guards data against null.
    if (!isMove && isHero && data->m_Moving) {
        isMove = true;
        currentMoveDistance = 0.0f;
    }
    currentMoveDistance += d;
    lastPos = pos;
}

// All conditions must pass, in row order, up to one that sets decided: its answer is final and
// later conditions are not looked at. An empty list passes.
bool BaseSkillEvent::CheckCondition() {
    if (!m_Data) return true;
    const auto& names = m_Data->SkillCondition();
    const auto& params = m_Data->SkillConditionParam();
    for (size_t i = 0; i < names.size(); ++i) {
        bool decided = false;
        const bool pass = PassesCondition(names[i], At(params, i), decided);
        if (decided) return pass;
        if (!pass) return false;
    }
    return true;
}

// Unknown condition names pass, as does an HP comparison without role data or with an unknown
// operator. The call is not free of side effects, see SkillTriggering.
bool BaseSkillEvent::PassesCondition(std::string_view name, const std::string& param, bool& decided) {
    const auto fields = SkillScript::Fields(param);
    if (SameName(name, SkillCondition::CompareHp)) {
        const BaseRoleData* data = m_OwnerEntity ? m_OwnerEntity->RoleData() : nullptr;
        if (!data) return true;
        const float h = data->GetCurrentHpRatio();
        const float value = SkillScript::FieldNumber(fields, 1);
        const std::string& op = At(fields, 0);
        if (op == ">") return h > value;
        if (op == "=") return h == value;
        if (op == "<") return h < value;
        return true;
    }
    // Draws anew at each check. A full time trigger checks every frame, so a low chance there
    // delays the event rather than cancelling it.
    if (SameName(name, SkillCondition::RandomOpen))
        return RandomUtil::Random(0.0f, 1.0f) <= SkillScript::Number(param);
    if (SameName(name, SkillCondition::HasEnemyInArea)) {
        EntitySkillGroup& group = *m_OwnerSkillGroup;
        float r = SkillScript::FieldNumber(fields, 0);
        if (group.m_SkillMgr) r *= group.m_SkillMgr->SkillFindAreaAddRadio;
        if (auto it = group.SkillFindAreaAddRadio.find(m_EventId); it != group.SkillFindAreaAddRadio.end())
            r *= it->second;
        // A negative radius is a multiple of the weapon's FireLength. The factors above are
        // already in it: -1.5 with a factor of 1.2 is -1.8, which at a FireLength of 10 gives 18.
        if (r < 0.0f) r = std::fabs(r) * group.GetWeaponPropData(SkillPropType::FireLength, r, nullptr);
        // A missing second field counts as 1 and asks for an enemy in the area; 0 or less asks for
        // none. Without an owner or a search hook, no enemy is found.
        const float want = SkillScript::FieldNumber(fields, 1, 1.0f);
        const bool found = m_OwnerEntity && SkillServices::hasEnemyInArea &&
                           SkillServices::hasEnemyInArea(*m_OwnerEntity, PositionOf(*m_OwnerEntity), r);
        return found ? want > 0.0f : want <= 0.0f;
    }
    if (SameName(name, SkillCondition::IsMutation))
        return (SkillScript::Number(param) > 0.0f) == m_OwnerSkillGroup->m_IsMutation;
    // Acts as a minimum gap since the event last fired.
    if (SameName(name, SkillCondition::TriggerTime)) return lastEventTime >= SkillScript::Number(param);
    // With flag 1 it passes only while matching bullets are running, otherwise only when there are
    // none. Running bullets are also asked to reset their children, and a success restarts the
    // event's charge.
    if (SameName(name, SkillCondition::SkillTriggering)) {
        decided = true;
        const int property = SkillScript::Integer(At(fields, 0));
        const bool flag = fields.size() > 1 && SkillScript::Integer(fields[1]) == 1;
        std::vector<SkillBullet*> bullets;
        m_OwnerSkillGroup->GetRunningBulletCount(property, &bullets);
        if (bullets.empty()) return !flag;
        for (SkillBullet* bullet : bullets)
            if (bullet->ResetChildBullet()) triggerTimeCD = 0.0f;
        return flag;
    }
    return true;
}

bool BaseSkillEvent::HasEventTrigger(std::string_view name) const {
    if (!m_Data) return false;
    for (const std::string& trigger : m_Data->SkillTrigger())
        if (SameName(trigger, name)) return true;
    return false;
}

// The position in the result list, or -1 when the name is absent or there is no row.
int BaseSkillEvent::HasEventResult(std::string_view name) const {
    if (!m_Data) return -1;
    const auto& results = m_Data->SkillResult();
    for (size_t i = 0; i < results.size(); ++i)
        if (SameName(results[i], name)) return static_cast<int>(i);
    return -1;
}

// Takes the first trigger of that name. An empty result can mean a missing trigger or a blank
// parameter.
std::string BaseSkillEvent::GetEventTriggerParam(std::string_view name) const {
    if (!m_Data) return "";
    const auto& triggers = m_Data->SkillTrigger();
    for (size_t i = 0; i < triggers.size(); ++i)
        if (SameName(triggers[i], name)) return At(m_Data->SkillTriggerParam(), i);
    return "";
}

bool BaseSkillEvent::HasFirePos() const { return (editFirePos - kNoFirePos).sqrMagnitude() >= 1e-10f; }

void BaseSkillEvent::Run(std::string_view trigger) {
    if (CheckCondition()) {
        lastEventTime = 0.0f;
        EventResult(trigger);
    }
}

// The aim is cleared even when the event lacks this trigger, so a bullet's position from an
// earlier push does not remain.
void BaseSkillEvent::Push(std::string_view trigger) {
    editFirePos = kNoFirePos;
    editFireAngle = -1.0f;
    if (HasEventTrigger(trigger)) Run(trigger);
}

void BaseSkillEvent::TriggerOnHitEntity(SkillBullet& bullet, BaseEntity* entity) {
    if (!HasEventTrigger(SkillTrigger::TriggerOnHitEntity)) return;
    const auto* data = entity ? entity->EntityData() : nullptr;
    // Both the bullet's row id and the type of the entity hit must match the trigger's parameter.
    if (bullet.BulletRowId() != triggerBulletId || !data || data->entityType() != triggerBulletEntityType) return;
    editFirePos = bullet.BulletPosition();
    editFireAngle = -1.0f;
    Run(SkillTrigger::TriggerOnHitEntity);
}

void BaseSkillEvent::TriggerFireStart(int eventId) {
    if (!HasEventTrigger(SkillTrigger::TriggerFireStart) || eventId != triggerStartFireEventId) return;
    ++triggerStartFireEventCount;
    editFirePos = kNoFirePos;
    editFireAngle = -1.0f;
    // The count has to exceed the target: with 2, the third matching start fires, and with 0 each
    // one does.
    if (triggerStartFireEventCount <= triggerStartFireEventTarget) return;
    auto fire = [this, token = std::weak_ptr<bool>(lifeToken)](const SPTime::SPTimerArgs&) {
        // The event may be gone when the timer runs. The token is tested first because reading
        // m_isAlive would already touch this.
        if (token.expired() || !m_isAlive) return;
        triggerStartFireEventCount = 0;
        // Set again because other triggers may have changed the aim during the delay.
        editFirePos = kNoFirePos;
        editFireAngle = -1.0f;
        Run(SkillTrigger::TriggerFireStart);
    };
    // Without an owner there is no timer manager, so the event runs at once and the delay is
    // skipped.
    if (m_OwnerEntity) m_OwnerEntity->timerMgr.Acquire(triggerStartFireEventTime, fire);
    else fire({});
}

void BaseSkillEvent::TriggerFireEnd(int eventId) {
    if (!HasEventTrigger(SkillTrigger::TriggerFireEnd) || eventId != triggerEndFireEventId) return;
    // Same rule as for fire start but without a delay: a target of 1 fires on every second
    // matching end.
    if (++triggerEndFireEventCount <= triggerEndFireEventTarget) return;
    triggerEndFireEventCount = 0;
    editFirePos = kNoFirePos;
    editFireAngle = -1.0f;
    Run(SkillTrigger::TriggerFireEnd);
}

// The whole parameter is read as a bullet row id. A blank one matches no bullet.
bool BaseSkillEvent::BulletMatches(std::string_view trigger, const SkillBullet& bullet) const {
    if (!HasEventTrigger(trigger)) return false;
    const std::string param = GetEventTriggerParam(trigger);
    return !param.empty() && SkillScript::Integer(param, -1) == bullet.BulletRowId();
}

void BaseSkillEvent::TiggerByBulletEnd(SkillBullet& bullet) {
    if (!BulletMatches(SkillTrigger::TriggerByBulletEnd, bullet)) return;
    editFirePos = bullet.BulletPosition();
    // A bullet's end hands on its angle as well as its position; rebound and ground hits hand on
    // the position alone.
    editFireAngle = bullet.FireAngle();
    Run(SkillTrigger::TriggerByBulletEnd);
}

void BaseSkillEvent::TiggerByBulletRebound(SkillBullet& bullet) {
    if (!BulletMatches(SkillTrigger::TriggerByBulletRebound, bullet)) return;
    editFirePos = bullet.BulletPosition();
    editFireAngle = -1.0f;
    Run(SkillTrigger::TriggerByBulletRebound);
}

void BaseSkillEvent::TiggerByBulletOnGround(SkillBullet& bullet) {
    if (!BulletMatches(SkillTrigger::TriggerByBulletOnGround, bullet)) return;
    editFirePos = bullet.BulletPosition();
    editFireAngle = -1.0f;
    Run(SkillTrigger::TriggerByBulletOnGround);
}

void BaseSkillEvent::EventOnBulletLifeOnce(SkillBullet& bullet) {
    if (!HasEventTrigger(SkillTrigger::TriggerOnceByBulletLifeTime)) return;
    const auto fields = SkillScript::Fields(GetEventTriggerParam(SkillTrigger::TriggerOnceByBulletLifeTime));
    if (fields.empty() || SkillScript::Integer(fields[0], -1) != bullet.BulletRowId()) return;
    // Only the bullet's angle is passed on; the fire position stays unset.
    editFirePos = kNoFirePos;
    editFireAngle = bullet.FireAngle();
    Run(SkillTrigger::TriggerOnceByBulletLifeTime);
}

// Makes no row id check of its own, so it runs for whichever bullet it is called with.
void BaseSkillEvent::TriggerByBulletUpdate(SkillBullet& bullet) {
    if (!HasEventTrigger(SkillTrigger::TriggerByBulletUpdate)) return;
    editFirePos = bullet.BulletPosition();
    editFireAngle = bullet.FireAngle();
    Run(SkillTrigger::TriggerByBulletUpdate);
}

// -1 means no buff is held. The id is dropped even when the role has no states, so a second call
// does nothing.
void BaseSkillEvent::RemoveRoleStateBuff() {
    if (singleBuffID == -1) return;
    if (RoleStates* states = RoleStates::Of(m_OwnerEntity)) states->RemoveStateBySingleID(singleBuffID);
    singleBuffID = -1;
}

void BaseSkillEvent::ClearEvent() {
    editFireAngle = -1.0f;
    editFirePos = kNoFirePos;
    // Makes a fire-start timer that is still pending return without effect while the object
    // exists.
    m_isAlive = false;
    bulletGroup.clear();
}

} // namespace Kestrune
