#pragma once

#include <type_traits>
#include <typeindex>

#include "platform/engine/scene/GameObject.h"

namespace Framework {

class EntityLogic;

// The class of an entity's logic as a value: shows name it, and the entity manager adds it to an instance.
class EntityLogicType {
public:
    EntityLogicType() = default;

    template <typename T>
    static EntityLogicType Of() {
        static_assert(std::is_base_of_v<EntityLogic, T>, "an entity logic derives from EntityLogic");
        return EntityLogicType(typeid(T), &AddTo<T>);
    }

    explicit operator bool() const { return add_ != nullptr; }
    std::type_index type() const { return type_; }
    // Adds a new logic of this class to `object`.
    EntityLogic* AddTo(Engine::GameObject& object) const { return add_(object); }
    bool operator==(const EntityLogicType& other) const { return type_ == other.type_; }

private:
    using Adder = EntityLogic* (*)(Engine::GameObject&);
    EntityLogicType(std::type_index type, Adder add) : type_(type), add_(add) {}

    template <typename T>
    static EntityLogic* AddTo(Engine::GameObject& object) {
        return object.AddComponent<T>();
    }

    std::type_index type_ = typeid(void);
    Adder add_ = nullptr;
};

} // namespace Framework
