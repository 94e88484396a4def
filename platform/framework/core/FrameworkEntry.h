#pragma once

#include <memory>
#include <vector>

#include "platform/framework/core/FrameworkModule.h"

namespace Framework {

// Owns the framework modules and updates them once per frame by descending priority.
class FrameworkEntry {
public:
    // Adds a module (kept in priority order, equal priorities in order of addition) and returns it.
    template <typename T>
    static T* Add(std::unique_ptr<T> module) {
        T* raw = module.get();
        Insert(std::move(module));
        return raw;
    }
    template <typename T>
    static T* Get() {
        for (const auto& m : modules())
            if (auto* t = dynamic_cast<T*>(m.get())) return t;
        return nullptr;
    }
    static void Update(float elapseSeconds, float realElapseSeconds);
    // Shuts every module down in reverse order and removes them.
    static void Shutdown();

private:
    static void Insert(std::unique_ptr<FrameworkModule> module);
    static std::vector<std::unique_ptr<FrameworkModule>>& modules();
};

} // namespace Framework
