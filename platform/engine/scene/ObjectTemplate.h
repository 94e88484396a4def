#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/scene/GameObject.h"

namespace Engine {

class Component;
class GameObject;
class Transform;

// Component classes by type name, for object templates.
class ComponentRegistry {
public:
    using Factory = std::function<Component*(GameObject&)>;

    template <typename T>
    static void Register(std::string typeName) {
        Add(std::move(typeName), [](GameObject& go) -> Component* { return go.AddComponent<T>(); });
    }
    static void Add(std::string typeName, Factory factory);
    static bool Has(std::string_view typeName);
    // Adds a component of that type to `object`; nullptr for an unknown type.
    static Component* Create(std::string_view typeName, GameObject& object);
};

// An object tree described in JSON:
// {"name": "...", "active": true, "position": [x,y,z], "rotation": [ex,ey,ez], "scale": [x,y,z], "layer": 0, "tag": "...",
//  "components": [{"type": "Name", ...properties}], "children": [ ...objects ]}
class ObjectTemplate {
public:
    // Builds the tree under `parent` (nullptr: a root of the active scene). On an unknown component type or a
    // malformed description nothing is left behind and `error` says what and where.
    static GameObject* Instantiate(const nlohmann::json& description, Transform* parent, std::string* error);
    // Loads the template at a virtual asset path and instantiates it.
    static GameObject* InstantiateAsset(std::string_view assetPath, Transform* parent, std::string* error);
};

} // namespace Engine
