#pragma once

#include <cstdint>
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
    // The module of type T, or nullptr. The answer is kept until the module list changes.
    template <typename T>
    static T* Get() {
        static uint64_t seen = 0;
        static T* found = nullptr;
        if (seen != generation()) {
            found = nullptr;
            for (const auto& m : modules())
                if ((found = dynamic_cast<T*>(m.get()))) break;
            seen = generation();
        }
        return found;
    }
    static void Update(float elapseSeconds, float realElapseSeconds);
    // Shuts every module down in reverse order and removes them.
    static void Shutdown();

private:
    static void Insert(std::unique_ptr<FrameworkModule> module);
    static std::vector<std::unique_ptr<FrameworkModule>>& modules();
    // Changes whenever a module is added or the modules are shut down.
    static uint64_t& generation();
};

} // namespace Framework
