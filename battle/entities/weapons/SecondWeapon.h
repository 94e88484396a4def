#pragma once

#include <vector>

#include "battle/entities/weapons/WeaponModelData.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/scene/Component.h"

namespace Engine::Render {
class Material;
class Renderer;
}

namespace Kestrune {

class BaseRoleEntity;

// An orbiting copy of a weapon model: idles on its ring slot, turns to fire, and shows its cooldown material.
class SecondWeapon final : public Engine::Component {
public:
    void Init(BaseRoleEntity* role, int serId, const WeaponModelData* data);
    void SetIdleRotate(Engine::Vector3 rotate);
    void PlayFireAnim(float angle, float animSpeed);
    void StopFireAnim() { isIdle = true; }
    void PlayIdleAnim(float angle) { idleRotate = {0.0f, 270.0f - angle, 0.0f}; }
    void SetBodyVisible(bool show);
    void UpdateBodyMesh(const std::shared_ptr<Engine::Render::Material>& material);
    float GetFireResetAngle() { return weaponData ? weaponData->NextFireOffset(offsetIndex, offsetTime) : 0.0f; }
    Engine::Transform* GetFirePointTrans();
    // One frame of `dt` seconds (the frame step times the owner's time scale).
    void Step(float dt);

    Engine::Vector3 idleRotate{0.0f, 90.0f, 0.0f};
    Engine::Vector3 idleScale{0.6f, 0.6f, 0.6f};
    Engine::Vector3 initScale{1.0f, 1.0f, 1.0f};
    Engine::Vector3 idlePos;
    bool isIdle = true;
    BaseRoleEntity* owner = nullptr;
    float fireAngle = 0.0f;
    Engine::Transform* firePointTrans = nullptr;
    int serId = 0;
    int weaponId = 0;
    WeaponType weaponType = WeaponType::CommonGun;
    int posId = 0;
    const WeaponModelData* weaponData = nullptr;
    int offsetIndex = 0;
    float offsetTime = 0.0f;
    Engine::GameObject* gunBodyMesh = nullptr;
    std::vector<Engine::Render::Renderer*> bodyMeshRenders;
    float rotateSpeed = 100.0f;

protected:
    void Update() override;
};

} // namespace Kestrune
