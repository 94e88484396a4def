/*
 * Connects a hero's scene object to its game logic: it turns the model, drives the weapon arrow
 * and block effect, and translates physics contacts into game calls. Init has to run first,
 * because it binds the role and finds the child objects that the other methods use; without a
 * bound role, contacts are ignored. Trigger contacts are sorted by the other object's layer, while
 * a solid collision with an enemy is turned into a pooled damage record.
 */
#include "battle/entities/roles/RoleExtension.h"

#include <algorithm>

#include "battle/entities/damage/DamageModel.h"
#include "app/Game.h"
#include "battle/entities/roles/EnemyEntity.h"
#include "battle/entities/roles/EnemyExtension.h"
#include "battle/entities/roles/RoleEntity.h"
#include "battle/entities/roles/SnakeBody.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Time.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/core/ReferencePool.h"
#include "platform/framework/datatable/DataTableComponent.h"

namespace Kestrune {

namespace {

// The component on the object or its nearest parent that has one.
template <typename T>
T* InSelfOrParents(Engine::GameObject* object) {
    // Contacts may report a child collider while the component sits higher up, so the search
    // climbs through the parents; a null object gives null.
    for (Engine::Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        if (T* found = t->gameObject()->GetComponent<T>()) return found;
    return nullptr;
}

} // namespace

// Nodes found once are kept for a later Init, but the arrow and block effect are hidden again each
// time. A role of another class leaves m_Role null.
void RoleExtension::Init(BaseRoleEntity& role) {
    BaseRoleExtension::Init(role);
    m_Role = dynamic_cast<RoleEntity*>(&role);
    if (!m_PickNode) m_PickNode = transform()->Find("PickRange");
    if (RoleData* data = m_Role ? m_Role->HeroData() : nullptr) {
        const auto* params = Game::DataTable ? Game::DataTable->GetDataTable<DataTable_GameParam>() : nullptr;
        const auto* row = params && params->HasDataRow(kPickingRegionParam) ? params->GetDataRow(kPickingRegionParam)
                                                                            : nullptr;
        // Without the row or its first value, the hero data keeps the picking region it already
        // has.
        if (row && !row->FloatParam().empty()) data->m_PickingRegion = row->FloatParam().front();
        RotateFace(data->FaceAngle);
    }
    if (!m_WeaponArrow)
        if (Engine::Transform* arrow = transform()->Find("WeaponArrow")) m_WeaponArrow = arrow->gameObject();
    if (m_WeaponArrow) m_WeaponArrow->SetActive(false);
    if (!m_BlockEffect)
        if (Engine::Transform* block = transform()->Find("BlockEffect")) m_BlockEffect = block->gameObject();
    if (m_BlockEffect) m_BlockEffect->SetActive(false);
}

Engine::Transform* RoleExtension::PickNode() { return m_PickNode ? m_PickNode : transform(); }

// The angle is stored even when there is no animator to turn. It runs against the engine's yaw: 0
// becomes yaw 90, and 90 becomes yaw 0.
void RoleExtension::RotateFace(float faceDir) {
    if (m_Role && m_Role->RoleData()) m_Role->RoleData()->FaceAngle = faceDir;
    Engine::Animator* animator = Animator();
    if (!animator) return;
    const Engine::Quaternion target = Engine::Quaternion::Euler(0.0f, 90.0f - faceDir, 0.0f);
    // The clamp makes this a snap at ordinary steps: 0.02 s gives 2, cut to 1. Below 0.01 s the
    // turn is partial, so 0.005 s covers half of the remaining angle.
    const float t = std::min(1.0f, Engine::Time::fixedDeltaTime() * 100.0f);
    Engine::Transform* rig = animator->transform();
    rig->setRotation(Engine::Quaternion::Slerp(rig->rotation(), target, t));
}

void RoleExtension::ShowWeaponArrow(bool show) {
    if (m_WeaponArrow) m_WeaponArrow->SetActive(show);
}

void RoleExtension::UpdateWeaponArrow(Engine::Vector3 pos) {
    if (!m_WeaponArrow) return;
    const Engine::Vector3 at = transform()->position();
    m_WeaponArrow->transform().setPosition(at);
    // Height is dropped so that the arrow stays level. A target at the hero's own spot gives no
    // direction, and the arrow then keeps its last heading.
    const Engine::Vector3 to{pos.x - at.x, 0.0f, pos.z - at.z};
    if (to.sqrMagnitude() > 1e-10f) m_WeaponArrow->transform().setRotation(Engine::Quaternion::LookRotation(to));
}

void RoleExtension::ShowBlockEffect(float angle) {
    if (!m_BlockEffect) return;
    m_BlockEffect->transform().setRotation(Engine::Quaternion::Euler(0.0f, 360.0f - angle, 0.0f));
    m_BlockEffect->SetActive(true);
    if (auto* particle = m_BlockEffect->GetComponentInChildren<Engine::Render::ParticleSystem>(true)) particle->Play();
}

void RoleExtension::OnTriggerEnter(Engine::Collider* other) {
    if (!m_Role || !other) return;
    Engine::GameObject* object = other->gameObject();
    switch (object->layer()) {
        case kPickupLayer:
            if (hooks.suckPickup) hooks.suckPickup(*object);
            break;
        case kDamageRangeLayer:
            if (auto* enemy = InSelfOrParents<EnemyExtension>(object)) enemy->ExtensionTriggerEnter(*m_Role);
            break;
        case kFollowerPieceLayer:
            if (m_Role->SkillExtension()) m_Role->SkillExtension()->AddSkill(kFollowerPieceSkill, 0);
            // The shared follower cooldown is cleared even if the hero has no skill component to
            // receive the skill.
            SnakeBody::currentCD = 0.0f;
            break;
        default: break;
    }
}

void RoleExtension::OnTriggerStay(Engine::Collider* other) {
    // Damage ranges are the one layer reported while contact lasts; pickups and follower pieces
    // are handled on entry alone.
    if (!m_Role || !other || other->gameObject()->layer() != kDamageRangeLayer) return;
    if (auto* enemy = InSelfOrParents<EnemyExtension>(other->gameObject())) enemy->ExtensionTriggerStay(*m_Role);
}

void RoleExtension::OnCollisionEnter(const Engine::Collision& collision) {
    if (!m_Role || !m_Role->RoleData() || !collision.gameObject || collision.gameObject->layer() != kEnemyLayer) return;
    // This factor scales the base attack into ram damage: attack 200 with factor 0.5 deals 100.
    // Zero or less turns ramming off.
    const float radio = m_Role->RoleData()->AtkRadioByCollision;
    if (radio <= 0.0f) return;
    auto* enemy = InSelfOrParents<EnemyEntity>(collision.gameObject);
    if (!enemy) return;
    auto* record = Framework::ReferencePool::Acquire<DamageModel>();
    record->damage = (m_Role->SkillExtension() ? m_Role->SkillExtension()->GetBaseAttack() : 0.0f) * radio;
    record->fireEntityId = m_Role->EntityData()->m_EntityId;
    enemy->OnDamageHit(*record);
    // The record returns to the pool straight after the call, so nothing on the enemy's side may
    // hold on to it.
    Framework::ReferencePool::Release(record);
}

} // namespace Kestrune
