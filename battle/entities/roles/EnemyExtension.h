#pragma once

#include "battle/entities/roles/BaseRoleExtension.h"

namespace Engine {
class SphereCollider;
}

namespace Kestrune {

class EnemyEntity;
class RoleEntity;

// The view of an enemy: its contact-damage range (a trigger on layer 12) and the contact interval.
class EnemyExtension : public BaseRoleExtension {
public:
    static constexpr int kDamageRangeLayer = 12;

    void Init(BaseRoleEntity& role) override;
    EnemyEntity* Enemy() const { return m_Role; }
    Engine::SphereCollider* DamageRange() const { return m_DamageRange; }

    // The hero's body touches the damage range: the first contact hits at once.
    void ExtensionTriggerEnter(RoleEntity& hero);
    // While touching: a hit every m_MaxHitTime of the enemy's scaled time.
    void ExtensionTriggerStay(RoleEntity& hero);

    float m_MaxHitTime = 0.2f;

private:
    EnemyEntity* m_Role = nullptr;
    Engine::SphereCollider* m_DamageRange = nullptr;
    float m_currenHitTime = 0.0f;
};

// The view of a scene item: a role view with nothing of its own.
class SceneItemExtension : public BaseRoleExtension {};

} // namespace Kestrune
