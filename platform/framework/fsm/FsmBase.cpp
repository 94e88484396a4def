/*
 * Guards a state machine's named data: each accessor throws on an empty name before it reaches the
 * variable store.
 */
#include "platform/framework/fsm/FsmBase.h"

#include "platform/framework/core/GameFrameworkException.h"

namespace Framework {

void FsmBase::CheckName(std::string_view name) {
    if (name.empty()) throw GameFrameworkException("Data name is invalid.");
}

bool FsmBase::HasData(std::string_view name) const {
    CheckName(name);
    return data_.Has(name);
}

Variable* FsmBase::GetData(std::string_view name) const {
    CheckName(name);
    return data_.Get(name);
}

void FsmBase::SetData(std::string_view name, Variable* data) {
    CheckName(name);
    // Thrown before the store changes, so a refused null leaves any variable already held under
    // that name in place.
    if (!data) throw GameFrameworkException("Data is invalid.");
    data_.Set(name, data);
}

bool FsmBase::RemoveData(std::string_view name) {
    CheckName(name);
    return data_.Remove(name);
}

} // namespace Framework
