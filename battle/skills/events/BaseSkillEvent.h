#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/types/EntityType.h"
#include "platform/engine/math/Vector3.h"

namespace Kestrune {

class BaseEntity;
class BaseRoleEntity;
class DataTable_SkillEvent;
class EntitySkill;
class EntitySkillGroup;
class SkillBullet;

// One skill event: a row of triggers, conditions and results. This base reads the row, detects the
// triggers, checks the conditions and keeps the trigger state; EntitySkillEvent runs and reverts results.
class BaseSkillEvent {
public:
    BaseSkillEvent(int eventId, EntitySkill& ownerSkill);
    virtual ~BaseSkillEvent() = default;
    BaseSkillEvent(const BaseSkillEvent&) = delete;
    BaseSkillEvent& operator=(const BaseSkillEvent&) = delete;

    // Per frame, run by the skill.
    void LogicUpdate();
    bool CheckCondition();
    virtual void UpdateSkillEvent() {}
    virtual void EventResult(std::string_view trigger) = 0;
    virtual void ClearEvent();

    // Pushed triggers.
    void TriggerOwnerStart() { Push(kOwnerStart); }
    void TriggerOwnerStop() { Push(kOwnerStop); }
    void TriggerOwnerRollStart() { Push(kRollStart); }
    void TriggerOwnerRollStop() { Push(kRollStop); }
    void TriggerOwnerRelive() { Push(kRelive); }
    virtual void TriggerOwnerBeHurt() { Push(kBeHurt); }
    virtual void TriggerShieldDisappear() { Push(kShieldDisappear); }
    void TriggerOnHitEntity(SkillBullet& bullet, BaseEntity* entity);
    void TriggerFireStart(int eventId);
    void TriggerFireEnd(int eventId);
    virtual void TiggerByBulletEnd(SkillBullet& bullet);
    virtual void TiggerByBulletRebound(SkillBullet& bullet);
    virtual void TiggerByBulletOnGround(SkillBullet& bullet);
    virtual void EventOnBulletLifeOnce(SkillBullet& bullet);
    void TriggerByBulletUpdate(SkillBullet& bullet);

    bool HasEventTrigger(std::string_view name) const;
    int HasEventResult(std::string_view name) const;
    std::string GetEventTriggerParam(std::string_view name) const;
    void RemoveRoleStateBuff();
    void SetTriggerTimeCD(float value) { triggerTimeCD = value; }
    void RetOverlayTimeCD(float value) { triggerTimeCD = timeFixedTarget - value; }
    float GetBulletTotalTime() const { return skillLifeTime; }
    bool HasFirePos() const;

    static constexpr Engine::Vector3 kNoFirePos{0.0f, -1.0f, 0.0f};

    bool m_isAlive = true;
    bool m_EventEffectOver = false;
    BaseRoleEntity* m_OwnerEntity = nullptr;
    EntitySkillGroup* m_OwnerSkillGroup = nullptr;
    EntitySkill* m_OwnerSkill = nullptr;
    int m_EventId = 0;
    float triggerTimeCD = 0.0f;
    const DataTable_SkillEvent* m_Data = nullptr;
    float eventLifeTime = 0.0f;
    float lastEventTime = 999.0f;
    std::string triggerTimeType{"TriggerNone"};
    bool isTriggerByTime = false;
    float triggerTimeTarget = 0.0f;
    bool effectBySkillRoll = false;
    float timeFixedTarget = 0.0f;
    int triggerStartFireEventId = 0, triggerStartFireEventTarget = 0;
    float triggerStartFireEventTime = 0.0f;
    int triggerStartFireEventCount = 0;
    int triggerEndFireEventId = 0, triggerEndFireEventTarget = 0, triggerEndFireEventCount = 0;
    bool isSkillFireing = false;
    bool isBuffSkillEvent = false;
    float buffSkillTime = 0.0f;
    bool isTriggerByMove = false;
    float currentMove = 0.0f, trigerMove = 0.0f;
    Engine::Vector3 lastPos{};
    bool isTriggerByMoveStart = false;
    bool isMove = false;
    float currentMoveDistance = 0.0f;
    float areaRadio = 1.0f;
    Engine::Vector3 editFirePos = kNoFirePos;
    float editFireAngle = -1.0f;
    float skillLifeTime = 1.0f;
    int triggerBulletId = 0;
    EntityType triggerBulletEntityType = EntityType::Enemy;
    int singleBuffID = -1;
    std::vector<SkillBullet*> bulletGroup;

protected:
    // Runs once the derived event exists: reads the row, and runs a row without triggers and conditions.
    void InitSkillEvent();

private:
    static constexpr std::string_view kOwnerStart = "TriggerOwnerStart", kOwnerStop = "TriggerOwnerStop",
                                      kRollStart = "TriggerOwnerRollStart", kRollStop = "TriggerOwnerRollStop",
                                      kRelive = "TriggerOwnerRelive", kBeHurt = "TriggerOwnerBeHurt",
                                      kShieldDisappear = "TriggerOwnerShieldDisappear";
    // A trigger that carries no fire point: checks the list, then the conditions, then runs the results.
    void Push(std::string_view trigger);
    void Run(std::string_view trigger);
    bool BulletMatches(std::string_view trigger, const SkillBullet& bullet) const;
    void UpdateTimeTrigger(float fireRate, float dt);
    void UpdateMoveTrigger();
    void UpdateMoveEndTrigger();
    bool PassesCondition(std::string_view name, const std::string& param, bool& decided);
    int GroupSerId() const;
    // Delayed triggers on the owner's timers check it: the event may be gone when they fire.
    std::shared_ptr<bool> lifeToken = std::make_shared<bool>(true);
};

} // namespace Kestrune
