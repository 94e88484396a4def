#pragma once

#include <functional>
#include <memory>
#include <typeindex>

#include "data/save/SaveData.h"

namespace Kestrune {

// One save type: its class and how to make a new record of it.
struct SaveType {
    std::type_index type;
    std::function<std::unique_ptr<SaveData>()> create;

    template <typename T>
    static SaveType Of() {
        return {typeid(T), [] { return std::make_unique<T>(); }};
    }
};

} // namespace Kestrune
