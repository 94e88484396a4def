/*
 * Runs three kinds of skill step: a timed damage zone on one of the caster's colliders, a one-off
 * grant of buffs, and a switch for the caster's skills. The zone reads its parameters in OnInit,
 * opens the collider in OnBeginUse and closes it in OnExit or Clear. In between, a sphere is
 * polled by LogicUpdate while other shapes report through trigger callbacks; both ways share one
 * hit timer and end in Hit.
 */
#include "battle/bullets/enemy_skills/ZoneSteps.h"

#include <algorithm>

#include "app/Game.h"
#include "app/utility/TransformSearch.h"
#include "app/widgets/ColliderListener.h"
#include "battle/bullets/enemy_skills/DrivingSkillController.h"
#include "battle/entities/damage/DamageModel.h"
#include "battle/entities/data/Rows.h"
#include "battle/entities/roles/EnemyEntity.h"
#include "battle/entities/roles/RoleEntity.h"
#include "battle/skills/buffs/RoleStates.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"

namespace Kestrune {

namespace {

bool Alive(const BaseRoleEntity& role) {
    return role.RoleData() && !role.RoleData()->IsDie() && role.RoleData()->CurrentHp() > 0.0f;
}

// A role's damage path by its kind.
void TakeHit(BaseRoleEntity& target, DamageModel& record) {
    if (auto* hero = dynamic_cast<RoleEntity*>(&target)) hero->OnDamageHit(record);
    else if (auto* enemy = dynamic_cast<EnemyEntity*>(&target)) enemy->OnDamageHit(record);
}

} // namespace

void DamageEffectItem::OnInit() {
    DrivingEffectItem::OnInit();
    damageCD = FloatParam(0, 0.0f);
    damageValue = FloatParam(1, 0.0f);
    m_EndTime = m_BeginTime + FloatParam(2, 0.0f);
    // The integers are a count, that many buff ids, then the target row: 2, 11, 12, 5 gives buffs
    // 11 and 12 and row 5.
    const int n = IntParam(0, 0);
    buffIds.clear();
    for (int i = 1; i <= n; ++i) buffIds.push_back(IntParam(static_cast<size_t>(i), 0));
    selectTarget = BattleRow<DataTable_TargetSelect>(IntParam(static_cast<size_t>(n + 1), 0));
    m_Radios = m_lengTh = 0.0f;
    m_DamageRange = nullptr;
    colliderListener = nullptr;
    // Without the named child, or a collider on it, the step still runs its time, but
    // m_DamageRange stays null and nothing is hit.
    Engine::Transform* node = GetTransformInChild(owner->transform(), StringParam(0));
    if (!node) return;
    m_DamageRange = node->gameObject()->GetComponent<Engine::Collider>();
    if (!m_DamageRange) return;
    colliderListener = node->gameObject()->GetComponent<ColliderListener>();
    if (!colliderListener) colliderListener = node->gameObject()->AddComponent<ColliderListener>();
    colliderListener->onTriggerEnter = [this](Engine::Collider* other) { ExtensionTrigger(other, true); };
    colliderListener->onTriggerStay = [this](Engine::Collider* other) { ExtensionTrigger(other, false); };
    node->gameObject()->setLayer(Engine::LayerMask::NameToLayer("EnemyHit"));
    // Only a sphere gets a radius, and a non-zero radius is what later selects polling over
    // triggers. A radius of 2 at x scale 1.5 gives 3, which OnBeginUse then multiplies by the
    // scope.
    if (auto* sphere = dynamic_cast<Engine::SphereCollider*>(m_DamageRange)) m_Radios = sphere->radius() * node->localScale().x;
    else if (auto* box = dynamic_cast<Engine::BoxCollider*>(m_DamageRange)) m_lengTh = box->size().z * node->localScale().z;
    // A full timer lets the first hit land at once instead of after one interval.
    m_currenHitTime = damageCD;
    m_DamageRange->setEnabled(false);
}

void DamageEffectItem::OnBeginUse() {
    // Undone by OnExit, or by Clear when the step is cut short; any new way out of a running step
    // must restore it too.
    owner->SetCanTrigger(false);
    if (m_DamageRange) m_DamageRange->setEnabled(true);
    m_Radios *= controller->m_Scope;
}

void DamageEffectItem::LogicUpdate(float) {
    if (controller->m_currentTime >= m_EndTime) return OnExit();
    if (m_Radios == 0.0f || !m_DamageRange) return;
    m_currenHitTime += Engine::Time::deltaTime() * owner->ScaleTime();
    if (m_currenHitTime < damageCD) return;
    if (selectTarget) {
        controller->GetSelectTarget(*selectTarget, targetList, owner);
        const Engine::Vector3 centre = m_DamageRange->transform()->position();
        for (BaseRoleEntity* target : targetList)
            // The zone spares the dead.
            if (Alive(*target) && Engine::Vector3::Distance(target->transform()->position(), centre) < m_Radios)
                Hit(*target, 0);
    }
    // Leftover time is dropped: with an interval of 0.5 and frames of 0.2, the sums 0.2, 0.4, 0.6
    // give a hit on every third frame.
    m_currenHitTime = 0.0f;
}

void DamageEffectItem::ExtensionTrigger(Engine::Collider* other, bool entering) {
    // With a radius, LogicUpdate does the hitting, and callbacks would add to it. The state check
    // still matters then, because OnExit sets the radius back to zero.
    if (m_Radios != 0.0f || !other || state != DrivingEffectEnum::Runing) return;
    auto* role = other->gameObject()->GetComponent<BaseRoleEntity>();
    if (!role) return;
    if (m_currenHitTime >= damageCD && selectTarget) {
        controller->GetSelectTarget(*selectTarget, targetList, owner);
        if (Alive(*role) && std::find(targetList.begin(), targetList.end(), role) != targetList.end())
            Hit(*role, entering ? 3 : 0);
        m_currenHitTime = 0.0f;
    }
    m_currenHitTime += Engine::Time::deltaTime() * owner->ScaleTime();
}

void DamageEffectItem::Hit(BaseRoleEntity& target, int hitType) {
    auto* record = Framework::ReferencePool::Acquire<DamageModel>();
    record->AlwaysHit = true;
    record->fireEntityId = owner->Id();
    // Every hit names its kind: a pooled record keeps nothing of its last use.
    record->hitType = hitType;
    // Two properties of the target are subtracted flat: 1.5 times an attack of 100, less 30 and
    // 20, leaves 100. A larger reduction stops at 0, and the buffs below are granted even then.
    const float damage = damageValue * owner->GetTotalAttackValue() - target.PropertyValues(3, 1) - target.PropertyValues(3, 2);
    record->damage = std::max(0.0f, damage);
    TakeHit(target, *record);
    Framework::ReferencePool::Release(record);
    if (IRoleStates* states = target.RoleStates())
        for (int buffId : buffIds) states->GrantBuff(buffId);
}

void DamageEffectItem::Detach() {
    if (colliderListener) {
        colliderListener->onTriggerEnter.Clear();
        colliderListener->onTriggerStay.Clear();
    }
}

void DamageEffectItem::OnExit() {
    state = DrivingEffectEnum::OverEnd;
    owner->SetCanTrigger(true);
    if (m_DamageRange) m_DamageRange->setEnabled(false);
    Detach();
    m_Radios = 0.0f;
}

void DamageEffectItem::Clear() {
    // With no owner left, the collider and listener from its child node are forgotten rather than
    // touched, and Detach then has nothing to do.
    if (!owner) {
        colliderListener = nullptr;
        m_DamageRange = nullptr;
    } else if (state == DrivingEffectEnum::Runing) {
        owner->SetCanTrigger(true);
        if (m_DamageRange) m_DamageRange->setEnabled(false);
    }
    // The step object goes away: the listener must not call it any more.
    Detach();
    m_Radios = 0.0f;
    DrivingEffectItem::Clear();
}

void BuffEffectItem::OnBeginUse() {
    const auto* select = BattleRow<DataTable_TargetSelect>(IntParam(0, 0));
    if (!select) return;
    std::vector<BaseRoleEntity*> targets;
    controller->GetSelectTarget(*select, targets, owner);
    const float duration = FloatParam(0, 0.0f);
    for (BaseRoleEntity* target : targets) {
        auto* states = dynamic_cast<Kestrune::RoleStates*>(target->RoleStates());
        if (!states) continue;
        for (size_t i = 1; i < IntCount(); ++i) {
            const int buffId = IntParam(i, 0);
            const auto* buff = BattleRow<DataTable_Buff>(buffId);
            if (!buff) continue;
            // Type 1 passes -1 where the last branch passes the duration; type 2 starts
            // invincibility and inserts no buff.
            if (buff->BuffType() == 1) states->InsertBuff(buffId, 2, 1.0f, owner, -1, -1.0f, 1);
            else if (buff->BuffType() == 2) states->BeginInvincible(duration);
            else states->InsertBuff(buffId, 2, 1.0f, owner, -1, duration, 1);
        }
    }
}

void SkillCtrlItem::OnBeginUse() {
    // The float is cut to a whole number first: 1.9 switches the listed skills on, while 0.9, 2 or
    // a missing value switches them off.
    const bool active = static_cast<int>(FloatParam(0, 0.0f)) == 1;
    for (size_t i = 0; i < IntCount(); ++i) owner->SkillSlots().SetActive(IntParam(i, 0), active);
}

} // namespace Kestrune
