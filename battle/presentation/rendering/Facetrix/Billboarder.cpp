/*
 * Aims a sprite's transform through its parent's up vector. Enabling and the show callback both
 * hand the main camera to Orient, which checks that the sprite can be turned, asks Target for a
 * point and passes it to LookAt.
 */
#include "battle/presentation/rendering/Facetrix/Billboarder.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/GameObject.h"

namespace Kestrune::Facetrix {

Engine::Vector3 Billboarder::Target(Engine::Vector3 p, Engine::Vector3 c, Engine::Vector3 f, bool billboardV, bool pointAtCamera) {
    if (pointAtCamera)
        return billboardV ? Engine::Vector3{2 * p.x - c.x, 2 * p.y - c.y, 2 * p.z - c.z} : Engine::Vector3{2 * p.x - c.x, p.y, 2 * p.z - c.z};
    return billboardV ? p + f : Engine::Vector3{p.x + f.x, p.y, p.z + f.z};
}

void Billboarder::ApplyProperties(const nlohmann::json& p) {
    billboardV = p.value("billboardV", billboardV);
    pointAtCamera = p.value("pointAtCamera", pointAtCamera);
}

void Billboarder::OnEnable() { Orient(Engine::Render::Camera::main()); }

void Billboarder::OnWillRenderShowObject() { Orient(Engine::Render::Camera::main()); }

void Billboarder::Orient(const Engine::Render::Camera* camera) {
    Engine::GameObject* go = gameObject();
    if (!camera || !go->activeInHierarchy() || !enabled()) return;
    Engine::Transform& t = go->transform();
    Engine::Transform* parent = t.parent();
    if (!parent) {
        // A parentless object whose name ends in "(Clone)" is left unturned without the log entry.
        const std::string& name = go->name();
        if (name.size() < 7 || name.compare(name.size() - 7, 7, "(Clone)") != 0)
            Engine::Log::ErrorF("GameObject '{0}' requires a parent object for a SpriteBillboarder to work!", name);
        return;
    }
    const Engine::Transform& eye = camera->gameObject()->transform();
    t.LookAt(Target(t.position(), eye.position(), eye.forward(), billboardV, pointAtCamera), parent->up());
}

} // namespace Kestrune::Facetrix
