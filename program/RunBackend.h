#pragma once

#include <csignal>
#include <memory>

#include "platform/engine/runtime/Backend.h"
#include "platform/engine/runtime/Runtime.h"
#include "program/CommandLine.h"

namespace Program {

// A window when one is asked for and a display exists, the null backend otherwise.
std::unique_ptr<Engine::Backend> OpenBackend(const Options& options);

// The frame step and frame limit of the options on this backend: headless runs step 1/60 s for 600 frames by
// default, a window measures real time until it is closed.
Engine::RuntimeOptions RunOptionsFor(const Options& options, const Engine::Backend& backend);

// SIGINT and SIGTERM end the frame loop after the current frame.
void InstallStopSignals();
bool StopRequested();

} // namespace Program
