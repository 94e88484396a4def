/*
 * Wraps one state machine whose states are the game's procedures, created through the FSM
 * component and held here as a plain pointer. That pointer doubles as the initialized flag.
 */
#include "platform/framework/procedure/ProcedureComponent.h"

#include "platform/framework/core/GameFrameworkException.h"
#include "platform/framework/fsm/FsmComponent.h"

namespace Framework {

void ProcedureComponent::Initialize(std::vector<std::unique_ptr<ProcedureBase>> procedures) {
    if (fsm_) throw GameFrameworkException("Procedures are already initialized.");
    std::vector<std::unique_ptr<FsmState<ProcedureComponent>>> states;
    states.reserve(procedures.size());
    // Moved one by one, since a vector of derived pointers does not convert to a vector of base
    // pointers.
    for (auto& procedure : procedures) states.push_back(std::move(procedure));
    fsm_ = fsmComponent_.CreateFsm<ProcedureComponent>({}, *this, std::move(states));
}

ProcedureOwner& ProcedureComponent::Machine() const {
    if (!fsm_) throw GameFrameworkException("You must initialize procedure first.");
    return *fsm_;
}

ProcedureBase* ProcedureComponent::CurrentProcedure() const {
    // The downcast holds because Initialize accepts nothing but ProcedureBase states.
    return fsm_ ? static_cast<ProcedureBase*>(fsm_->CurrentState()) : nullptr;
}

float ProcedureComponent::CurrentProcedureTime() const { return fsm_ ? fsm_->CurrentStateTime() : 0.0f; }

void ProcedureComponent::Shutdown() {
    if (!fsm_) return;
    ProcedureOwner* fsm = fsm_;
    // Cleared before the destruction, so procedures leaving now already see no machine here.
    fsm_ = nullptr;
    fsmComponent_.DestroyFsm(fsm);
}

} // namespace Framework
