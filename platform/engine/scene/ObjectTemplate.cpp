/*
 * Turns JSON descriptions into object trees in two stages. Parsing checks the description and
 * resolves component types to registered factories, giving a tree of nodes; building walks that
 * tree and creates the game objects, so one parsed template can be built many times. Factories
 * must be registered before a description that uses them is parsed. Templates loaded from assets
 * are shared through a cache tied to the current resource root. Failures inside the node walk or
 * the build travel as exceptions and become a null result with a message.
 */
#include "platform/engine/scene/ObjectTemplate.h"

#include <filesystem>
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/GameObject.h"

namespace Engine {

struct ObjectTemplate::Node {
    struct Part {
        // Points into the registry's map, whose entries keep their address when others are added.
        // Registering the same name again assigns in place, so parsed templates then use the new
        // factory.
        const ComponentRegistry::Factory* factory;
        // The component's whole JSON object, with "type" still in it.
        nlohmann::json properties;
    };
    std::string name;
    bool active = true;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::one();
    int layer = 0;
    // Left empty when the JSON gives no string; building then keeps the object's tag as it was
    // created.
    std::string tag;
    std::vector<Part> components;
    std::vector<Node> children;
};

namespace {

using Factories = std::map<std::string, ComponentRegistry::Factory, std::less<>>;

// A local static is constructed on first use, so registrations made during static initialization
// find it ready.
Factories& Registered() {
    static Factories factories;
    return factories;
}

struct Cache {
    std::filesystem::path root;
    std::map<std::string, std::shared_ptr<const ObjectTemplate>, std::less<>> templates;
};

Cache& TemplateCache() {
    static Cache cache;
    return cache;
}

// Only a missing key gives the fallback. A present value must be an array of three numbers: [2, 2]
// throws here, and a non-number throws from get.
Vector3 ReadVector(const nlohmann::json& node, const char* key, Vector3 fallback) {
    auto it = node.find(key);
    if (it == node.end()) return fallback;
    if (!it->is_array() || it->size() != 3) throw std::runtime_error(std::string("'") + key + "' needs 3 numbers");
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

} // namespace

void ComponentRegistry::Add(std::string typeName, Factory factory) {
    Registered().insert_or_assign(std::move(typeName), std::move(factory));
}

bool ComponentRegistry::Has(std::string_view typeName) { return Registered().find(typeName) != Registered().end(); }

Component* ComponentRegistry::Create(std::string_view typeName, GameObject& object) {
    auto it = Registered().find(typeName);
    return it == Registered().end() ? nullptr : it->second(object);
}

// Defined here because destroying the root pointer needs the complete Node type.
ObjectTemplate::ObjectTemplate() = default;
ObjectTemplate::~ObjectTemplate() = default;

namespace {

// The node's type is deduced because Node is private to ObjectTemplate and can't be named here.
void ParseNode(const nlohmann::json& json, auto& node, const std::string& where) {
    if (!json.is_object()) throw std::runtime_error(where + ": an object must be a JSON object");
    node.active = json.value("active", true);
    node.position = ReadVector(json, "position", {});
    node.rotation = Quaternion::Euler(ReadVector(json, "rotation", {}));
    node.scale = ReadVector(json, "scale", Vector3::one());
    node.layer = json.value("layer", 0);
    if (auto it = json.find("tag"); it != json.end() && it->is_string()) node.tag = it->get<std::string>();
    if (auto it = json.find("components"); it != json.end()) {
        for (const auto& c : *it) {
            std::string type = c.is_object() ? c.value("type", "") : "";
            auto factory = Registered().find(type);
            if (factory == Registered().end()) throw std::runtime_error(where + ": unknown component type '" + type + "'");
            node.components.push_back({&factory->second, c});
        }
    }
    if (auto it = json.find("children"); it != json.end()) {
        for (const auto& child : *it) {
            // The reference stays valid through the recursion, which grows only the child's own
            // list. Names add up to a path for messages: a fault in "Wheel" under "Car" is
            // reported at "Car/Wheel".
            auto& parsed = node.children.emplace_back();
            parsed.name = child.is_object() ? child.value("name", "GameObject") : "GameObject";
            ParseNode(child, parsed, where + "/" + parsed.name);
        }
    }
}

} // namespace

std::shared_ptr<const ObjectTemplate> ObjectTemplate::Parse(const nlohmann::json& description, std::string* error) {
    auto parsed = std::make_shared<ObjectTemplate>();
    parsed->root_ = std::make_unique<Node>();
    parsed->root_->name = description.is_object() ? description.value("name", "GameObject") : "GameObject";
    try {
        ParseNode(description, *parsed->root_, parsed->root_->name);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return nullptr;
    }
    return parsed;
}

std::shared_ptr<const ObjectTemplate> ObjectTemplate::Load(std::string_view assetPath, std::string* error) {
    Cache& cache = TemplateCache();
    // Paths are relative to the root, so templates kept from another root could be the wrong ones.
    if (cache.root != Resources::Root()) {
        cache.templates.clear();
        cache.root = Resources::Root();
    }
    if (auto it = cache.templates.find(assetPath); it != cache.templates.end()) return it->second;

    LoadResult loaded = Resources::LoadNow(assetPath);
    if (!loaded.ok()) {
        if (error) *error = loaded.message;
        return nullptr;
    }
    // The false argument makes a syntax error come back as a discarded value instead of an
    // exception.
    nlohmann::json description = nlohmann::json::parse(loaded.bytes, nullptr, false);
    if (description.is_discarded()) {
        if (error) *error = "Object template '" + std::string(assetPath) + "' is not valid JSON.";
        return nullptr;
    }
    std::string inner;
    auto parsed = Parse(description, &inner);
    if (!parsed) {
        if (error) *error = "Object template '" + std::string(assetPath) + "': " + inner;
        return nullptr;
    }
    // Only successes are kept, so a failed path is read again on the next call.
    cache.templates.emplace(std::string(assetPath), parsed);
    return parsed;
}

// Templates that callers still hold live on through their shared pointers.
void ObjectTemplate::ClearCache() { TemplateCache().templates.clear(); }

// Components are added in listed order and get their properties before the template's children
// exist, so ApplyProperties can't rely on finding those children.
void ObjectTemplate::Build(const Node& node, GameObject& object) {
    Transform& t = object.transform();
    t.setLocalPosition(node.position);
    t.setLocalRotation(node.rotation);
    t.setLocalScale(node.scale);
    object.setLayer(node.layer);
    if (!node.tag.empty()) object.setTag(node.tag);
    object.components_.reserve(node.components.size());
    for (const auto& part : node.components) (*part.factory)(object)->ApplyProperties(part.properties);
    t.children_.reserve(node.children.size());
    // Each child is attached to its parent before it is filled in, so a failure deep in the tree
    // leaves everything reachable from the root that Create destroys.
    for (const auto& child : node.children) Build(child, *GameObject::Create(child.name, &t));
    // Deactivate last so that the children exist when the object is switched off.
    if (!node.active) object.SetActive(false);
}

GameObject* ObjectTemplate::Create(Transform* parent, std::string* error) const {
    GameObject* root = GameObject::Create(root_->name, parent);
    try {
        Build(*root_, *root);
        return root;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        GameObject::Destroy(root);
        return nullptr;
    }
}

GameObject* ObjectTemplate::Instantiate(const nlohmann::json& description, Transform* parent, std::string* error) {
    auto parsed = Parse(description, error);
    return parsed ? parsed->Create(parent, error) : nullptr;
}

// A load error is passed on unchanged, while a build error gets the asset path put in front.
GameObject* ObjectTemplate::InstantiateAsset(std::string_view assetPath, Transform* parent, std::string* error) {
    std::string inner;
    auto parsed = Load(assetPath, &inner);
    if (!parsed) {
        if (error) *error = inner;
        return nullptr;
    }
    GameObject* object = parsed->Create(parent, &inner);
    if (!object && error) *error = "Object template '" + std::string(assetPath) + "': " + inner;
    return object;
}

} // namespace Engine
