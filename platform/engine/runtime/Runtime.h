#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/runtime/Backend.h"

namespace Engine {

struct RuntimeOptions {
    float fixedStep = 0.0f; // seconds per frame; 0 measures real time (window play)
    int64_t maxFrames = 0;  // 0 runs until the backend or the game quits
};

// The frame loop: input, time, the physics steps due (FixedUpdate, then the step with its contact reports),
// loads and delayed calls, frame hooks (the framework), Update, animators, LateUpdate, deferred destruction,
// completion of the frame's jobs, the render frame, presentation.
class Runtime {
public:
    using FrameHook = std::function<void(float deltaTime, float unscaledDeltaTime)>;

    Runtime(Backend& backend, RuntimeOptions options);

    void AddFrameHook(FrameHook hook) { hooks_.push_back(std::move(hook)); }
    // Runs one frame; false when the run should end.
    bool Step();
    void Run();
    // Asks the loop to end after the current frame.
    void Quit() { quitRequested_ = true; }
    int64_t framesRun() const { return framesRun_; }
    double simulatedSeconds() const { return simulatedSeconds_; }
    Backend& backend() { return backend_; }

private:
    void RunFixedSteps();

    Backend& backend_;
    RuntimeOptions options_;
    std::vector<FrameHook> hooks_;
    std::shared_ptr<class ManualClock> manualClock_;
    double lastRealSeconds_ = 0.0;
    int64_t framesRun_ = 0;
    double simulatedSeconds_ = 0.0;
    bool quitRequested_ = false;
};

} // namespace Engine
