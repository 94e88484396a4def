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
// parsed once (component types resolved, poses read) and instantiated from the parsed form.
class ObjectTemplate {
public:
    // Checks the description; nullptr with `error` saying what and where when it is malformed or names an
    // unknown component type.
    static std::shared_ptr<const ObjectTemplate> Parse(const nlohmann::json& description, std::string* error);
    // The template at a virtual asset path, read and parsed on first use and kept.
    static std::shared_ptr<const ObjectTemplate> Load(std::string_view assetPath, std::string* error);
    // Forgets the parsed asset templates (the resource root or the component registry changed).
    static void ClearCache();

    // Builds the tree under `parent` (nullptr: a root of the active scene). When a component rejects its
    // properties nothing is left behind and `error` says why.
    GameObject* Create(Transform* parent, std::string* error) const;

    // Parse and Create in one.
    static GameObject* Instantiate(const nlohmann::json& description, Transform* parent, std::string* error);
    // Load and Create in one.
    static GameObject* InstantiateAsset(std::string_view assetPath, Transform* parent, std::string* error);

    ObjectTemplate();
    ~ObjectTemplate();

private:
    struct Node;
    static void Build(const Node& node, GameObject& object);
    std::unique_ptr<Node> root_;
};

} // namespace Engine
