#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/UIEvent.h"

namespace Engine::UI {

// The first component of type T on `object` or on one of its parents.
template <typename T>
T* GetComponentInParent(GameObject* object) {
    for (GameObject* o = object; o; o = o->transform().parent() ? o->transform().parent()->gameObject() : nullptr)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

// Operations that object templates bind to widget events by name ("Type.Method"), the way an editor binds
// a button to a method of its form. An operation receives the widget's object and the binding's argument.
class UIActions {
public:
    using Action = std::function<void(GameObject& source, const nlohmann::json& argument)>;

    static void Register(std::string name, Action action);
    static bool Has(std::string_view name);
    static void Invoke(std::string_view name, GameObject& source, const nlohmann::json& argument);

    // Binds "Type.Method" to `(component->*method)()` on the nearest T at or above the widget.
    template <typename T, void (T::*Method)()>
    static void RegisterMethod(std::string name) {
        Register(std::move(name), [](GameObject& source, const nlohmann::json&) {
            if (T* target = GetComponentInParent<T>(&source)) (target->*Method)();
        });
    }
    // The same for an operation taking an int argument (the binding's "arg").
    template <typename T, void (T::*Method)(int)>
    static void RegisterIntMethod(std::string name) {
        Register(std::move(name), [](GameObject& source, const nlohmann::json& arg) {
            if (T* target = GetComponentInParent<T>(&source)) (target->*Method)(arg.is_number_integer() ? arg.get<int>() : 0);
        });
    }

    // Reads p[key] — a name or {"action": name, "arg": value}, or a list of them — and adds a listener per
    // binding to `event`. Throws std::runtime_error for an unknown operation.
    template <typename... Args>
    static void Bind(const nlohmann::json& p, const char* key, GameObject& source, UIEvent<Args...>& event) {
        ForEachBinding(p, key, [&](std::string name, nlohmann::json arg) {
            GameObject* src = &source;
            event.AddListener([src, name, arg](Args...) { Invoke(name, *src, arg); });
        });
    }

private:
    static void ForEachBinding(const nlohmann::json& p, const char* key,
                               const std::function<void(std::string, nlohmann::json)>& each);
};

} // namespace Engine::UI
