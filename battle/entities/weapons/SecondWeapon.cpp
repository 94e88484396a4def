/*
 * Poses one ring copy of a weapon once Init has tied it to its role, serial and shared model data.
 * Calls from outside mostly store targets, and Step eases the transform towards them each frame in
 * the owner's scaled time. The isIdle flag chooses between the resting pose and the firing aim.
 * The fire-offset index and clock live here, so each copy runs through its own sequence.
 */
#include "battle/entities/weapons/SecondWeapon.h"

#include "battle/entities/roles/BaseRoleEntity.h"
#include "battle/entities/weapons/WeaponExtension.h"
#include "platform/engine/Time.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"

namespace Kestrune {

using Engine::Quaternion;
using Engine::Vector3;

void SecondWeapon::Init(BaseRoleEntity* role, int serial, const WeaponModelData* data) {
    owner = role;
    serId = serial;
    weaponData = data;
    weaponId = data ? data->weaponId : 0;
    weaponType = data ? data->weaponType : WeaponType::CommonGun;
    Engine::Transform* mesh = data && !data->bodyMesh.empty() ? transform()->Find(data->bodyMesh) : nullptr;
    firePointTrans = FindFirePoint(transform());
    if (!firePointTrans && mesh) firePointTrans = FindFirePoint(mesh);
    gunBodyMesh = mesh ? mesh->gameObject() : nullptr;
    isIdle = true;
    transform()->setLocalRotation(Quaternion::Euler(idleRotate));
    // Records the scale the transform has now, so the caller must set it before Init, as AddToRing
    // does.
    initScale = transform()->localScale();
    bodyMeshRenders.clear();
    if (mesh) {
        mesh->setLocalRotation(Quaternion::Euler(data->bodyMeshRot));
        if (auto* own = mesh->gameObject()->GetComponent<Engine::Render::Renderer>()) bodyMeshRenders.push_back(own);
        std::vector<Engine::Render::Renderer*> all;
        mesh->gameObject()->GetComponentsInChildren<Engine::Render::Renderer>(all, true);
        // The mesh object was handled above, so it is skipped here and its renderer is not listed
        // twice.
        for (Engine::Render::Renderer* r : all)
            if (r->gameObject() != mesh->gameObject()) bodyMeshRenders.push_back(r);
    }
    if (data && data->bodyInitMaterial) UpdateBodyMesh(data->bodyInitMaterial);
}

void SecondWeapon::SetIdleRotate(Vector3 rotate) {
    idleRotate = rotate;
    transform()->setLocalRotation(Quaternion::Euler(rotate));
    idleScale = initScale;
    transform()->setLocalScale(initScale);
    // Takes the current position as the rest point, so the copy must be placed on the ring before
    // this call.
    idlePos = transform()->localPosition();
}

void SecondWeapon::PlayFireAnim(float angle, float animSpeed) {
    fireAngle = angle;
    rotateSpeed = animSpeed;
    isIdle = false;
    transform()->setLocalScale(initScale);
}

void SecondWeapon::SetBodyVisible(bool show) {
    if (!gunBodyMesh || !weaponData) return;
    // Without a cooldown material the mesh object is switched on and off; with one it is left
    // active and changes material instead.
    if (!weaponData->bodyCDMaterial) {
        gunBodyMesh->SetActive(show);
        return;
    }
    const auto& material = show ? weaponData->bodyInitMaterial : weaponData->bodyCDMaterial;
    if (material) UpdateBodyMesh(material);
}

void SecondWeapon::UpdateBodyMesh(const std::shared_ptr<Engine::Render::Material>& material) {
    for (Engine::Render::Renderer* r : bodyMeshRenders) r->setSharedMaterial(material);
}

Engine::Transform* SecondWeapon::GetFirePointTrans() {
    if (weaponType == WeaponType::ActionThrow && owner) return owner->transform();
    return firePointTrans ? firePointTrans : transform();
}

void SecondWeapon::Update() {
    if (owner) Step(Engine::Time::deltaTime() * owner->ScaleTime());
}

void SecondWeapon::Step(float dt) {
    if (!owner) return;
    if (weaponData) weaponData->AdvanceFireOffset(offsetIndex, offsetTime, dt);
    Engine::Transform& t = *transform();
    if (isIdle) {
        // At dt 0.02 the turn covers 0.12 of the remaining angle, while scale and position move by
        // at most 0.12 units.
        t.setLocalRotation(Quaternion::Slerp(t.localRotation(), Quaternion::Euler(idleRotate), 6.0f * dt));
        t.setLocalScale(Vector3::MoveTowards(t.localScale(), idleScale, 6.0f * dt));
    } else {
        // World rotation keeps the ring's spin out of the aim: fireAngle 90 turns towards yaw 180
        // wherever the ring stands.
        t.setRotation(Quaternion::Slerp(t.rotation(), Quaternion::Euler(0.0f, 270.0f - fireAngle, 0.0f), rotateSpeed * dt));
    }
    t.setLocalPosition(Vector3::MoveTowards(t.localPosition(), idlePos, 6.0f * dt));
}

} // namespace Kestrune
