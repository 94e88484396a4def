#pragma once

#include <memory>
#include <typeindex>
#include <vector>

#include "platform/framework/core/GameFrameworkException.h"
#include "platform/framework/core/TypeName.h"
#include "platform/framework/fsm/FsmBase.h"
#include "platform/framework/fsm/FsmState.h"

namespace Framework {

// A state machine owned by a T: one instance of each state type, at most one current state.
// Changing state runs OnLeave of the old and OnEnter of the new state at once.
template <typename T>
class Fsm final : public FsmBase {
public:
    using State = FsmState<T>;

    // Refuses an empty list, a null state and two states of one type; runs OnInit of each state in order.
    Fsm(std::string name, T& owner, std::vector<std::unique_ptr<State>> states)
        : FsmBase(std::move(name), typeid(T)), owner_(owner) {
        if (states.empty()) throw GameFrameworkException("FSM states is invalid.");
        for (auto& state : states) {
            if (!state) throw GameFrameworkException("FSM states is invalid.");
            if (Find(typeid(*state)))
                throw GameFrameworkException("FSM '" + Name() + "' state '" + TypeName(typeid(*state)) +
                                             "' is already exist.");
            states_.push_back(std::move(state));
        }
        for (auto& state : states_) state->OnInit(*this);
    }

    T& Owner() const { return owner_; }
    bool IsRunning() const override { return current_ != nullptr; }
    State* CurrentState() const { return current_; }
    int StateCount() const { return static_cast<int>(states_.size()); }

    template <typename TState>
    bool HasState() const {
        return Find(typeid(TState)) != nullptr;
    }
    template <typename TState>
    TState* GetState() const {
        return static_cast<TState*>(Find(typeid(TState)));
    }
    // Enters the first state; refuses when already running or when there is no such state.
    template <typename TState>
    void Start() {
        Start(typeid(TState));
    }
    // Refuses when not running or when there is no such state.
    template <typename TState>
    void ChangeState() {
        ChangeState(typeid(TState));
    }

private:
    State* Find(std::type_index type) const {
        for (const auto& state : states_)
            if (std::type_index(typeid(*state)) == type) return state.get();
        return nullptr;
    }

    void Start(std::type_index type) {
        if (destroyed_) throw GameFrameworkException("FSM '" + Name() + "' is destroyed.");
        if (current_) throw GameFrameworkException("FSM is running, can not start again.");
        State* state = Find(type);
        if (!state)
            throw GameFrameworkException("FSM '" + Name() + "' can not start state '" + TypeName(type) +
                                         "' which is not exist.");
        currentStateTime_ = 0.0f;
        current_ = state;
        current_->OnEnter(*this);
    }

    void ChangeState(std::type_index type) {
        if (!current_) throw GameFrameworkException("Current state is invalid.");
        State* state = Find(type);
        if (!state)
            throw GameFrameworkException("FSM '" + Name() + "' can not change state to '" + TypeName(type) +
                                         "' which is not exist.");
        current_->OnLeave(*this, false);
        currentStateTime_ = 0.0f;
        current_ = state;
        current_->OnEnter(*this);
    }

    void Update(float elapseSeconds, float realElapseSeconds) override {
        if (!current_) return;
        currentStateTime_ += elapseSeconds;
        current_->OnUpdate(*this, elapseSeconds, realElapseSeconds);
    }

    void Shutdown() override {
        if (destroyed_) return;
        destroyed_ = true;
        if (current_) current_->OnLeave(*this, true);
        current_ = nullptr;
        currentStateTime_ = 0.0f;
        for (auto& state : states_) state->OnDestroy(*this);
        data_.Clear();
    }

    T& owner_;
    std::vector<std::unique_ptr<State>> states_;
    State* current_ = nullptr;
};

} // namespace Framework
