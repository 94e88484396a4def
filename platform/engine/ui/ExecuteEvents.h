#pragma once

#include "platform/engine/scene/GameObject.h"

namespace Engine::UI {

// Delivery of pointer events to the handler components of an object.
struct ExecuteEvents {
    // Calls `call(handler)` on every enabled component of `target` implementing H; true when one did.
    template <typename H, typename F>
    static bool Execute(GameObject* target, F&& call) {
        if (!target || !target->activeInHierarchy()) return false;
        bool handled = false;
        // Handlers may add components while they run: walk by index.
        for (size_t i = 0; i < target->components().size(); ++i) {
            Component* c = target->components()[i].get();
            if (!c->isActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<H*>(c)) {
                call(*h);
                handled = true;
                if (!target->activeInHierarchy()) break;
            }
        }
        return handled;
    }
    template <typename H>
    static bool CanHandle(GameObject* target) {
        if (!target || !target->activeInHierarchy()) return false;
        for (const auto& c : target->components())
            if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
        return false;
    }
    // The first object from `start` up to the root that can handle H.
    template <typename H>
    static GameObject* GetEventHandler(GameObject* start) {
        for (GameObject* o = start; o; o = o->transform().parent() ? o->transform().parent()->gameObject() : nullptr)
            if (CanHandle<H>(o)) return o;
        return nullptr;
    }
    // Executes on the first handler from `start` upwards; returns the object that handled it.
    template <typename H, typename F>
    static GameObject* ExecuteHierarchy(GameObject* start, F&& call) {
        GameObject* target = GetEventHandler<H>(start);
        if (target) Execute<H>(target, call);
        return target;
    }
};

} // namespace Engine::UI
