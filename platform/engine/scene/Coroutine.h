#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/scene/Component.h"

namespace Engine {

// What a routine waits for: co_await one of these inside a Routine.
struct WaitForSeconds {
    float seconds = 0.0f;
};
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
};
struct WaitForEndOfFrame {};
struct WaitForNextFrame {};

// A routine that resumes over frames (C++20 coroutine), run by a CoroutineHost.
// `co_await WaitForSeconds{1.5f}`, `co_await WaitForEndOfFrame{}`, `co_await WaitForNextFrame{}`, or
// `co_await std::move(otherRoutine)` to run another routine to its end first.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { NextFrame, Seconds, SecondsRealtime, EndOfFrame, Child };
    struct promise_type {
        WaitKind wait = WaitKind::NextFrame;
        double remaining = 0.0;
        std::unique_ptr<Routine> child;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(WaitForEndOfFrame);
        std::suspend_always await_transform(WaitForNextFrame);
        std::suspend_always await_transform(Routine&& inner);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool done() const { return !handle_ || handle_.done(); }

    // Host side. `endOfFrame` is true in the late pass. Returns true once the routine has finished.
    bool Step(bool endOfFrame, float deltaTime, float unscaledDeltaTime);
    // Runs the routine up to its first wait.
    void Begin();

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Runs the routines of one game object. Routines stop when the object is deactivated or destroyed.
class CoroutineHost final : public Component {
public:
    // The host of `object`, added on first use.
    static CoroutineHost& Of(GameObject& object);

    // Runs the routine at once up to its first wait; returns an id for Stop (0 when it finished at once).
    uint64_t StartCoroutine(Routine routine);
    void StopCoroutine(uint64_t id);
    void StopAllCoroutines();
    size_t runningCount() const { return routines_.size(); }

protected:
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override { StopAllCoroutines(); }

private:
    void Advance(bool endOfFrame);

    struct Entry {
        uint64_t id;
        Routine routine;
        int64_t startedFrame; // a routine started during a frame resumes from the next one
    };
    std::vector<Entry> routines_;
    uint64_t nextId_ = 1;
};

} // namespace Engine
