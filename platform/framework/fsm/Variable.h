#pragma once

#include <utility>

#include "platform/framework/core/ReferencePool.h"

namespace Framework {

// A pooled value held by a data store (state machine data, data nodes).
class Variable : public IReference {};

// A variable of one value type. `Derived` names the concrete class so that Create acquires it from the pool:
// `class VarInt final : public VariableOf<VarInt, int> {};`
template <typename Derived, typename T>
class VariableOf : public Variable {
public:
    using ValueType = T;

    static Derived* Create(T value) {
        Derived* variable = ReferencePool::Acquire<Derived>();
        variable->value_ = std::move(value);
        return variable;
    }

    const T& Value() const { return value_; }
    void SetValue(T value) { value_ = std::move(value); }
    void Clear() override { value_ = T{}; }

private:
    T value_{};
};

} // namespace Framework
