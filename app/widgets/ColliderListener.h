#pragma once

#include <functional>
#include <vector>

#include "platform/engine/scene/Component.h"

namespace Engine {
class Collider;
struct Collision;
}

namespace Kestrune {

// A chain of handlers that starts with one that does nothing, so it is never empty. `=` replaces the chain,
// `+=` appends to it.
template <typename Arg>
class HandlerChain {
public:
    using Handler = std::function<void(Arg)>;
    HandlerChain() { Clear(); }
    HandlerChain& operator=(Handler h) {
        handlers_.assign(1, std::move(h));
        return *this;
    }
    HandlerChain& operator+=(Handler h) {
        handlers_.push_back(std::move(h));
        return *this;
    }
    void Clear() { handlers_.assign(1, [](Arg) {}); }
    void operator()(Arg arg) const {
        // A handler may replace the chain while it runs: call a copy.
        auto handlers = handlers_;
        for (const Handler& h : handlers)
            if (h) h(arg);
    }

private:
    std::vector<Handler> handlers_;
};

// Turns the physics contacts of its object into replaceable handlers, so that logic objects can react to the
// contacts of a scene object they do not own.
class ColliderListener : public Engine::Component {
public:
    // The collider governed; its object's own when the listener is created, unless already set.
    Engine::Collider* collider = nullptr;

    HandlerChain<Engine::Collider*> onTriggerEnter;
    HandlerChain<Engine::Collider*> onTriggerStay;
    HandlerChain<Engine::Collider*> onTriggerExit;
    HandlerChain<const Engine::Collision&> onCollisionEnter;
    HandlerChain<const Engine::Collision&> onCollisionStay;
    HandlerChain<const Engine::Collision&> onCollisionExit; // the physics step reports no collision exit yet

    // Enables or disables the governed collider; nothing without one or when it is already so.
    void SetAllCollider(bool enabled);
    // Puts the do-nothing handler back into all six slots.
    virtual void Clear();

    void OnTriggerEnter(Engine::Collider* other) override { onTriggerEnter(other); }
    void OnTriggerStay(Engine::Collider* other) override { onTriggerStay(other); }
    void OnTriggerExit(Engine::Collider* other) override { onTriggerExit(other); }
    void OnCollisionEnter(const Engine::Collision& c) override { onCollisionEnter(c); }
    void OnCollisionStay(const Engine::Collision& c) override { onCollisionStay(c); }

protected:
    void Awake() override;
};

} // namespace Kestrune
