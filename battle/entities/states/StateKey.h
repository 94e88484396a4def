#pragma once

#include <type_traits>
#include <typeindex>

#include "battle/entities/states/StateType.h"
#include "platform/framework/core/ReferencePool.h"

namespace Kestrune {

class State;

// A concrete state class as a value: its type, its bit (T::kStateType) and how to take one from the pool.
struct StateKey {
    std::type_index type = typeid(void);
    StateType bit = StateType::None;
    State* (*create)() = nullptr;

    template <typename T>
    static StateKey Of() {
        static_assert(std::is_base_of_v<State, T>);
        return {typeid(T), T::kStateType, []() -> State* { return Framework::ReferencePool::Acquire<T>(); }};
    }
    explicit operator bool() const { return create != nullptr; }
};

} // namespace Kestrune
