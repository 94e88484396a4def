#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/entities/weapons/WeaponType.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

namespace Engine {
class AnimatorController;
class GameObject;
namespace Render {
class Material;
}
} // namespace Engine

namespace Kestrune {

// One weapon model of a role's catalogue. The body is an object description: the hand's copy is made when the
// catalogue is built, orbiting copies are made from it again.
struct WeaponModelData {
    int weaponId = 0;
    WeaponType weaponType = WeaponType::CommonGun;
    std::shared_ptr<const Engine::AnimatorController> animControl;
    nlohmann::json weaponBodyDescription;
    Engine::GameObject* weaponBody = nullptr;
    // The name of the mesh object inside the body.
    std::string bodyMesh;
    nlohmann::json weaponBase;
    Engine::Vector3 bodyMeshRot;
    std::shared_ptr<Engine::Render::Material> bodyInitMaterial;
    std::shared_ptr<Engine::Render::Material> bodyCDMaterial;
    float fireOffsetTime = 2.0f;
    std::vector<float> firePosOffset;
    Engine::Vector2 firePosOffsetRand{-2.0f, 2.0f};

    // The next fire-offset angle with the caller's index and idle clock.
    float NextFireOffset(int& index, float& idleTime) const;
    // The idle clock grows; past fireOffsetTime the sequence starts again.
    void AdvanceFireOffset(int& index, float& idleTime, float dt) const;
};

struct WeaponModelContent {
    std::string itemID;
    WeaponModelData content;
};

} // namespace Kestrune
