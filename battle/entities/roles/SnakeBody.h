#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/math/Vector3.h"
#include "platform/engine/scene/Component.h"

namespace Engine {
class Collider;
class GameObject;
namespace Render {
class Material;
class Renderer;
} // namespace Render
} // namespace Engine

namespace Kestrune {

class IRoleSkills;
class RoleEntity;
class RoleExtension;
class WeaponExtension;

// One element of the hero's follower chain (the head is the hero itself): walks in its predecessor's trail,
// keeps its own trail for the next one, fires its weapon group, dies and revives, and marks the chain's tail
// once the shared cool-down has run.
class SnakeBody : public Engine::Component {
public:
    static constexpr float miniDistance = 0.9f;
    static constexpr float miniCacheDis = 0.02f;
    inline static float maxCD = 50.0f;
    inline static float currentCD = 0.0f;

    bool IsHead = false;
    bool IsDead = false;
    int BodyIndex = 0;
    SnakeBody* PreBody = nullptr;
    SnakeBody* NextBody = nullptr;
    int weaponTypeId = 0;
    float moveSpeed = 10.0f;
    Engine::Vector3 targetPos = Engine::Vector3::zero();
    bool isMoving = false;
    bool isRelease = false;
    // Skin materials alive and dead; empty keeps the skin as it is.
    std::vector<std::shared_ptr<Engine::Render::Material>> normalSkins, dieSkins;

    void InitSkill(int skinId, int weaponType, int groupId, const std::vector<int>& skillIds,
                   const std::vector<int>& skillEventIds, int realGroupId);
    void UpdateSkill(int skinId, int groupId, const std::vector<int>& skillIds, const std::vector<int>& skillEventIds,
                     int realGroupId);
    void SnakeToDie();
    void SnakeToRevive();
    // Takes the body out of the chain: its skills end and its role is released (its object goes back to the
    // entity pool, so a later show starts a new body).
    void Release();

    RoleEntity* GetRoleOwner() const;
    int GetWeaponType() const;
    Engine::Vector3 GetNextPos() const;
    void SetTargetPos(Engine::Vector3 pos) { targetPos = pos; }
    Engine::Vector3 GetLastCachePos() const;
    void RemoveLastCachePos();
    // The trail's length without the segment to its oldest point.
    float GetCachePosDis() const;
    const std::deque<Engine::Vector3>& Trail() const { return bodyCachePos; }

    // One frame of following, trail keeping and tail marking.
    void Step(float dt);
    // Whether this body is the chain's last (set by the chain).
    bool isLast = false;

protected:
    void Awake() override;
    void Update() override;

private:
    // The weapon models of the body's skin, if any.
    WeaponExtension* Weapons() const;
    // The skin's weapon models start over for the body.
    void UpdateSkin(RoleEntity* role);
    void Bind();
    void Follow(float dt);
    void KeepTrail();
    void MarkTail(float dt);
    void SetSkins(const std::vector<std::shared_ptr<Engine::Render::Material>>& skins);
    void SetSkinColor(float r, float g, float b);
    void SetMoving(bool moving);
    IRoleSkills* Skills() const;

    std::deque<Engine::Vector3> bodyCachePos; // newest first
    RoleExtension* roleExtension = nullptr;
    Engine::Collider* m_clickRange = nullptr;
    Engine::GameObject* m_showEffect = nullptr;
    Engine::Render::Renderer* m_skinnedMeshRenderer = nullptr;
    // The weapon group waiting for the body to settle (0.02 s after InitSkill).
    float pendingInit_ = -1.0f;
    int pendingGroup_ = 0, pendingRealGroup_ = 0;
    std::vector<int> pendingSkills_, pendingEvents_;
};

} // namespace Kestrune
