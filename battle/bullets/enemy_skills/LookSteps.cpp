/*
 * Runs the look, sound and health steps of an enemy skill: ground warnings, tint, feedback,
 * dissolve and the like. In general OnInit reads the parameters, OnBeginUse starts the effect,
 * LogicUpdate advances it and OnExit marks the step OverEnd. The controller supplies the skill
 * clock, the area factor and the forced positions the warnings aim at. A skill may end in the
 * middle of a step, so the steps that borrow an item or change the caster's look undo that in
 * Clear as well as at their normal end.
 */
#include "battle/bullets/enemy_skills/LookSteps.h"

#include <algorithm>

#include "app/Game.h"
#include "app/sound/SoundManager.h"
#include "app/utility/TransformSearch.h"
#include "battle/bullets/enemy_skills/DirectorManager.h"
#include "battle/bullets/enemy_skills/DrivingSkillController.h"
#include "battle/bullets/enemy_skills/ZoneSteps.h"
#include "battle/entities/roles/BaseRoleExtension.h"
#include "battle/entities/roles/EnemyEntity.h"
#include "battle/entities/roles/RoleStates.h"
#include "battle/entities/show/BattleHero.h"
#include "common/events/FightEvents.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Time.h"
#include "platform/engine/feedback/FeedbackPlayer.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {

using Engine::Vector3;

void DirectorEffectItem::OnInit() {
    DrivingEffectItem::OnInit();
    m_EndTime = m_BeginTime + FloatParam(0, 0.0f);
    m_FillTime = FloatParam(1, 0.0f);
    m_radio = FloatParam(2, 0.0f);
    m_DirectorType = IntParam(0, 0);
    m_FollowType = IntParam(1, 0);
    m_TargetType = IntParam(2, 0);
    // Float parameter 3 has two uses: the forward offset for target type 3, and the length for
    // director type 2.
    m_DirectorOffset = m_TargetType == 3 ? FloatParam(3, 0.0f) : 0.0f;
    m_Angle = FloatCount() > 4 ? FloatParam(4, 0.0f) : 0.0f;
    m_Length = 0.0f;
    m_FillCurrentTime = 0.0f;
    const bool overloaded = controller->OverloadLevel() > 0;
    if (m_DirectorType == 1 && overloaded) m_radio *= controller->m_Scope;
    if (m_DirectorType == 2) {
        m_Length = FloatParam(3, 0.0f);
        if (overloaded) {
            float box = 0.0f;
            // The first damage step with a box length gives the part of the length that must not
            // grow with the area factor.
            for (DrivingEffectItem* step : controller->skillEffectItems)
                if (auto* damage = dynamic_cast<DamageEffectItem*>(step); damage && damage->BoxLength() != 0.0f) {
                    box = damage->BoxLength();
                    break;
                }
            const float s = controller->m_Scope;
            // Only the stretch beyond the box is scaled. With s = 1.5, length 10 and box 4 the
            // result is 15 - 0.5 * 4 = 13, which is the box of 4 plus 1.5 times the other 6.
            m_Length = s * FloatParam(3, 0.0f) - (s - 1.0f) * box;
        }
    }
}

void DirectorEffectItem::OnBeginUse() {
    DirectorManager* warnings = DirectorManager::Current();
    directorItem = warnings ? warnings->CreateDirectorItem() : nullptr;
    // The aim point is saved once here, so a warning that does not follow stays put when the list
    // changes later.
    if ((m_FollowType == 2 || m_TargetType == 4) && !controller->m_forcePosList.empty())
        m_NoFollowPos = controller->m_forcePosList.front();
    if (!directorItem) return;
    directorItem->Init(m_DirectorType, m_radio, m_Length, false, 5.0f);
    directorItem->m_followPos = owner->transform()->position();
}

void DirectorEffectItem::LogicUpdate(float dt) {
    if (!directorItem) return;
    Engine::Transform& item = *directorItem->transform();
    const Vector3 caster = owner->transform()->position();
    const bool hasForce = !controller->m_forcePosList.empty();
    const Vector3 first = hasForce ? controller->m_forcePosList.front() : Vector3::zero();
    // Drops the height so the warning stays flat on the ground. A direction of almost no length
    // has no heading, so the old rotation is kept.
    auto face = [&](Vector3 forward) {
        forward.y = 0.0f;
        if (forward.sqrMagnitude() > 1e-10f) item.setRotation(Engine::Quaternion::LookRotation(forward));
    };
    switch (m_TargetType) {
    case 1:
        if (m_FollowType == 1) {
            if (BaseEntity* hero = BattleHero::Get()) directorItem->m_followPos = hero->transform()->position();
        } else {
            directorItem->m_followPos = m_NoFollowPos;
        }
        break;
    case 2:
        directorItem->m_followPos = caster;
        if (hasForce) {
            face({first.x - caster.x, caster.y, first.z - caster.z});
            // The turn comes after face(), which has just set an absolute heading, so m_Angle is
            // measured from the aim line.
            item.Rotate({0.0f, m_Angle, 0.0f});
        }
        break;
    case 3:
        if (hasForce) face(first - caster);
        directorItem->m_followPos = caster + owner->transform()->forward() * m_DirectorOffset;
        break;
    case 4:
        // With follow type 1 the warning tracks the front forced position as it changes, and an
        // empty list puts it at the origin. Other follow types use the point saved at the start.
        directorItem->m_followPos = m_FollowType == 1 ? first + owner->transform()->forward() * m_DirectorOffset : m_NoFollowPos;
        break;
    case 5:
        directorItem->m_followPos = caster;
        // World forward always has a length, so the rotation is reset on each update and m_Angle
        // does not add up from one to the next.
        face(Vector3::forward());
        item.Rotate({0.0f, m_Angle, 0.0f});
        break;
    default: break;
    }
    // A fill time of exactly -1 keeps the warning empty. Otherwise a fill time of 2 shows 0.25
    // after 0.5 seconds, and zero shows a full warning at once.
    if (m_FillTime == -1.0f) {
        directorItem->m_fillPercentage = 0.0f;
    } else {
        m_FillCurrentTime += dt;
        directorItem->m_fillPercentage = m_FillTime > 0.0f ? m_FillCurrentTime / m_FillTime : 1.0f;
    }
    directorItem->LogicUpdate(dt);
    // The end is measured on the skill's clock, not on the fill timer. It has to come last,
    // because OnExit sets directorItem to null.
    if (controller->m_currentTime >= m_EndTime) OnExit();
}

// Both OnExit and Clear come through here. The pointer is dropped after the first call, so a
// second one does not hide an item that may already serve another step.
void DirectorEffectItem::GiveBack() {
    if (DirectorManager* warnings = DirectorManager::Current(); directorItem && warnings) warnings->HideDirector(directorItem);
    directorItem = nullptr;
}

void DirectorEffectItem::OnExit() {
    state = DrivingEffectEnum::OverEnd;
    GiveBack();
}

void DirectorEffectItem::Clear() {
    GiveBack();
    DrivingEffectItem::Clear();
}

void PlaySoundEffectItem::OnBeginUse() {
    if (Game::Sound) SoundManager::PlaySound(*Game::Sound, IntParam(0, 0), Vector3::zero());
}

void ChangeColorEffectItem::OnInit() {
    DrivingEffectItem::OnInit();
    changeTime = FloatParam(0, 0.0f);
    currentTime = 0.0f;
    currentColor = Engine::Color::white();
}

void ChangeColorEffectItem::Apply(Engine::Color color) {
    if (!owner) return;
    if (BaseRoleExtension* view = owner->RoleExtension()) view->SetHitColor(color, false);
}

// Moves each channel by an equal share per second. Green going from 1 to 0.3 over 2 seconds drops
// 0.35 a second, so an update of 0.5 takes off 0.175. A change time of zero skips the division and
// leaves the caster white.
void ChangeColorEffectItem::LogicUpdate(float dt) {
    if (changeTime > 0.0f) {
        currentColor.r += (toColor.r - 1.0f) / changeTime * dt;
        currentColor.g += (toColor.g - 1.0f) / changeTime * dt;
        currentColor.b += (toColor.b - 1.0f) / changeTime * dt;
    }
    Apply(currentColor);
    currentTime += dt;
    if (changeTime < currentTime) OnExit();
}

void ChangeColorEffectItem::OnExit() {
    state = DrivingEffectEnum::OverEnd;
    Apply(Engine::Color::white());
}

void ChangeColorEffectItem::Clear() {
    Apply(Engine::Color::white());
    DrivingEffectItem::Clear();
}

void FeeedBackEffectItem::OnInit() {
    DrivingEffectItem::OnInit();
    node_ = GetTransformInChild(owner->transform(), StringParam(0));
    player = node_ ? node_->gameObject()->GetComponent<Engine::FeedbackPlayer>() : nullptr;
    scaled_ = false;
    currenTime = 0.0f;
}

void FeeedBackEffectItem::OnBeginUse() {
    if (!player) return;
    currenTime = 0.0f;
    // The scale is saved before it is grown, and scaled_ records that there is something to put
    // back.
    oldScal = node_->localScale();
    node_->setLocalScale(oldScal * controller->m_Scope);
    scaled_ = true;
    player->PlayFeedbacks();
}

void FeeedBackEffectItem::LogicUpdate(float dt) {
    currenTime += dt;
    if (!player || player->IsPlaying()) return;
    OnExit();
    RestoreScale();
}

// Writes the saved scale back rather than dividing by the factor, and clears the flag so that a
// later Clear changes nothing.
void FeeedBackEffectItem::RestoreScale() {
    if (scaled_ && node_ && owner) node_->setLocalScale(oldScal);
    scaled_ = false;
}

void FeeedBackEffectItem::Clear() {
    // Must run before node_ is set to null, since the scale is restored through that node.
    RestoreScale();
    player = nullptr;
    node_ = nullptr;
    DrivingEffectItem::Clear();
}

void HideSelfItem::OnInit() {
    DrivingEffectItem::OnInit();
    hideType = IntParam(0, 0);
    hideTime = FloatParam(0, 0.0f);
    currentTime = 0.0f;
    dissolveClip = 0.4f;
}

// A body with a dissolve material gets the shader and its values; without one the clip is turned
// into alpha. A clip of 0.7 gives (1 - 0.7) / 0.6 = 0.5, half faded.
void HideSelfItem::ApplyClip(float clip, bool dissolving) {
    dissolveClip = clip;
    BaseRoleExtension* view = owner->RoleExtension();
    if (!view) return;
    if (Engine::Render::Material* material = view->DissolveMaterial()) {
        material->setShader(Engine::Render::Shader::Find(dissolving ? BaseRoleDieState::kDissolveShader : BaseRoleDieState::kBossShader));
        material->SetFloat("_DissolveClip", clip);
        material->SetFloat("_State", dissolving ? 2.0f : 0.0f);
    } else {
        // A sprite fades: the clip runs from 0.4 (whole) to 1 (gone).
        view->SetMaterialAlpha(std::clamp((1.0f - clip) / 0.6f, 0.0f, 1.0f));
    }
}

void HideSelfItem::OnBeginUse() {
    currentTime = 0.0f;
    if (hideType == 0) {
        ApplyClip(0.4f, true);
    } else {
        // The clip is set to gone before the caster is made visible, so it does not show whole
        // before it fades in.
        ApplyClip(1.0f, true);
        owner->SetVisible(true);
    }
}

void HideSelfItem::LogicUpdate(float) {
    if (currentTime <= hideTime && hideTime > 0.0f) {
        // Halfway through a 2 second step a is 0.3, so both directions stand at clip 0.7: hiding
        // climbs from 0.4 to 1 and showing falls from 1 to 0.4. The test above also keeps a zero
        // time out of the division.
        const float a = currentTime * 0.6f / hideTime;
        ApplyClip(hideType == 0 ? a + 0.4f : 1.0f - a, true);
    }
    // The dissolve runs on the engine's time, whatever the skill's time factor.
    currentTime += Engine::Time::deltaTime();
    if (hideTime < currentTime) OnExit();
}

// Sets the exact end values, because the last update may stop short of them. Hiding must come
// before the clip returns to 0.4, or the whole body would show again.
void HideSelfItem::OnExit() {
    state = DrivingEffectEnum::OverEnd;
    if (hideType == 0) {
        ApplyClip(1.0f, false);
        owner->SetVisible(false);
        // Hidden, the body keeps its whole look for the next time it is shown.
        ApplyClip(0.4f, false);
    } else {
        ApplyClip(0.4f, false);
    }
}

void HideSelfItem::Clear() {
    // A skill that ends before its caster has dissolved back in leaves the caster seen and whole; a caster
    // that dies or is gone stays as it is.
    const EnemyData* record = owner ? owner->Enemy() : nullptr;
    if (!record || record->m_IsReleased || record->IsDie() || record->CurrentHp() <= 0.0f) {
        DrivingEffectItem::Clear();
        return;
    }
    // A hide step is undone even after it has finished, since the caster is invisible by then. A
    // show step made the caster visible at its start, so while running it needs just the clip set
    // to whole.
    if (hideType == 0 && state != DrivingEffectEnum::None) {
        ApplyClip(0.4f, false);
        owner->SetVisible(true);
    } else if (state == DrivingEffectEnum::Runing) {
        ApplyClip(0.4f, false);
    }
    DrivingEffectItem::Clear();
}

void RefreshBossHpItem::OnBeginUse() {
    BaseRoleData* data = owner->RoleData();
    if (!data) return;
    // The parameter is a share, not an amount: 0.3 of a maximum of 5000 sets 1500, and without a
    // parameter the caster is filled up. The event is fired afterwards, so listeners that read the
    // health find the new value.
    data->SetCurrentHp(data->MaxHp() * FloatParam(0, 1.0f));
    if (Game::Event) Game::Event->FireNow(owner, BossHpMaxChangeEventArgs::Create(data->m_EntityId));
}

} // namespace Kestrune
