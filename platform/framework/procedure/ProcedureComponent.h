#pragma once

#include <memory>
#include <vector>

#include "platform/framework/core/FrameworkModule.h"
#include "platform/framework/procedure/ProcedureBase.h"

namespace Framework {

class FsmComponent;

// Runs the game's procedures on one state machine of the FSM component, which updates it.
class ProcedureComponent final : public FrameworkModule {
public:
    // Lowest of all, so that at shutdown the current procedure leaves while every other module still runs.
    static constexpr int kPriority = -10;
    int Priority() const override { return kPriority; }

    explicit ProcedureComponent(FsmComponent& fsmComponent) : fsmComponent_(fsmComponent) {}

    // Creates the procedure state machine with every procedure (OnInit of each). Refuses a second call.
    void Initialize(std::vector<std::unique_ptr<ProcedureBase>> procedures);
    // Enters the entrance procedure.
    template <typename T>
    void StartProcedure() {
        Machine().template Start<T>();
    }
    template <typename T>
    bool HasProcedure() const {
        return fsm_ && fsm_->HasState<T>();
    }
    template <typename T>
    T* GetProcedure() const {
        return fsm_ ? fsm_->GetState<T>() : nullptr;
    }
    // The current procedure, nullptr before the start.
    ProcedureBase* CurrentProcedure() const;
    // Game seconds spent in the current procedure.
    float CurrentProcedureTime() const;
    // The procedure state machine, nullptr before Initialize.
    ProcedureOwner* Fsm() const { return fsm_; }

    void Shutdown() override;

private:
    ProcedureOwner& Machine() const;

    FsmComponent& fsmComponent_;
    ProcedureOwner* fsm_ = nullptr;
};

} // namespace Framework
