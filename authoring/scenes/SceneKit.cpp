/*
 * Turns JSON descriptions into scene objects for the samples. Shape and Ground only return
 * descriptions, to which a caller can add components before passing them to Make, the step that
 * creates the object; Camera builds its own description and makes it at once.
 */
#include "authoring/scenes/SceneKit.h"

#include <cmath>
#include <stdexcept>

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectTemplate.h"

namespace Kestrune::SceneKit {

nlohmann::json Position(Engine::Vector3 p) { return {p.x, p.y, p.z}; }

Engine::GameObject* Make(const nlohmann::json& description, Engine::Transform* parent) {
    std::string error;
    Engine::GameObject* made = Engine::ObjectTemplate::Instantiate(description, parent, &error);
    if (!made) throw std::runtime_error("sample scene: " + error);
    return made;
}

Engine::GameObject* Camera(Engine::Vector3 target, float distance) {
    constexpr float kTilt = 50.0f;
    const float radians = kTilt * 3.14159265f / 180.0f;
    // Back and up along the tilt: a distance of 24 gives about 18.4 up and 15.4 towards -z. The
    // rotation below uses the same tilt, which keeps the target in the middle of the view.
    const Engine::Vector3 at = target + Engine::Vector3{0.0f, std::sin(radians), -std::cos(radians)} * distance;
    return Make({{"name", "Main Camera"},
                 {"tag", "MainCamera"},
                 {"position", Position(at)},
                 {"rotation", {kTilt, 0, 0}},
                 {"components",
                  {{{"type", "Camera"}, {"fieldOfView", 30}, {"nearClipPlane", 0.5}, {"farClipPlane", 500}, {"backgroundColor", "#1B2A3A"}}}}});
}

nlohmann::json Shape(const std::string& name, const std::string& mesh, const std::string& color, Engine::Vector3 position,
                     Engine::Vector3 scale) {
    return {{"name", name},
            {"position", Position(position)},
            {"scale", Position(scale)},
            {"components", {{{"type", "MeshFilter"}, {"mesh", mesh}}, {{"type", "MeshRenderer"}, {"color", color}}}}};
}

nlohmann::json Ground(Engine::Vector3 centre, float size) {
    // The Plane mesh counts as 10 units wide, so a size of 30 gives a scale of 3.
    return {{"name", "Ground"},
            {"position", Position(centre)},
            {"scale", {size / 10.0f, 1, size / 10.0f}},
            {"components", {{{"type", "MeshFilter"}, {"mesh", "Plane"}}, {{"type", "MeshRenderer"}, {"color", "#D8F0C8"}}}}};
}

} // namespace Kestrune::SceneKit
