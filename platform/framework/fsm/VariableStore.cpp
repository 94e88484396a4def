/*
 * Keeps raw pointers to pooled variables in a map and hands each back to the reference pool when
 * it leaves. The map is always changed before the release, so the store never points at a variable
 * it has given back.
 */
#include "platform/framework/fsm/VariableStore.h"

namespace Framework {

Variable* VariableStore::Get(std::string_view name) const {
    auto it = values_.find(name);
    return it == values_.end() ? nullptr : it->second;
}

void VariableStore::Set(std::string_view name, Variable* data) {
    auto it = values_.find(name);
    if (it == values_.end()) {
        values_.emplace(std::string(name), data);
        return;
    }
    // Setting the pointer already held must change nothing: releasing it would leave the map
    // pointing at a returned variable.
    if (it->second == data) return;
    Variable* old = it->second;
    it->second = data;
    ReferencePool::Release(old);
}

bool VariableStore::Remove(std::string_view name) {
    auto it = values_.find(name);
    if (it == values_.end()) return false;
    Variable* old = it->second;
    values_.erase(it);
    ReferencePool::Release(old);
    return true;
}

size_t VariableStore::RemoveIf(const std::function<bool(std::string_view name)>& match) {
    size_t removed = 0;
    for (auto it = values_.begin(); it != values_.end();) {
        if (!match(it->first)) {
            ++it;
            continue;
        }
        Variable* old = it->second;
        // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
        it = values_.erase(it);
        ReferencePool::Release(old);
        ++removed;
    }
    return removed;
}

void VariableStore::Clear() {
    auto values = std::move(values_);
    values_.clear();
    for (auto& [name, variable] : values) ReferencePool::Release(variable);
}

} // namespace Framework
