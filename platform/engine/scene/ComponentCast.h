#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace Engine {

class Component;

// dynamic_cast<T*> of a component, remembered by the component's dynamic type: within a complete object of one
// type the T part sits at a fixed offset from the Component part, while the library's cast compares type names
// on each miss. Lookups of components by type run many times per frame.
template <typename T>
T* ComponentCast(Component* component) {
    struct Known {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
        bool isT = false;
    };
    thread_local Known known[64];
    const std::type_info* type = &typeid(*component);
    Known& k = known[(reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> 58];
    if (k.type != type) {
        T* t = dynamic_cast<T*>(component);
        k = {type, t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(component) : 0, t != nullptr};
        return t;
    }
    return k.isT ? reinterpret_cast<T*>(reinterpret_cast<char*>(component) + k.offset) : nullptr;
}

} // namespace Engine
