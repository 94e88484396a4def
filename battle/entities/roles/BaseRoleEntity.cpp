/*
 * Takes a role from set-up through damage and death to release. OnCustomInit links the record,
 * buff list, skills and view; ReduceHp changes the record and then fires the buff triggers; both
 * Dead overloads lead to OnDead, which enters the die state. Time away from the screen is counted
 * in the record and can end in the same death path. OnRelease drops the record and view pointers,
 * so code that may run outside a show has to test them.
 */
#include "battle/entities/roles/BaseRoleEntity.h"

#include <cmath>

#include "battle/entities/roles/BaseRoleExtension.h"
#include "battle/entities/roles/RoleStates.h"
#include "battle/entities/show/BattleHero.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/scene/GameObject.h"

namespace Kestrune {

BaseRoleEntity::BaseRoleEntity() { SetUpdateHint(&roleData_, kRoleFieldsHint); }
BaseRoleEntity::~BaseRoleEntity() = default;

void BaseRoleEntity::SetExtension(BaseEntityExtension* extension) {
    BaseEntity::SetExtension(extension);
    // A view of another type leaves this null, which is why the role's view calls are guarded.
    roleExtension_ = dynamic_cast<BaseRoleExtension*>(extension);
}

void BaseRoleEntity::OnCustomInit(Framework::UserData userData) {
    BaseEntity::OnCustomInit(userData);
    // OnRelease clears the pointer, so a reused role picks up its new record here. The buff list
    // below is instead kept from one show to the next.
    if (!roleData_) roleData_ = GetSubData<BaseRoleData>();
    if (roleData_) roleData_->m_IsDie = false;
    if (!m_roleStates && IRoleStates::factory) m_roleStates = IRoleStates::factory(*this);
    m_SkillExtension = gameObject()->GetComponent<IRoleSkills>();
    m_BodyCollider = gameObject()->GetComponent<Engine::CapsuleCollider>();
    m_LiveTimeOver = false;
    m_IsMoveFar = false;
    if (!Extension()) SetExtension(gameObject()->GetComponent<BaseRoleExtension>());
    if (roleExtension_) {
        roleExtension_->SetRecord(roleData_);
        roleExtension_->Init(*this);
    }
}

void BaseRoleEntity::OnShow(Framework::UserData userData) {
    BaseEntity::OnShow(userData);
    if (roleExtension_) roleExtension_->SetMaterialAlpha(1.0f);
}

void BaseRoleEntity::OnScaleTimeChanged() {
    if (roleExtension_) roleExtension_->ChangeAnimSpeed(ScaleTime());
}

void BaseRoleEntity::OnHeldStatesChanged() {
    const State* last = HeldStates().empty() ? nullptr : HeldStates().back();
    // Without a held state both slots are set to null, so no hint stays on a state that has ended.
    SetUpdateHint(last, kHeldStateHint);
    SetUpdateHint(last && !last->TimerOnly() ? last->UpdateRecord() : nullptr, kHeldStateRecordHint);
}

void BaseRoleEntity::OnRelease() {
    if (roleData_) roleData_->m_Moving = false;
    if (m_roleStates) m_roleStates->OwnerReleased();
    // States exit while the record and view are still linked; both pointers are cleared last, so
    // exit code can still reach them.
    ExitAllStates();
    if (roleExtension_) roleExtension_->SetMaterialAlpha(1.0f);
    BaseEntity::OnRelease();
    roleData_ = nullptr;
    roleExtension_ = nullptr;
}

void BaseRoleEntity::ReduceHp(float amount, bool canConvertToOneCount) {
    if (!roleData_) return;
    // Health and the damage triggers work with what ReduceShield returns: if 50 comes in and 20 is
    // returned, the record and TakeDamage both get 20. The triggers follow the record's change, so
    // their conditions see the new health.
    const float rest = m_roleStates ? m_roleStates->ReduceShield(amount) : amount;
    roleData_->ReduceHp(rest, canConvertToOneCount);
    if (!m_roleStates) return;
    m_roleStates->TriggerStatus(RoleStatusTrigger::HpLow, 0.0f);
    m_roleStates->TriggerStatus(RoleStatusTrigger::HpHeigh, 0.0f);
    m_roleStates->TriggerStatus(RoleStatusTrigger::TakeDamage, rest);
    m_roleStates->TriggerStatus(RoleStatusTrigger::TakeDamageTotal, rest);
    m_roleStates->TriggerStatus(RoleStatusTrigger::UnDamaged, 0.0f);
}

float BaseRoleEntity::GetBodyScaleRadius() const {
    if (!m_BodyCollider) return 0.5f;
    // The absolute value keeps the radius positive on a mirrored role: radius 0.3 at x scale -2
    // gives 0.6.
    return std::fabs(m_BodyCollider->radius() * transform()->localScale().x);
}

void BaseRoleEntity::Dead(Framework::EntityLogic* attacker, bool drop) {
    if (!roleData_ || roleData_->m_IsDie || roleData_->m_IsReleased) return;
    // Set before OnDead, so a nested call to Dead stops at the check above.
    roleData_->m_IsDie = true;
    OnDead(attacker, drop);
}

void BaseRoleEntity::Dead(Framework::EntityLogic* attacker, bool drop, bool hasDeathEffect) {
    // Has to be written first, because the death runs inside the call below.
    if (roleData_) roleData_->m_IsShowDeathEffect = hasDeathEffect;
    Dead(attacker, drop);
}

void BaseRoleEntity::OnDead(Framework::EntityLogic* attacker, bool) {
    BaseRoleDieState* state = nullptr;
    if (!EnterState<BaseRoleDieState>(state, false, true)) return;
    auto* data = Framework::ReferencePool::Acquire<DieStateData>();
    data->attacker = attacker;
    data->attackerId = attacker ? attacker->Id() : 0;
    if (state->Data && state->Data != data) {
        // A forced entry returned a die state that already runs: it keeps its record.
        Framework::ReferencePool::Release(data);
        return;
    }
    // The record is attached before Enter so that the state starts with its attacker known.
    state->Data = data;
    state->Enter(true);
}

// Needs a record, which CountLeaveScreen has checked. A role that was seen before is timed by
// visibility alone; one not yet seen is timed while it is far from the hero. The limit must be
// exceeded: at 3 seconds and steps of 0.5, the sixth call reaches 3.0 and the seventh acts.
void BaseRoleEntity::CountTimeAway(float elapse) {
    BaseRoleData& record = *roleData_;
    if (record.m_HasEnteredView) {
        record.m_ExitViewTime += elapse;
        if (record.m_ExitViewTime > leaveScreen.dieExitTime) {
            // If OnLeaveScreenFar spares the role, later calls go on with the distance test below.
            record.m_HasEnteredView = false;
            record.m_ExitViewTime = 0.0f;
            OnLeaveScreenFar();
        }
        return;
    }
    BaseEntity* hero = BattleHero::Get();
    if (!hero) return;
    const Engine::Vector3 pos = CachedTransform()->position();
    const Engine::Vector3 h = hero->transform()->position();
    // The 2.0 shifts the depth window: with a height of 30, a role is far when its z is more than
    // 28 above or 32 below the hero's.
    const bool far = std::fabs(pos.x - h.x) > leaveScreen.dieFarWidth ||
                     std::fabs(pos.z - h.z + 2.0f) > leaveScreen.dieFarHeight;
    // Coming near pauses the count and keeps the time gathered so far.
    if (!far) return;
    record.m_ExitViewTime += elapse;
    if (record.m_ExitViewTime > leaveScreen.dieExitTime) {
        record.m_ExitViewTime = 0.0f;
        OnLeaveScreenFar();
    }
}

void BaseRoleEntity::OnLeaveScreenFar() {
    if (leaveScreen.isKillingTheRest && leaveScreen.isKillingTheRest()) return;
    Dead(nullptr, false);
}

} // namespace Kestrune
