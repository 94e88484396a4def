#pragma once

#include <typeindex>

#include "battle/entities/data/TimerData.h"
#include "battle/entities/states/StateType.h"
#include "platform/engine/CacheLine.h"
#include "platform/framework/core/ReferencePool.h"

namespace Kestrune {

class State;

// The side of an entity that holds timed states.
class IStateOwner {
public:
    virtual ~IStateOwner() = default;
    virtual void EnterState(State* state, bool exitConflictStates, bool canExitSame) = 0;
    virtual void ExitState(State* state) = 0;
    // The state entered last. A plain field, first after the vtable pointer: a state that enters again writes
    // it without a call, in the line of the held states that were just looked through.
    State* LastState() const { return lastState_; }
    void SetLastState(State* state) { lastState_ = state; }
    // A held state's update stopped or started reading more than its timer.
    virtual void OnHeldStateReadsChanged() {}

private:
    State* lastState_ = nullptr;
};

// A pooled timed state: entered, updated by its owner each frame, and left when its timer ends or the owner
// exits it. Which states may be held together is decided by the held states (CanEnterSame, CanCombineState).
class alignas(Engine::kCacheLine) State : public Framework::IReference {
    // First, in the padding of the pool's header: a state with its timer, owner and record is one cache line.
    bool m_IsPlaying = false;
    // Until the state is entered again, only its timer runs (see TimerOnlyFromNow).
    bool m_TimerOnly = false;

public:
    std::type_index Type() const { return typeid(*this); }
    virtual StateType stateType() const = 0;
    bool IsPlaying() const { return m_IsPlaying; }
    // Only the timer runs until the state is entered again.
    bool TimerOnly() const { return m_TimerOnly; }

    // Through the owner when there is one, else started directly.
    void Enter(bool exitConflictStates);
    void Entered();
    void Update(float elapse, float realElapse) {
        if (!m_IsPlaying) return;
        Timer.OnUpdate(elapse, realElapse);
        if (Timer.IsEnd()) {
            Exit(false);
            return;
        }
        if (!m_TimerOnly) OnUpdate();
    }
    // Not by the owner: the owner removes the state and calls back with `byOwner`.
    void Exit(bool byOwner);

    virtual bool CanEnterSame() const { return false; }
    virtual bool CanCombineState(StateType) const { return true; }
    virtual bool IsReady() const { return true; }
    virtual void SetOwner(IStateOwner* owner) { owner_ = owner; }
    IStateOwner* GetOwner() const { return owner_; }
    bool HasOwner() const { return owner_ != nullptr; }
    // The pooled record the state's update reads, if any.
    virtual const void* UpdateRecord() const { return nullptr; }
    void Clear() override;

    StateTime::TimerData Timer;

protected:
    // Enters again like a fresh state, for a held state that its owner would let replace itself
    // (EntityStates::ReenterableState) and that reset itself in place of its exit: it keeps its place among the
    // held states, which have nothing to exit for it, and becomes the owner's last entered state.
    void EnterAgain() {
        const bool wasTimerOnly = m_TimerOnly;
        // An entry whose timer has already run out exits at once, which clears the owner.
        IStateOwner* owner = owner_;
        m_TimerOnly = false;
        Timer.SetRunedTime(0.0f);
        owner->SetLastState(this);
        Start();
        if (wasTimerOnly) owner->OnHeldStateReadsChanged();
    }
    // For a state whose update has nothing left to do until it ends: its later frames only run the timer,
    // without reaching the state's record.
    void TimerOnlyFromNow() {
        m_TimerOnly = true;
        owner_->OnHeldStateReadsChanged();
    }
    virtual void OnEntered() {}
    virtual void OnEnterIsPlaying() {}
    virtual void OnUpdate() {}
    virtual void OnExited() { Clear(); }

private:
    // The entry of a state that is not playing.
    void Start() {
        m_IsPlaying = true;
        OnEntered();
        Timer.Start();
        if (Timer.IsEnd()) Exit(false);
    }

    IStateOwner* owner_ = nullptr;
};

// A state with an owner of type T; with D, also a pooled record that the caller fills before entering.
template <typename T, typename D = void>
class TypedState;

template <typename T>
class TypedState<T, void> : public State {
public:
    T* Owner = nullptr;

    void SetOwner(IStateOwner* owner) override {
        State::SetOwner(owner);
        Owner = dynamic_cast<T*>(owner);
    }
    bool IsReady() const override { return Owner != nullptr; }
    void Clear() override {
        Owner = nullptr;
        State::Clear();
    }

protected:
    void OnExited() override {
        Owner = nullptr;
        State::OnExited();
    }
};

template <typename T, typename D>
class TypedState : public TypedState<T, void> {
public:
    D* Data = nullptr;

    const void* UpdateRecord() const override { return Data; }
    bool IsReady() const override { return Data != nullptr && this->Owner != nullptr; }
    void Clear() override {
        if (Data) Framework::ReferencePool::Release(Data);
        Data = nullptr;
        TypedState<T, void>::Clear();
    }

protected:
    void OnExited() override {
        if (Data) Framework::ReferencePool::Release(Data);
        Data = nullptr;
        TypedState<T, void>::OnExited();
    }
};

} // namespace Kestrune
