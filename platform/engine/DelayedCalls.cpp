/*
 * Keeps pending calls in one list that Tick counts down, runs and then compacts. An empty action
 * marks a finished or cancelled entry.
 */
#include "platform/engine/DelayedCalls.h"

#include <algorithm>

namespace Engine {

namespace {
uint64_t g_nextId = 1;
}

std::vector<DelayedCalls::Call>& DelayedCalls::calls() {
    static std::vector<Call> list;
    return list;
}

uint64_t DelayedCalls::Invoke(float seconds, std::function<void()> action, bool realTime) {
    uint64_t id = g_nextId++;
    calls().push_back({id, seconds, realTime, std::move(action)});
    return id;
}

void DelayedCalls::Cancel(uint64_t id) {
    // Only the action is cleared, so indices stay valid when an action cancels another call during
    // Tick, which later erases the entry.
    for (auto& c : calls())
        if (c.id == id) c.action = nullptr;
}

size_t DelayedCalls::pendingCount() {
    return static_cast<size_t>(std::count_if(calls().begin(), calls().end(), [](auto& c) { return c.action != nullptr; }));
}

void DelayedCalls::Tick(float deltaTime, float unscaledDeltaTime) {
    auto& list = calls();
    // Calls added while running wait for the next frame.
    size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Call& c = list[i];
        if (!c.action) continue;
        c.remaining -= c.realTime ? unscaledDeltaTime : deltaTime;
        if (c.remaining > 1e-9) continue;
        // The action is moved out first because it may call Invoke, which can reallocate the list
        // and leave c dangling.
        auto action = std::move(c.action);
        // A moved-from std::function is not guaranteed to be empty, and the erase below relies on
        // that.
        list[i].action = nullptr;
        action();
    }
    std::erase_if(list, [](const Call& c) { return !c.action; });
}

void DelayedCalls::Reset() { calls().clear(); }

} // namespace Engine
