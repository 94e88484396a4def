#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/engine/CacheLine.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentCast.h"
#include "platform/engine/scene/Transform.h"

namespace Engine {

class Scene;

// A named node of the scene tree with a transform and components.
class alignas(kCacheLine) GameObject final {
public:
    // Creates a root object in the active scene.
    static GameObject* Create(std::string name = "GameObject");
    // Creates an object under `parent` (local pose identity).
    static GameObject* Create(std::string name, Transform* parent);
    // Destruction is deferred to the end of the frame; the object is inactive from now on.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    // Moves a root object into the scene that survives scene changes.
    static void DontDestroyOnLoad(GameObject* object);
    // First active object with that name in any loaded scene.
    static GameObject* Find(std::string_view name);

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();
    // The last freed first: an object and the children made with it sit together in memory.
    static void* operator new(std::size_t size) { return NewLineAligned(size); }
    static void operator delete(void* object, std::size_t size) noexcept { DeleteLineAligned(object, size); }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int layer() const { return layer_; }
    void setLayer(int layer) {
        if (layer == layer_) return;
        layer_ = layer;
        if (layerChanged) layerChanged(*this);
    }
    // Told of every layer change of any object (physics re-reads the layers of that object's colliders).
    inline static void (*layerChanged)(GameObject&) = nullptr;
    // Told whenever a component is added to or destroyed on any object (physics learns again which of that
    // object's components handle contacts).
    inline static void (*componentsChanged)(GameObject&) = nullptr;
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool destroyed() const { return destroyed_; }
    // Grows whenever a component or child is added, destroyed or reordered on this object or below it: a
    // lookup of components in children holds until it changes.
    uint64_t structureVersion() const { return structureVersion_; }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    // GetComponent<T>(), remembered for one type at a time until a component is added to or destroyed on this
    // object.
    template <typename T>
    T* GetComponentRemembered() const {
        if (rememberedType_ != &typeid(T)) {
            remembered_ = GetComponent<T>();
            rememberedType_ = &typeid(T);
        }
        return static_cast<T*>(remembered_);
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Transform;
    friend class Scene;
    friend class World;
    friend class ObjectTemplate;
    friend class Component;

    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component);
    // Runs OnEnable/OnDisable over the subtree when its active state in the hierarchy changes.
    void PropagateActive(bool nowActive);
    // Recomputes the cached active-in-hierarchy flag here and below after a change of state or parent.
    void RefreshActive();
    // Sets the cached active-in-hierarchy flag and the components' cached isActiveAndEnabled with it.
    void SetActiveInHierarchy(bool active);
    void MarkDestroyed();
    // On this object and its ancestors.
    void StructureChanged();
    void ForgetRemembered() { rememberedType_ = nullptr; }

    // What every frame reads (layer, flags, the version that cached lookups check, then what the transform's dirty
    // walk reads) shares the first cache line.
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool freeing_ = false; // in the destruction batch being freed
    uint64_t structureVersion_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    // GetComponentRemembered's answer, on the line of the list it stands for.
    mutable const std::type_info* rememberedType_ = nullptr;
    mutable void* remembered_ = nullptr;
    Scene* scene_ = nullptr; // set on roots; children ask their root
    std::string name_;
    std::string tag_ = "Untagged";
};

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (int i = 0; i < transform_.childCount(); ++i)
        if (T* t = transform_.GetChild(i)->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <typename T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_)
        if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyed_) out.push_back(t);
    for (int i = 0; i < transform_.childCount(); ++i)
        transform_.GetChild(i)->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
}

} // namespace Engine
