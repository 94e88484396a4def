#pragma once

namespace Framework {

template <typename T>
class Fsm;

// A state of a state machine owned by a T. The machine calls the steps; a state changes to another by type.
template <typename T>
class FsmState {
public:
    virtual ~FsmState() = default;

protected:
    FsmState() = default;

    // Once, when the machine is created.
    virtual void OnInit(Fsm<T>& /*fsm*/) {}
    virtual void OnEnter(Fsm<T>& /*fsm*/) {}
    // Every frame while current: scaled game seconds and real seconds.
    virtual void OnUpdate(Fsm<T>& /*fsm*/, float /*elapseSeconds*/, float /*realElapseSeconds*/) {}
    virtual void OnLeave(Fsm<T>& /*fsm*/, bool /*isShutdown*/) {}
    // Once, when the machine is destroyed.
    virtual void OnDestroy(Fsm<T>& /*fsm*/) {}

    // Leaves this state and enters TState at once.
    template <typename TState>
    void ChangeState(Fsm<T>& fsm) {
        fsm.template ChangeState<TState>();
    }

private:
    friend class Fsm<T>;
};

} // namespace Framework
