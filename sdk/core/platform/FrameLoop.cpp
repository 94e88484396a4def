#include "sdk/core/platform/FrameLoop.h"

namespace Plovy::Platform {

FrameLoop::CallbackId ManualFrameLoop::AddFrameCallback(Callback callback) {
    return callbacks_.Add(std::move(callback));
}

void ManualFrameLoop::RemoveFrameCallback(CallbackId id) {
    callbacks_.Remove(id);
}

void ManualFrameLoop::RunFrame(double deltaSeconds) {
    realtime_ += deltaSeconds;
    delta_ = static_cast<float>(deltaSeconds);
    callbacks_.ForEach([](Callback& callback, CallbackId) {
        if (callback) callback();
    });
}

} // namespace Plovy::Platform
