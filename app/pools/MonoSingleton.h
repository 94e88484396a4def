#pragma once

#include <string>
#include <typeindex>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/engine/scene/World.h"

namespace Kestrune {

// Name of a type without its namespaces ("Kestrune::DeviceClock" gives "DeviceClock").
std::string SimpleTypeName(std::type_index type);

// The single instance of a scene component that survives scene changes: `class X : public MonoSingleton<X>`.
// Main thread only. A derived class that overrides Awake or OnDestroy calls the base's first.
template <typename T>
class MonoSingleton : public Engine::Component {
public:
    // Finds or creates the instance; none after DestroyInstance until a new component registers itself.
    static T* Instance();
    // Destroys the instance's scene object; Instance stops finding or creating one.
    static void DestroyInstance();
    static bool HaveInstance() { return Registered() != nullptr; }

protected:
    // Registration: a second component destroys its own scene object.
    void Awake() override;
    void OnDestroy() override;

private:
    // The instance, or none once its scene object is destroyed.
    static T* Registered() { return instanceObject_.get() ? instance_ : nullptr; }
    static void Register(T* instance) {
        instance_ = instance;
        instanceObject_ = instance ? instance->gameObject() : nullptr;
    }
    static T* FindActive();

    inline static T* instance_ = nullptr;
    inline static Engine::ObjectRef instanceObject_;
    inline static bool destroyed_ = false;
};

template <typename T>
T* MonoSingleton<T>::Instance() {
    if (!Registered() && !destroyed_) {
        if (T* found = FindActive()) {
            Register(found);
        } else {
            Engine::GameObject* object = Engine::GameObject::Create(SimpleTypeName(typeid(T)));
            Register(object->AddComponent<T>());
            Engine::GameObject::DontDestroyOnLoad(object);
            if (Engine::GameObject* root = Engine::GameObject::Find("MonoSingletonRoot"))
                object->transform().SetParent(&root->transform());
        }
    }
    return Registered();
}

template <typename T>
void MonoSingleton<T>::DestroyInstance() {
    if (T* instance = Registered()) Engine::GameObject::Destroy(instance->gameObject());
    destroyed_ = true;
    Register(nullptr);
}

template <typename T>
void MonoSingleton<T>::Awake() {
    T* registered = Registered();
    if (registered && registered->gameObject() != gameObject()) {
        Engine::GameObject::Destroy(gameObject());
        Engine::GameObject::DontDestroyOnLoad(registered->gameObject());
        return;
    }
    if (!registered) Register(gameObject()->GetComponent<T>());
    if (T* instance = Registered()) Engine::GameObject::DontDestroyOnLoad(instance->gameObject());
}

template <typename T>
void MonoSingleton<T>::OnDestroy() {
    if (instance_ && (instance_ == this || instance_->gameObject() == gameObject())) Register(nullptr);
}

template <typename T>
T* MonoSingleton<T>::FindActive() {
    for (Engine::Scene* scene : Engine::World::Current().loadedScenes())
        for (int i = 0; i < scene->rootCount(); ++i)
            if (T* found = scene->GetRoot(i)->template GetComponentInChildren<T>()) return found;
    return nullptr;
}

} // namespace Kestrune
