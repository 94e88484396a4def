#pragma once

#include <cstdint>
#include <ranges>
#include <type_traits>

#include "platform/engine/jobs/JobHandle.h"
#include "platform/engine/jobs/NativeArray.h"

namespace Kestrune {

// Releases a pin from inside a job.
struct NativeArrayViewHandleDispose {
    uint64_t m_GCHandle = 0;
    void Dispose() const;
};

// A job that releases a pin once the jobs it depends on have completed.
struct NativeArrayViewHandleDisposeJob {
    NativeArrayViewHandleDispose Data;
    void Execute() { Data.Dispose(); }
};

// The pin that keeps an array viewed as a native array. Dispose it exactly once.
struct NativeArrayViewHandle {
    uint64_t m_GCHandle = 0;

    // Releases the pin at once.
    void Dispose() const;
    // Releases the pin after `dependsOn` has completed; returns the handle of the releasing job.
    Engine::JobHandle Dispose(Engine::JobHandle dependsOn) const;
};

class ViewAsNativeArrayExtensions {
public:
    // Pins `array` and sets `nativeArray` to a view of its elements (same length, no copy, no allocator).
    // The array must stay in place (not be resized or freed) until the pin is released.
    template <std::ranges::contiguous_range R>
    static NativeArrayViewHandle ViewAsNativeArray(R& array,
                                                   Engine::NativeArray<std::ranges::range_value_t<R>>& nativeArray) {
        nativeArray = {std::ranges::data(array), static_cast<int>(std::ranges::size(array))};
        return {Pin()};
    }

    // Pins not yet released (tests and leak checks).
    static int PinnedCount();

private:
    friend struct NativeArrayViewHandleDispose;
    static uint64_t Pin();
    static void Unpin(uint64_t handle);
};

} // namespace Kestrune
