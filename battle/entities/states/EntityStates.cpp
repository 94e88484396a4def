/*
 * Holds an entity's states and decides which may enter, which must leave and when. An entry by key
 * clears or checks conflicts, finds or creates the state, then passes to the object overload,
 * which makes it the last state and starts it. Exits of held states meet in Remove, which unlists
 * a state before running its exit step and pooling it. Exit steps may change the list again, so
 * the walks here recheck it as they go.
 */
#include "battle/entities/states/EntityStates.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Log.h"

namespace Kestrune {

namespace {

constexpr const char* kNoType = "输入状态类型不能为空 ！";
constexpr const char* kNoState = "输入状态不能为空 ！";

int Bit(const State* state) { return static_cast<int>(state->stateType()); }

} // namespace

EntityStates::~EntityStates() {
    // The owner is going away: the states go back to the pool without their exit steps.
    const std::vector<State*> held(stateList.begin(), stateList.end());
    stateList.clear();
    for (State* state : held) Framework::ReferencePool::Release(state);
}

// Compares the concrete type, so a state class derived from another does not count as its base.
State* EntityStates::Held(std::type_index type) const {
    for (State* state : stateList)
        if (state->Type() == type) return state;
    return nullptr;
}

State* EntityStates::CreateState(const StateKey& key, bool addToSelf) {
    if (!key) {
        Engine::Log::Error(kNoType);
        return nullptr;
    }
    State* state = key.create();
    if (addToSelf) AddState(state);
    return state;
}

void EntityStates::AddState(State* state) {
    if (!state) return;
    if (state->HasOwner() && state->GetOwner() != this)
        Engine::Log::ErrorF("该状态已经被其他实体拥有 : FormEntity = {0}, ToEntity = {1}, StateType = {2}",
                            static_cast<const void*>(state->GetOwner()), static_cast<const void*>(this),
                            state->Type().name());
    // An object already held is left as it is, which lets EnterState call this whether or not the
    // state was added before.
    if (Held(state->Type())) return;
    state->SetOwner(this);
    m_stateTypes |= Bit(state);
    stateList.push_back(state);
    OnHeldStatesChanged();
}

bool EntityStates::CanEnterState(const StateKey& key) {
    if (!key) {
        Engine::Log::Error(kNoType);
        return false;
    }
    return CanEnter(key.type, key.bit);
}

bool EntityStates::CanEnterState(const State* state) {
    if (!state) {
        Engine::Log::Error(kNoState);
        return false;
    }
    return CanEnter(state->Type(), state->stateType());
}

// More than a question: a held state of the same type that may be entered again is exited on the
// way, making room for a fresh one.
bool EntityStates::CanEnter(std::type_index type, StateType bit) {
    for (int i = static_cast<int>(stateList.size()) - 1; i >= 0; --i) {
        // An exit step may remove further states. With four held, if exiting index 3 takes two
        // others along, one is left: 2 and 1 are skipped and 0 is still visited.
        if (i >= static_cast<int>(stateList.size())) continue;
        State* held = stateList[static_cast<size_t>(i)];
        if (held->Type() == type) {
            if (!held->CanEnterSame()) return false;
            ExitState(held);
        } else if (!held->CanCombineState(bit)) {
            return false;
        }
    }
    return true;
}

void EntityStates::ExitConflictStates(const StateKey& key, bool canExitSame) {
    if (!key) {
        Engine::Log::Error(kNoType);
        return;
    }
    ExitConflicts(key.type, key.bit, canExitSame);
}

void EntityStates::ExitConflictStates(const State* state, bool canExitSame) {
    if (!state) {
        Engine::Log::Error(kNoState);
        return;
    }
    ExitConflicts(state->Type(), state->stateType(), canExitSame);
}

void EntityStates::ExitConflicts(std::type_index type, StateType bit, bool canExitSame) {
    for (int i = static_cast<int>(stateList.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(stateList.size())) continue;
        State* held = stateList[static_cast<size_t>(i)];
        // A state of the same type leaves when the caller allows it and the state accepts
        // re-entry; any other type leaves when it cannot combine with the newcomer.
        const bool conflict = held->Type() == type ? canExitSame && held->CanEnterSame() : !held->CanCombineState(bit);
        if (conflict) ExitState(held);
    }
}

bool EntityStates::OthersLetJoin(StateType bit) const {
    // Written as i + 1 < size because size() - 1 would wrap to a huge number on an empty list.
    for (size_t i = 0; i + 1 < stateList.size(); ++i)
        if (!stateList[i]->CanCombineState(bit)) return false;
    return true;
}

State* EntityStates::GetState(const StateKey& key, bool addIfNone) {
    if (State* held = Held(key.type)) return held;
    // A state added here is held and its bit counts at once, but its updates do nothing until it
    // is entered.
    return addIfNone ? CreateState(key, true) : nullptr;
}

State* EntityStates::EnterState(const StateKey& key, bool startNow, bool forceEnter) {
    if (!key) {
        Engine::Log::Error("输入状态类型为空 ！");
        return nullptr;
    }
    if (forceEnter) ExitConflicts(key.type, key.bit, true);
    else if (!CanEnter(key.type, key.bit)) return nullptr;
    // A forced entry can still find one held, when its type refuses CanEnterSame. It is then
    // reused, and if it is playing it gets OnEnterIsPlaying instead of a new start.
    State* state = Held(key.type);
    if (!state) state = CreateState(key, true);
    // canExitSame is false because the state is itself in the list by now and would otherwise be
    // exited. A state that needs Data is not ready here: ask with startNow false, fill it, then
    // call its Enter.
    if (startNow) EnterState(state, !forceEnter, false);
    return state;
}

void EntityStates::EnterState(State* state, bool exitConflictStates, bool canExitSame) {
    if (!state) return;
    // Tested before anything is exited, so a refused entry leaves the other states alone. A
    // TypedState gets its Owner from SetOwner, so it has to be added before it can pass.
    if (!state->IsReady()) {
        Engine::Log::ErrorF("状态机数据还未准备好：state = {0}", state->Type().name());
        return;
    }
    if (exitConflictStates) ExitConflictStates(state, canExitSame);
    // Must precede Entered: a timer that has already run out exits the state in there, and Remove
    // then clears this pointer. Set afterwards, it would point at a pooled state.
    SetLastState(state);
    AddState(state);
    state->Entered();
    OnHeldStatesChanged(); // the state's record is set by now
}

// The order matters. The state leaves the bits and the list first, so its exit step already sees
// it as not held, and it is released last because the steps before still use it.
void EntityStates::Remove(State* state) {
    m_stateTypes &= ~Bit(state);
    stateList.erase(state);
    OnHeldStatesChanged();
    if (LastState() == state) SetLastState(nullptr);
    // True sends Exit to the state's own OnExited; false would come back to ExitState.
    state->Exit(true);
    state->SetOwner(nullptr);
    Framework::ReferencePool::Release(state);
}

void EntityStates::ExitState(State* state) {
    if (!state) {
        Engine::Log::Error(kNoState);
        return;
    }
    if (State* held = Held(state->Type())) {
        Remove(held);
        return;
    }
    // An ownerless state goes back to the pool without an exit step; one that has an owner is left
    // alone.
    if (!state->HasOwner()) Framework::ReferencePool::Release(state);
}

void EntityStates::ExitState(const StateKey& key) {
    if (!key) {
        Engine::Log::Error(kNoType);
        return;
    }
    if (State* held = Held(key.type)) Remove(held);
}

void EntityStates::ExitOtherStates(const State* state) {
    if (!state) {
        Engine::Log::Error(kNoState);
        return;
    }
    ExitOtherStates(state->Type());
}

// If the type is not held, nothing is spared.
void EntityStates::ExitOtherStates(std::type_index type) {
    bool kept = false;
    for (int i = static_cast<int>(stateList.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(stateList.size())) continue;
        State* held = stateList[static_cast<size_t>(i)];
        if (!kept && held->Type() == type) {
            kept = true;
            continue;
        }
        Remove(held);
    }
}

// Runs until the list is empty, so states added by an exit step are exited as well; a step that
// added one each time would keep this from ending.
void EntityStates::ExitAllStates() {
    while (!stateList.empty()) Remove(stateList.back());
    SetLastState(nullptr);
}

bool EntityStates::HasState(const State* state) const {
    if (!state) {
        Engine::Log::Error(kNoState);
        return false;
    }
    // Compares bits, not objects: another object with the same bit also counts.
    return (m_stateTypes & Bit(state)) != 0;
}

bool EntityStates::HasState(StateType stateType) const {
    if (stateType == StateType::None) {
        Engine::Log::Error("输入状态为空 ！");
        return false;
    }
    return SharesBit(m_stateTypes, stateType);
}

bool EntityStates::HasAnyState(std::initializer_list<StateType> types) const {
    if (m_stateTypes == 0) return false;
    return std::any_of(types.begin(), types.end(), [&](StateType t) { return SharesBit(m_stateTypes, t); });
}

bool EntityStates::HasAllState(std::initializer_list<StateType> types) const {
    // An empty list answers false here, where std::all_of alone would say true.
    if (types.size() == 0 || m_stateTypes == 0) return false;
    return std::all_of(types.begin(), types.end(), [&](StateType t) { return SharesBit(m_stateTypes, t); });
}

void EntityStates::UpdateSeveralHeldStates(float elapse, float realElapse) {
    // The list as it stood: a state that an earlier update removed (and that the list no longer holds) is
    // skipped.
    constexpr size_t kInline = 8;
    const size_t count = stateList.size();
    State* inlineCopy[kInline];
    std::vector<State*> heapCopy;
    State** held = inlineCopy;
    // Up to eight states are copied on the stack; a ninth moves the copy to the heap. States added
    // during the walk wait for the next update.
    if (count > kInline) {
        heapCopy.assign(stateList.begin(), stateList.end());
        held = heapCopy.data();
    } else {
        for (size_t i = 0; i < count; ++i) inlineCopy[i] = stateList[i];
    }
    for (size_t i = count; i-- > 0;) {
        State* state = held[i];
        // Looks for the address before touching the object, which may already be back in the pool.
        const bool stillHeld = std::find(stateList.begin(), stateList.end(), state) != stateList.end();
        if (stillHeld && state->GetOwner() == this) state->Update(elapse, realElapse);
    }
}

} // namespace Kestrune
