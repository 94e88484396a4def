#pragma once

#include <initializer_list>
#include <span>
#include <typeindex>

#include "battle/entities/states/HeldStateList.h"
#include "battle/entities/states/State.h"
#include "battle/entities/states/StateKey.h"

namespace Kestrune {

// The holder of an entity's timed states: one per concrete type, in the order added, with the union of their
// bits. Held states are walked from the last added to the first. Main thread only.
class EntityStates : public IStateOwner {
public:
    ~EntityStates() override;

    State* CreateState(const StateKey& key, bool addToSelf);
    void AddState(State* state);
    bool CanEnterState(const StateKey& key);
    bool CanEnterState(const State* state);
    void ExitConflictStates(const StateKey& key, bool canExitSame);
    void ExitConflictStates(const State* state, bool canExitSame);
    State* GetState(const StateKey& key, bool addIfNone);
    // Null when refused; a forced entry exits the conflicting states first.
    State* EnterState(const StateKey& key, bool startNow, bool forceEnter);
    // Enters a prepared state object.
    void EnterState(State* state, bool exitConflictStates, bool canExitSame) override;
    void ExitState(State* state) override;
    void ExitState(const StateKey& key);
    void ExitOtherStates(const StateKey& key) { ExitOtherStates(key.type); }
    void ExitOtherStates(const State* state);
    void ExitAllStates();
    bool HasState(const State* state) const;
    bool HasState(StateType stateType) const;
    bool HasAnyState(std::initializer_list<StateType> types) const;
    bool HasAllState(std::initializer_list<StateType> types) const;

    template <typename T>
    T* CreateState(bool addToSelf) { return static_cast<T*>(CreateState(StateKey::Of<T>(), addToSelf)); }
    template <typename T>
    bool CanEnterState() { return CanEnterState(StateKey::Of<T>()); }
    template <typename T>
    T* GetState(bool addIfNone) { return static_cast<T*>(GetState(StateKey::Of<T>(), addIfNone)); }
    template <typename T>
    T* EnterState(bool startNow, bool forceEnter) {
        return static_cast<T*>(EnterState(StateKey::Of<T>(), startNow, forceEnter));
    }
    template <typename T>
    bool EnterState(T*& state, bool startNow, bool forceEnter) {
        state = EnterState<T>(startNow, forceEnter);
        return state != nullptr;
    }
    template <typename T>
    void ExitState() { ExitState(StateKey::Of<T>()); }
    // The held state of type T when entering T again would replace it and succeed: it is the last held, playing
    // and ready, may be entered again, and every other held state lets it join. Null otherwise.
    template <typename T>
    T* ReenterableState() const {
        if (stateList.empty() || stateList.back()->Type() != typeid(T)) return nullptr;
        // The last held state is a T itself: its own hooks answer without the virtual table.
        T* last = static_cast<T*>(stateList.back());
        if (!last->T::CanEnterSame() || !last->IsPlaying() || !last->T::IsReady() || last->GetOwner() != this)
            return nullptr;
        return OthersLetJoin(T::kStateType) ? last : nullptr;
    }
    template <typename T>
    void ExitOtherStates() { ExitOtherStates(StateKey::Of<T>()); }

    // Updates every held state, from the last added to the first.
    void UpdateHeldStates(float elapse, float realElapse) {
        const size_t count = stateList.size();
        if (count == 0) return;
        if (count > 1) {
            UpdateSeveralHeldStates(elapse, realElapse);
            return;
        }
        // Nothing has run before the one state: it is still held.
        State* state = stateList.front();
        if (state->GetOwner() == this) state->Update(elapse, realElapse);
    }
    int StateBits() const { return m_stateTypes; }
    std::span<State* const> HeldStates() const { return {stateList.begin(), stateList.size()}; }

    void OnHeldStateReadsChanged() override { OnHeldStatesChanged(); }

protected:
    // After a state was added to or taken out of the held list, or entered, or when one only runs its timer from
    // then on or no longer does.
    virtual void OnHeldStatesChanged() {}

private:
    void UpdateSeveralHeldStates(float elapse, float realElapse);
    // Whether every held state but the last lets a state of the bit join it.
    bool OthersLetJoin(StateType bit) const;
    bool CanEnter(std::type_index type, StateType bit);
    void ExitConflicts(std::type_index type, StateType bit, bool canExitSame);
    void ExitOtherStates(std::type_index type);
    State* Held(std::type_index type) const;
    // Takes a held state out of the containers, runs its exit step and returns it to the pool.
    void Remove(State* state);

    // Read by every update: kept together at the front. An entity holds a handful of states at most, so the
    // list itself answers the lookups by type.
    int m_stateTypes = 0;
    HeldStateList stateList;
};

} // namespace Kestrune
