#include "platform/engine/scene/ObjectTemplate.h"

#include <map>

#include <nlohmann/json.hpp>

#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/GameObject.h"

namespace Engine {

namespace {

std::map<std::string, ComponentRegistry::Factory, std::less<>>& Factories() {
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> factories;
    return factories;
}

Vector3 ReadVector(const nlohmann::json& node, const char* key, Vector3 fallback) {
    auto it = node.find(key);
    if (it == node.end()) return fallback;
    if (!it->is_array() || it->size() != 3) throw std::runtime_error(std::string("'") + key + "' needs 3 numbers");
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

void Build(const nlohmann::json& node, GameObject& object, const std::string& where) {
    if (!node.is_object()) throw std::runtime_error(where + ": an object must be a JSON object");
    Transform& t = object.transform();
    t.setLocalPosition(ReadVector(node, "position", {}));
    t.setLocalEulerAngles(ReadVector(node, "rotation", {}));
    t.setLocalScale(ReadVector(node, "scale", Vector3::one()));
    object.setLayer(node.value("layer", 0));
    if (auto it = node.find("tag"); it != node.end() && it->is_string()) object.setTag(it->get<std::string>());
    if (auto it = node.find("components"); it != node.end()) {
        for (const auto& c : *it) {
            std::string type = c.value("type", "");
            Component* component = ComponentRegistry::Create(type, object);
            if (!component) throw std::runtime_error(where + ": unknown component type '" + type + "'");
            component->ApplyProperties(c);
        }
    }
    if (auto it = node.find("children"); it != node.end()) {
        for (const auto& child : *it) {
            std::string name = child.value("name", "GameObject");
            GameObject* go = GameObject::Create(name, &t);
            Build(child, *go, where + "/" + name);
        }
    }
    // Deactivate last so that the children exist when the object is switched off.
    if (!node.value("active", true)) object.SetActive(false);
}

} // namespace

void ComponentRegistry::Add(std::string typeName, Factory factory) {
    Factories().insert_or_assign(std::move(typeName), std::move(factory));
}

bool ComponentRegistry::Has(std::string_view typeName) { return Factories().find(typeName) != Factories().end(); }

Component* ComponentRegistry::Create(std::string_view typeName, GameObject& object) {
    auto it = Factories().find(typeName);
    return it == Factories().end() ? nullptr : it->second(object);
}

GameObject* ObjectTemplate::Instantiate(const nlohmann::json& description, Transform* parent, std::string* error) {
    std::string name = description.is_object() ? description.value("name", "GameObject") : "GameObject";
    GameObject* root = GameObject::Create(name, parent);
    try {
        Build(description, *root, name);
        return root;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        GameObject::Destroy(root);
        return nullptr;
    }
}

GameObject* ObjectTemplate::InstantiateAsset(std::string_view assetPath, Transform* parent, std::string* error) {
    LoadResult loaded = Resources::LoadNow(assetPath);
    if (!loaded.ok()) {
        if (error) *error = loaded.message;
        return nullptr;
    }
    nlohmann::json description = nlohmann::json::parse(loaded.bytes, nullptr, false);
    if (description.is_discarded()) {
        if (error) *error = "Object template '" + std::string(assetPath) + "' is not valid JSON.";
        return nullptr;
    }
    std::string inner;
    GameObject* object = Instantiate(description, parent, &inner);
    if (!object && error) *error = "Object template '" + std::string(assetPath) + "': " + inner;
    return object;
}

} // namespace Engine
