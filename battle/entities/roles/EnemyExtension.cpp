/*
 * Turns the overlap of an enemy's damage range with the hero into hits at a fixed interval. Init
 * must run first, since both trigger handlers do nothing without the enemy it stores. Enter fills
 * the contact timer so that the following stay call can hit, and later stay calls fill it again
 * with scaled frame time.
 */
#include "battle/entities/roles/EnemyExtension.h"

#include "battle/entities/roles/EnemyEntity.h"
#include "battle/entities/roles/RoleEntity.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/scene/GameObject.h"

namespace Kestrune {

void EnemyExtension::Init(BaseRoleEntity& role) {
    BaseRoleExtension::Init(role);
    m_Role = dynamic_cast<EnemyEntity*>(&role);
    m_currenHitTime = 0.0f;
    if (!m_DamageRange) {
        std::vector<Engine::SphereCollider*> spheres;
        // With several spheres on child objects the last one found is kept; one on the view's own
        // object is skipped.
        gameObject()->GetComponentsInChildren(spheres, true);
        for (Engine::SphereCollider* sphere : spheres)
            if (sphere->gameObject() != gameObject()) m_DamageRange = sphere;
    }
    if (m_DamageRange) m_DamageRange->gameObject()->setLayer(kDamageRangeLayer);
}

void EnemyExtension::ExtensionTriggerEnter(RoleEntity&) {
    if (m_Role && m_Role->CanTrigger()) m_currenHitTime = m_MaxHitTime;
}

void EnemyExtension::ExtensionTriggerStay(RoleEntity& hero) {
    if (!m_Role || !m_Role->CanTrigger()) return;
    const bool enemyLives = m_Role->Enemy() && !m_Role->Enemy()->IsDie();
    const bool heroLives = hero.HeroData() && !hero.HeroData()->IsDie() && hero.HeroData()->CurrentHp() > 0.0f;
    if (m_currenHitTime >= m_MaxHitTime && enemyLives && heroLives) {
        hero.OnHit(*m_Role);
        m_currenHitTime = 0.0f;
    }
    // Added after the check, so a hit leaves this frame's time in the timer rather than 0.
    m_currenHitTime += Engine::Time::deltaTime() * m_Role->ScaleTime();
}

} // namespace Kestrune
