/*
 * Keeps the modules in one list sorted by priority, which Update walks forwards and Shutdown
 * backwards. Changes to the list raise the generation number, which makes Get drop its cached
 * pointer and search again.
 */
#include "platform/framework/core/FrameworkEntry.h"

#include <algorithm>

namespace Framework {

std::vector<std::unique_ptr<FrameworkModule>>& FrameworkEntry::modules() {
    static std::vector<std::unique_ptr<FrameworkModule>> list;
    return list;
}

uint64_t& FrameworkEntry::generation() {
    // Starts above the 0 that Get begins with, so its first call searches.
    static uint64_t value = 1;
    return value;
}

void FrameworkEntry::Insert(std::unique_ptr<FrameworkModule> module) {
    ++generation();
    auto& list = modules();
    int priority = module->Priority();
    auto at = std::find_if(list.begin(), list.end(), [&](const auto& m) { return m->Priority() < priority; });
    list.insert(at, std::move(module));
}

void FrameworkEntry::Update(float elapseSeconds, float realElapseSeconds) {
    auto& list = modules();
    for (size_t i = 0; i < list.size(); ++i) list[i]->Update(elapseSeconds, realElapseSeconds);
}

void FrameworkEntry::Shutdown() {
    auto& list = modules();
    for (auto it = list.rbegin(); it != list.rend(); ++it) (*it)->Shutdown();
    list.clear();
    ++generation();
}

} // namespace Framework
