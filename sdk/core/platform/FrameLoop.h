#pragma once

#include <cstdint>
#include <functional>

#include "sdk/core/util/ReentrantList.h"

namespace Plovy::Platform {

// The host's frame loop as the SDK sees it: real time, the unscaled frame time and per-frame callbacks on
// the main thread.
class FrameLoop {
public:
    using Callback = std::function<void()>;
    using CallbackId = uint64_t;

    virtual ~FrameLoop() = default;
    // Seconds of real time since start-up: not scaled, not paused.
    virtual double RealtimeSinceStartup() const = 0;
    // Real seconds since the previous frame, unaffected by any time scale.
    virtual float UnscaledDeltaTime() const = 0;
    virtual CallbackId AddFrameCallback(Callback callback) = 0;
    virtual void RemoveFrameCallback(CallbackId id) = 0;
};

// Standalone loop driven by its owner: each RunFrame advances the time and runs the callbacks in the order
// they were added.
class ManualFrameLoop final : public FrameLoop {
public:
    double RealtimeSinceStartup() const override { return realtime_; }
    float UnscaledDeltaTime() const override { return delta_; }
    CallbackId AddFrameCallback(Callback callback) override;
    void RemoveFrameCallback(CallbackId id) override;

    void RunFrame(double deltaSeconds);
    // Moves real time without running a frame.
    void AdvanceTime(double seconds) { realtime_ += seconds; }

private:
    ReentrantList<Callback> callbacks_;
    double realtime_ = 0.0;
    float delta_ = 0.0f;
};

} // namespace Plovy::Platform
