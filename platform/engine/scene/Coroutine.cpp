/*
 * Each co_await stores its wait in the routine's promise and suspends; Step later checks that wait
 * against the current pass and the frame's times, and resumes the coroutine once it is over.
 * CoroutineHost drives this twice a frame, from Update and from LateUpdate. While a routine runs
 * it is held outside the host's list, so its code may start or stop routines, itself included.
 */
#include "platform/engine/scene/Coroutine.h"

#include <algorithm>
#include <exception>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/scene/GameObject.h"

namespace Engine {

void Routine::promise_type::unhandled_exception() {
    // Rethrown only to learn its type and message. Once this returns, the coroutine goes to its
    // final suspend, so done() holds and the host drops the routine like a finished one.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::ErrorF("Routine stopped by an exception: {}", e.what());
    } catch (...) {
        Log::Error("Routine stopped by an unknown exception");
    }
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = WaitKind::Seconds;
    remaining = w.seconds;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = WaitKind::SecondsRealtime;
    remaining = w.seconds;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForEndOfFrame) {
    wait = WaitKind::EndOfFrame;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForNextFrame) {
    wait = WaitKind::NextFrame;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(Routine&& inner) {
    wait = WaitKind::Child;
    child = std::make_unique<Routine>(std::move(inner));
    // Runs the inner routine to its first wait within the outer one's co_await. If it ends there,
    // the outer routine still suspends and goes on at its next Step.
    child->Begin();
    return {};
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Routine::Begin() {
    if (handle_ && !handle_.done()) handle_.resume();
}

bool Routine::Step(bool endOfFrame, float deltaTime, float unscaledDeltaTime) {
    if (done()) return true;
    promise_type& p = handle_.promise();
    switch (p.wait) {
    case WaitKind::EndOfFrame:
        if (!endOfFrame) return false;
        break;
    case WaitKind::NextFrame:
        if (endOfFrame) return false;
        break;
    case WaitKind::Seconds:
    case WaitKind::SecondsRealtime:
        if (endOfFrame) return false;
        // A wait of 0.05 s with frames of 0.02 s leaves 0.03, 0.01, then about -0.01, so it ends
        // on the third step; the overshoot is not carried into the next wait.
        p.remaining -= p.wait == WaitKind::Seconds ? deltaTime : unscaledDeltaTime;
        if (p.remaining > 0.0) return false;
        break;
    case WaitKind::Child:
        if (p.child && !p.child->Step(endOfFrame, deltaTime, unscaledDeltaTime)) return false;
        p.child.reset();
        break;
    }
    // Must come before the resume: the routine's next co_await writes its own wait here, which a
    // later reset would overwrite.
    p.wait = WaitKind::NextFrame;
    handle_.resume();
    return handle_.done();
}

CoroutineHost& CoroutineHost::Of(GameObject& object) {
    if (auto* host = object.GetComponent<CoroutineHost>()) return *host;
    return *object.AddComponent<CoroutineHost>();
}

uint64_t CoroutineHost::StartCoroutine(Routine routine) {
    if (!isActiveAndEnabled()) {
        Log::Warning("Coroutine couldn't be started because the game object is inactive");
        return 0;
    }
    routine.Begin();
    if (routine.done()) return 0;
    uint64_t id = nextId_++;
    routines_.push_back({id, std::move(routine), Time::frameCount()});
    return id;
}

void CoroutineHost::StopCoroutine(uint64_t id) {
    std::erase_if(routines_, [id](const Entry& e) { return e.id == id; });
}

void CoroutineHost::StopAllCoroutines() { routines_.clear(); }

void CoroutineHost::Update() { Advance(false); }
void CoroutineHost::LateUpdate() { Advance(true); }

void CoroutineHost::Advance(bool endOfFrame) {
    // A routine may start or stop others while it runs: step by id over a snapshot.
    std::vector<uint64_t> ids;
    ids.reserve(routines_.size());
    int64_t frame = Time::frameCount();
    // Only the Update pass skips a routine started this frame; its WaitForEndOfFrame can still end
    // in the late pass of the same frame.
    for (const Entry& e : routines_)
        if (endOfFrame || e.startedFrame != frame) ids.push_back(e.id);
    for (uint64_t id : ids) {
        auto it = std::find_if(routines_.begin(), routines_.end(), [id](const Entry& e) { return e.id == id; });
        if (it == routines_.end()) continue;
        // Moved out, as erasing the entry would otherwise destroy the coroutine while it runs. The
        // emptied entry keeps the id: if it is gone afterwards, the routine was stopped, and this
        // local destroys it.
        Routine routine = std::move(it->routine);
        bool finished = routine.Step(endOfFrame, Time::deltaTime(), Time::unscaledDeltaTime());
        it = std::find_if(routines_.begin(), routines_.end(), [id](const Entry& e) { return e.id == id; });
        if (it == routines_.end()) continue; // stopped while it ran
        if (finished)
            routines_.erase(it);
        else
            it->routine = std::move(routine);
        if (!isActiveAndEnabled()) return;
    }
}

} // namespace Engine
