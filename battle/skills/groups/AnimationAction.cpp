/*
 * Plays a skill event's fire animation and winds it down again. PlayFireAction starts it on the
 * animator or on the second weapon's view; StopFireAction or StopFireActionByBullet only starts a
 * wait. UpdateLogic, meant to run once per frame, counts the clip time and then lets
 * LeftOutFireAction reset the clip and begin the blend back. The flags m_IsActionRunning,
 * isAnimWating and isResetBlending carry this sequence from call to call.
 */
#include "battle/skills/groups/AnimationAction.h"

#include <cmath>

#include "app/utility/AimTools.h"
#include "battle/entities/data/BaseRoleData.h"
#include "battle/entities/data/Rows.h"
#include "battle/entities/roles/BaseRoleEntity.h"
#include "battle/skills/SkillServices.h"
#include "battle/skills/events/EntitySkillEvent.h"
#include "battle/skills/events/SkillScript.h"
#include "battle/skills/groups/EntitySkill.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Time.h"
#include "platform/engine/scene/Transform.h"

namespace Kestrune {

namespace {

constexpr float kResetBlendSeconds = 1.2f;

} // namespace

// An unknown action id or a list without a valid clip leaves startAnim null, which PlayFireAction
// and UpdateLogic treat as nothing to play.
AnimationAction::AnimationAction(EntitySkillEvent& skillEvent, int actionId)
    : m_OwnerEntity(skillEvent.m_OwnerEntity), m_OwnerSkill(skillEvent.m_OwnerSkill) {
    if (m_OwnerSkill) skillAlive = m_OwnerSkill->lifeToken;
    m_Data = BattleRow<DataTable_AnimAction>(actionId);
    if (!m_Data) return;
    for (int id : m_Data->ActionID())
        if (const auto* anim = BattleRow<DataTable_Animation>(id)) m_ActionAnims.push_back(anim);
    if (!m_ActionAnims.empty()) startAnim = m_ActionAnims.front();
}

int AnimationAction::Priority() const { return startAnim ? startAnim->Priority() : 0; }

// The token is tested first because m_OwnerSkill may dangle once the skill is gone.
bool AnimationAction::OnSecWeapon() const { return !skillAlive.expired() && m_OwnerSkill->IsOwnerSecWeapon(); }

int AnimationAction::SerializeId() const { return skillAlive.expired() ? 0 : m_OwnerSkill->m_SerializeId; }

bool AnimationAction::OwnerMoving() const {
    const BaseRoleData* data = m_OwnerEntity ? m_OwnerEntity->RoleData() : nullptr;
    return data && data->m_Moving;
}

bool AnimationAction::RotatesByTarget() const { return m_Data && m_Data->RotateByTarget(); }

void AnimationAction::Animate(const std::string& name, int value, float speed) const {
    if (ISkillAnimator* animator = m_OwnerEntity && SkillServices::animator ? SkillServices::animator(*m_OwnerEntity) : nullptr)
        animator->PlayAnimByTrigger(name, value, speed);
}

void AnimationAction::Animate(const std::string& name, float value, float speed) const {
    if (ISkillAnimator* animator = m_OwnerEntity && SkillServices::animator ? SkillServices::animator(*m_OwnerEntity) : nullptr)
        animator->PlayAnimByTrigger(name, value, speed);
}

void AnimationAction::Animate(const std::string& name, bool value) const {
    if (ISkillAnimator* animator = m_OwnerEntity && SkillServices::animator ? SkillServices::animator(*m_OwnerEntity) : nullptr)
        animator->PlayAnimByTrigger(name, value);
}

// Brings the difference into one turn: an aim of 30 with a facing of 350 gives -320, then 40.
float AnimationAction::RelativeAngle(float angle) const {
    Engine::Vector3 forward{};
    if (m_OwnerEntity && m_OwnerEntity->CachedTransform()) forward = m_OwnerEntity->CachedTransform()->forward();
    float r = angle - AimTools::GetAngleByVec3(forward);
    if (r < 0.0f) r += 360.0f;
    return std::fmod(r, 360.0f);
}

int AnimationAction::GetAnimDir(float angle) const {
    const float r = RelativeAngle(angle);
    if (r > 45.0f && r <= 180.0f) return 2;
    if (r > 180.0f && r <= 315.0f) return 3;
    return 1;
}

// Maps the angle within its direction sector to a blend ratio: straight ahead (0) gives 0.5, 45
// gives 1, 90 gives 0.33 and 330 gives 0.17.
float AnimationAction::GetAnimRadio(float angle) const {
    const float r = RelativeAngle(angle);
    // NaN fails each comparison below and would reach the animator, so it becomes the neutral 0.5
    // that ResetBlendAction uses.
    if (std::isnan(r)) return 0.5f;
    if (r > 45.0f && r <= 180.0f) return (r - 45.0f) / 135.0f;
    if (r > 180.0f && r <= 315.0f) return (r - 180.0f) / 135.0f;
    if (r > 315.0f) return (r - 315.0f) / 90.0f;
    return (r + 45.0f) / 90.0f;
}

// Calling it again during the wait cancels the wait, so the clip is not ended under a new salvo.
void AnimationAction::PlayFireAction(float angle) {
    if (!m_OwnerEntity || !m_OwnerEntity->RoleData() || !startAnim) return;
    m_IsActionRunning = true;
    isAnimWating = false;
    animWaitTime = 0.0f;
    if (OnSecWeapon()) {
        if (ISkillWeaponView* view = SkillServices::weaponView ? SkillServices::weaponView(*m_OwnerEntity) : nullptr)
            view->PlaySecWeaponFireAnim(SerializeId(), angle, 100.0f);
        return;
    }
    int value = SkillScript::Integer(startAnim->AnimParam());
    if (startAnim->AnimName() == gunFireTrigger) {
        // A moving owner gets the direction as the clip value instead of AnimParam; otherwise the
        // turn goes back to neutral.
        if (RotatesByTarget() && OwnerMoving()) value = GetAnimDir(angle);
        else ResetBlendAction();
    }
    Animate("FireBrust", true);
    Animate(startAnim->AnimName(), value, startAnim->AnimSpeed());
    BlendTreeAction(angle);
}

void AnimationAction::BlendTreeAction(float angle) {
    if (!startAnim || startAnim->AnimName() != gunFireTrigger || !RotatesByTarget() ||
        SkillScript::Integer(startAnim->AnimParam()) <= 0)
        return;
    if (!OwnerMoving()) ResetBlendAction();
    else Animate(gunFRotTrigger, GetAnimRadio(angle), 1.0f);
}

void AnimationAction::ResetBlendAction() { Animate(gunFRotTrigger, 0.5f, 1.0f); }

// Skipped when the row says EndByBullet; StopFireActionByBullet is the end signal for those rows,
// so just one of the two takes effect.
void AnimationAction::StopFireAction() {
    if (!m_IsActionRunning || (m_Data && m_Data->EndByBullet())) return;
    animWaitTime = 0.0f;
    isAnimWating = true;
    isResetBlending = false;
}

void AnimationAction::StopFireActionByBullet() {
    if (!m_IsActionRunning || !m_Data || !m_Data->EndByBullet()) return;
    animWaitTime = 0.0f;
    isAnimWating = true;
    isResetBlending = false;
}

void AnimationAction::UpdateLogic() {
    if (!startAnim) return;
    const float dt = Engine::Time::deltaTime() * (m_OwnerEntity ? m_OwnerEntity->ScaleTime() : 1.0f);
    if (m_IsActionRunning && isAnimWating) {
        animWaitTime += dt;
        // The wait starts with the stop call, so the clip goes on for AnimTime after it, measured
        // in the owner's scaled time.
        if (animWaitTime > startAnim->AnimTime()) LeftOutFireAction();
    }
    if (isResetBlending) {
        resetBlendTime += dt;
        if (resetBlendTime > kResetBlendSeconds) {
            isResetBlending = false;
            if (OnSecWeapon()) {
                if (ISkillWeaponView* view = SkillServices::weaponView ? SkillServices::weaponView(*m_OwnerEntity) : nullptr)
                    view->StopSecWeaponFireAnim(SerializeId());
            } else {
                ResetBlendAction();
            }
        }
    }
}

void AnimationAction::LeftOutFireAction() {
    m_IsActionRunning = false;
    if (OnSecWeapon()) {
        isResetBlending = true;
        // Starts the timer at its limit, so the blend step of UpdateLogic stops the second weapon
        // in the same call if any time has passed.
        resetBlendTime = kResetBlendSeconds;
        return;
    }
    Animate(startAnim->AnimName(), 0, startAnim->AnimSpeed());
    if (RotatesByTarget()) {
        isResetBlending = true;
        resetBlendTime = 0.0f;
    }
}

// Resets the clip at once instead of after the wait. m_IsActionRunning stays set, so a later
// UpdateLogic still finishes through LeftOutFireAction.
void AnimationAction::ClearData() {
    if (!m_IsActionRunning || !startAnim) return;
    if (OnSecWeapon()) {
        if (ISkillWeaponView* view = SkillServices::weaponView ? SkillServices::weaponView(*m_OwnerEntity) : nullptr)
            view->StopSecWeaponFireAnim(SerializeId());
    } else {
        Animate(startAnim->AnimName(), 0, startAnim->AnimSpeed());
    }
    animWaitTime = 0.0f;
    isAnimWating = true;
    isResetBlending = false;
}

} // namespace Kestrune
