/*
 * Animates, moves and turns the caster, and leaves effects at its child points. The aim and move
 * steps work together through the controller's m_forcePosList: the aim step clears it at its start
 * and writes aim points into it, and the move step reads the front entry once when it begins. An
 * aim step therefore has to have written a point before a move step starts, or the caster stays
 * where it is. Destinations pass through EnemySkillServices::MoveTo, which can hold them inside
 * the arena.
 */
#include "battle/bullets/enemy_skills/MotionSteps.h"

#include <cmath>
#include <cstdlib>

#include "app/utility/TransformSearch.h"
#include "battle/bullets/enemy_skills/DrivingSkillController.h"
#include "battle/bullets/enemy_skills/EnemySkillServices.h"
#include "battle/entities/data/BaseRoleData.h"
#include "battle/entities/roles/BaseRoleExtension.h"
#include "battle/entities/roles/EnemyEntity.h"
#include "battle/entities/show/BattleHero.h"
#include "battle/entities/show/EntityExpand.h"
#include "common/random/RandomUtil.h"
#include "data/tables/DataTables.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/tween/Tweens.h"

namespace Kestrune {

using Engine::Vector3;

namespace {

BaseRoleEntity* Hero() { return BattleHero::Role(); }

// Vectors of almost no length give zero instead of dividing by it. With flat set, the height goes
// before the length is taken, so the result is still one unit long on the ground.
Vector3 Unit(Vector3 v, bool flat) {
    if (flat) v.y = 0.0f;
    const float m = v.magnitude();
    return m <= 0.00001f ? Vector3::zero() : v / m;
}

} // namespace

void ActionEffectItem::OnInit() {
    DrivingEffectItem::OnInit();
    const std::string name = StringParam(0);
    // The state is a number held as text. No text gives -1, which plays nothing, while text that
    // does not start with a number gives state 0.
    m_AniName = m_Data && !m_Data->StringParam().empty() ? std::atoi(name.c_str()) : -1;
    m_durtiongTime = FloatParam(0, 1.0f);
    m_currentTime = 1.0f;
}

void ActionEffectItem::OnBeginUse() {
    // Without a state to play the step still runs for its full length, so the timing of the skill
    // does not change.
    if (BaseRoleExtension* view = owner->RoleExtension(); view && m_AniName >= 0) view->PlayAnimation(m_AniName, 1.0f);
    m_currentTime = 0.0f;
}

void ActionEffectItem::LogicUpdate(float dt) {
    m_currentTime += dt;
    if (m_durtiongTime < m_currentTime) OnExit();
}

void ActionEffectItem::OnExit() {
    state = DrivingEffectEnum::OverEnd;
    // Puts the animation speed back to normal, so a speed changed during the step does not carry
    // on after it.
    if (BaseRoleExtension* view = owner->RoleExtension()) view->ChangeAnimSpeed(1.0f);
}

void MoveEffectItem::OnInit() {
    DrivingEffectItem::OnInit();
    moveType = IntParam(0, 0);
    moveDis = FloatParam(0, 0.0f);
    if (controller->OverloadLevel() > 0) moveDis *= controller->m_Scope;
    moveTime = FloatParam(1, 0.0f);
    movePower = FloatParam(2, 0.0f);
    moveToDis = FloatParam(3, 0.0f);
}

void MoveEffectItem::OnBeginUse() {
    if (controller->m_forcePosList.empty()) return;
    const Vector3 p = owner->transform()->position();
    const Vector3 f = controller->m_forcePosList.front();
    bool jump = false;
    float height = 0.0f;
    // Types 1 and 2 go to the aim point itself, by jump or in a line. Type 3 goes moveDis along
    // the ground toward it. Type 4 jumps and lands moveToDis short: with the aim 10 away and
    // moveToDis 3 it covers 7.
    switch (moveType) {
    case 1: destination = EnemySkillServices::MoveTo(p, f), jump = true, height = 5.0f; break;
    case 2: destination = EnemySkillServices::MoveTo(p, f); break;
    case 3: destination = EnemySkillServices::MoveTo(p, p + Unit(f - p, true) * moveDis); break;
    case 4: destination = EnemySkillServices::MoveTo(p, f - Unit(f - p, false) * moveToDis), jump = true, height = movePower; break;
    default: return;
    }
    // Keeps the speed at moveDis per moveTime whatever the real distance, which the arena bound
    // may have cut. With moveDis 8 and moveTime 2, a path of 4 takes 1 second. Without a moveDis
    // the full moveTime is used.
    TotalTime = moveDis > 0.0f ? moveTime * (destination - p).magnitude() / moveDis : moveTime;
    Engine::Transform& t = *owner->transform();
    if (jump) Engine::Tweening::DOJump(t, destination, height, 1, TotalTime);
    else Engine::Tweening::DOMove(t, destination, TotalTime);
}

void AimAtEffectItem::OnInit() {
    DrivingEffectItem::OnInit();
    m_EndTime = m_BeginTime + FloatParam(0, 0.0f);
    m_AimAtType = IntCount() > 0 ? IntParam(0, 1) : 1;
    m_AimAtTime = IntCount() > 0 ? FloatParam(1, 0.0f) : 0.0f;
    m_AimAtSpeed = FloatCount() < 3 ? 1000.0f : FloatParam(2, 1000.0f);
    // Float parameters 3 and 4 are radii for the ring types 6 and 7 and a target offset for the
    // others, so the offset stays zero for a ring.
    const bool ring = m_AimAtType == 6 || m_AimAtType == 7;
    m_TargetOffsetX = m_TargetOffsetZ = 0.0f;
    if (FloatCount() >= 5 && !ring) {
        m_TargetOffsetX = FloatParam(3, 0.0f);
        m_TargetOffsetZ = FloatParam(4, 0.0f);
    }
    m_RadioOffsetMin = FloatParam(3, 0.0f);
    m_RadioOffsetMax = FloatParam(4, 0.0f);
    // Fractions are cut twice, before and after scaling: 3.9 becomes 3, and with a bullet scale of
    // 1.5 the 4.5 becomes 4 points.
    m_TargetNumber = static_cast<int>(static_cast<float>(static_cast<int>(FloatParam(5, 0.0f))) * controller->m_BulletScale);
}

// Points left by an earlier aim step must go, or later steps would still read them.
void AimAtEffectItem::OnBeginUse() { controller->m_forcePosList.clear(); }

// How far ahead of the hero to aim, along the way the hero faces. A speed of 4 and an aim time of
// 0.5 give 2 units for type 2; type 3 takes a random part of that, drawn anew on each call.
Vector3 AimAtEffectItem::Lead() const {
    BaseRoleEntity* hero = Hero();
    if (!hero) return Vector3::zero();
    const float f = m_AimAtType == 2 ? 1.0f : static_cast<float>(RandomUtil::Random(0, 10000)) / 10000.0f;
    const float speed = hero->RoleData() ? hero->RoleData()->GetSpeed(0.0f) : 0.0f;
    return Unit(hero->transform()->forward(), false) * (speed * m_AimAtTime * f);
}

void AimAtEffectItem::SetFirst(Vector3 p) {
    auto& list = controller->m_forcePosList;
    if (list.empty()) list.push_back(p);
    else list.front() = p;
}

Vector3 AimAtEffectItem::RingPoint(Vector3 centre) const {
    // Radii that make no ring aim at the centre itself.
    if (m_RadioOffsetMin < 0.0f || m_RadioOffsetMax <= 0.0f || m_RadioOffsetMax <= m_RadioOffsetMin) return centre;
    const float r = RandomUtil::Random(m_RadioOffsetMin, m_RadioOffsetMax);
    const float a = RandomUtil::Random(-180.0f, 180.0f);
    // A forward vector of length r is turned about the up axis, so the point stays at the height
    // of the centre.
    return centre + Engine::Quaternion::AngleAxis(a, Vector3::up()) * Vector3{0.0f, 0.0f, r};
}

void AimAtEffectItem::LogicUpdate(float dt) {
    BaseRoleEntity* hero = Hero();
    Engine::Transform& caster = *owner->transform();
    const Vector3 me = caster.position();
    if (m_AimAtType == 5) {
        const Vector3 start = EnemySkillServices::moveBoundStartPos ? EnemySkillServices::moveBoundStartPos() : Vector3::zero();
        m_TargetPos = start + Vector3{m_TargetOffsetX, 0.0f, m_TargetOffsetZ};
        SetFirst(m_TargetPos);
    } else if (m_AimAtType != 4 && hero) {
        const Vector3 h = hero->transform()->position();
        // The target takes the caster's own height, so the caster turns level and does not tilt up
        // or down.
        m_TargetPos = {h.x, me.y, h.z};
        if (m_AimAtType == 2 || m_AimAtType == 3) m_TargetPos = m_TargetPos + Lead();
    }
    const Vector3 toward = Unit(m_TargetPos - me, false);
    if (toward.sqrMagnitude() > 0.0f) {
        const bool immediate = m_AimAtType == 6 || m_AimAtType == 7;
        // The share of the turn made in this update. A speed of 5 and a dt of 0.02 close a tenth
        // of the gap, while the default 1000 is cut to 1 and turns at once, as the ring types do.
        const float t = immediate ? 1.0f : std::fmin(1.0f, std::fmax(0.0f, m_AimAtSpeed * dt));
        const Vector3 forward = Vector3::Lerp(caster.forward(), toward, t);
        // Blending two opposite directions can pass through zero, which has no heading, so the
        // rotation is left alone for that update.
        if (forward.sqrMagnitude() > 1e-10f) caster.setRotation(Engine::Quaternion::LookRotation(forward));
    }
    if (m_AimAtType == 2 || m_AimAtType == 3) {
        m_TargetPos = m_TargetPos + Lead();
        SetFirst(m_TargetPos);
    } else if (m_AimAtType == 1) {
        SetFirst(m_TargetPos);
    }
    if (controller->m_currentTime < m_EndTime) return;
    auto& list = controller->m_forcePosList;
    if (m_AimAtType == 2 || m_AimAtType == 3) list.push_back(m_TargetPos + Lead());
    else if (m_AimAtType == 1) list.push_back(m_TargetPos);
    else if (m_AimAtType == 6 || m_AimAtType == 7) {
        // Type 6 draws its ring around the caster and type 7 around the hero, or around the caster
        // when there is no hero. The points are drawn once, at the end of the step.
        const Vector3 centre = m_AimAtType == 6 || !hero ? me : hero->transform()->position();
        for (int i = 0; i < m_TargetNumber; ++i) list.push_back(RingPoint(centre));
    }
    OnExit();
}

void NoFollowEffectItem::OnBeginUse() {
    m_currentTime = 0.0f;
    Engine::Transform* node = GetTransformInChild(owner->transform(), StringParam(0));
    // A child name that is not found leaves no effect. Otherwise the node gives the position, and
    // the rotation passed is identity, not the node's own.
    if (!node) return;
    EntityExpand::ShowEffectEntity(IntParam(0, 0), nullptr, owner->Id(), node->position(),
                                   Engine::Quaternion::identity(), 1.0f);
}

} // namespace Kestrune
