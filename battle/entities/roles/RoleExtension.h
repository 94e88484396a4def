#pragma once

#include <functional>

#include "battle/entities/roles/BaseRoleExtension.h"
#include "platform/engine/math/Vector3.h"

namespace Engine {
class Collider;
class GameObject;
struct Collision;
} // namespace Engine

namespace Kestrune {

class RoleEntity;

// What the hero's view hands on; each hook may be none.
struct RoleViewHooks {
    // A pickup's trigger touched the hero (it flies to the hero).
    std::function<void(Engine::GameObject& pickup)> suckPickup;
};

// The view of the hero and of follower bodies: facing, the weapon arrow, the block effect, and the hero's
// physics contacts with enemies, their damage ranges, pickups and the follower chain's tail.
class RoleExtension : public BaseRoleExtension {
public:
    static constexpr int kEnemyLayer = 9, kPickupLayer = 10, kDamageRangeLayer = 12, kFollowerPieceLayer = 22;
    static constexpr int kFollowerPieceSkill = 9004;
    static constexpr int kPickingRegionParam = 9002;

    void Init(BaseRoleEntity& role) override;
    RoleEntity* Hero() const { return m_Role; }
    // The point pickups fly to: the pick-up range's object, else the hero.
    Engine::Transform* PickNode();
    // Stores the facing angle and turns a 3D animator toward it.
    void RotateFace(float faceDir);
    void ShowWeaponArrow(bool show);
    void UpdateWeaponArrow(Engine::Vector3 pos);
    void ShowBlockEffect(float angle);

    void OnTriggerEnter(Engine::Collider* other) override;
    void OnTriggerStay(Engine::Collider* other) override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

    inline static RoleViewHooks hooks;

private:
    RoleEntity* m_Role = nullptr;
    Engine::Transform* m_PickNode = nullptr;
    Engine::GameObject* m_WeaponArrow = nullptr;
    Engine::GameObject* m_BlockEffect = nullptr;
};

} // namespace Kestrune
