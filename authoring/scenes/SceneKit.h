#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/math/Vector3.h"

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

namespace Kestrune::SceneKit {

// The camera looking down on the ground round `target` from `distance` away, tilted 50 degrees.
Engine::GameObject* Camera(Engine::Vector3 target, float distance);
// An object built from its description; a bad description is a fault of the sample and throws.
Engine::GameObject* Make(const nlohmann::json& description, Engine::Transform* parent = nullptr);
// A coloured primitive mesh ("Cube", "Sphere", ...) at `position`.
nlohmann::json Shape(const std::string& name, const std::string& mesh, const std::string& color, Engine::Vector3 position,
                     Engine::Vector3 scale = {1, 1, 1});
// A ground plane of `size` by `size` units centred on `centre`.
nlohmann::json Ground(Engine::Vector3 centre, float size);
nlohmann::json Position(Engine::Vector3 p);

} // namespace Kestrune::SceneKit
