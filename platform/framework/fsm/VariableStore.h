#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/framework/fsm/Variable.h"

namespace Framework {

// Named variables owned by a store. A variable comes from the reference pool (VariableOf::Create) and goes
// back to it when it is replaced, removed or the store is cleared.
class VariableStore {
public:
    VariableStore() = default;
    VariableStore(const VariableStore&) = delete;
    VariableStore& operator=(const VariableStore&) = delete;
    ~VariableStore() { Clear(); }

    bool Has(std::string_view name) const { return values_.find(name) != values_.end(); }
    // The variable of that name, or nullptr.
    Variable* Get(std::string_view name) const;
    // Stores `data` under `name`, releasing the variable it replaces.
    void Set(std::string_view name, Variable* data);
    bool Remove(std::string_view name);
    // Removes every variable whose name matches; returns how many went.
    size_t RemoveIf(const std::function<bool(std::string_view name)>& match);
    void Clear();
    size_t Count() const { return values_.size(); }

private:
    std::map<std::string, Variable*, std::less<>> values_;
};

} // namespace Framework
