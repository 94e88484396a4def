/*
 * Keeps the book of pins behind native array views: Pin hands out a number, and disposing the
 * handle, directly or through a job, takes it back. Only numbers are recorded, so the array's
 * owner still has to keep the memory in place.
 */
#include "app/collections/ViewAsNativeArrayExtensions.h"

#include <mutex>
#include <unordered_set>

#include "platform/engine/Log.h"

namespace Kestrune {

namespace {

// Pins may be released on a job's thread.
struct Pins {
    std::mutex lock;
    std::unordered_set<uint64_t> live;
    uint64_t last = 0;
};

Pins& AllPins() {
    static Pins pins;
    return pins;
}

} // namespace

void NativeArrayViewHandleDispose::Dispose() const { ViewAsNativeArrayExtensions::Unpin(m_GCHandle); }

void NativeArrayViewHandle::Dispose() const { NativeArrayViewHandleDispose{m_GCHandle}.Dispose(); }

Engine::JobHandle NativeArrayViewHandle::Dispose(Engine::JobHandle dependsOn) const {
    // The job carries its own copy of the number, so the view handle need not outlive this call.
    return Engine::JobHandle::Schedule(NativeArrayViewHandleDisposeJob{{m_GCHandle}}, dependsOn);
}

int ViewAsNativeArrayExtensions::PinnedCount() {
    Pins& pins = AllPins();
    std::lock_guard guard(pins.lock);
    return static_cast<int>(pins.live.size());
}

uint64_t ViewAsNativeArrayExtensions::Pin() {
    Pins& pins = AllPins();
    std::lock_guard guard(pins.lock);
    // Numbers start at 1 and are not reused, so a default handle of 0 or a second release is not
    // found in the set and is logged.
    pins.live.insert(++pins.last);
    return pins.last;
}

void ViewAsNativeArrayExtensions::Unpin(uint64_t handle) {
    Pins& pins = AllPins();
    std::lock_guard guard(pins.lock);
    if (pins.live.erase(handle) == 0)
        Engine::Log::ErrorF("native array view handle {} released twice or never pinned", handle);
}

} // namespace Kestrune
