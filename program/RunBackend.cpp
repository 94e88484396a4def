/*
 * Chooses between an SDL window and the null backend, derives the runtime's step and frame limits
 * from that choice, and turns stop signals into a flag. The frame loop is expected to poll
 * StopRequested between frames, as a signal does not interrupt a frame.
 */
#include "program/RunBackend.h"

#include <cstdlib>
#include <string>

#include "platform/backend/null/NullBackend.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlImageDecoder.h"
#include "platform/engine/Log.h"

namespace Program {

namespace {

constexpr int kScreenWidth = 540;
constexpr int kScreenHeight = 960;
constexpr int64_t kDefaultHeadlessFrames = 600;

// A signal handler may portably write only this kind of variable, so the handler sets the flag and
// leaves logging and cleanup to the normal code.
volatile std::sig_atomic_t g_stopRequested = 0;

void OnStopSignal(int) { g_stopRequested = 1; }

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x && *x) || (wayland && *wayland);
}

} // namespace

std::unique_ptr<Engine::Backend> OpenBackend(const Options& options) {
    // Decoding needs no window: headless runs read image pixels too.
    Backend::InstallSdlImageDecoder();
    std::unique_ptr<Engine::Backend> backend;
    if (!options.headless && HasDisplay()) {
        std::string error;
        backend = Backend::SdlBackend::Open(kScreenWidth, kScreenHeight, &error);
        if (!backend) Engine::Log::WarningF("No window ({}); running headless", error);
    }
    // Reached for a headless request, a missing display and a failed window alike, so the caller
    // gets a backend in each case.
    if (!backend) backend = std::make_unique<Backend::NullBackend>(kScreenWidth, kScreenHeight);
    return backend;
}

Engine::RuntimeOptions RunOptionsFor(const Options& options, const Engine::Backend& backend) {
    Engine::RuntimeOptions runtimeOptions;
    runtimeOptions.fixedStep = options.fixedStep > 0 ? options.fixedStep : (backend.headless() ? 1.0f / 60.0f : 0.0f);
    runtimeOptions.maxFrames = options.frames > 0 ? options.frames : (backend.headless() ? kDefaultHeadlessFrames : 0);
    return runtimeOptions;
}

void InstallStopSignals() {
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
}

bool StopRequested() { return g_stopRequested != 0; }

} // namespace Program
