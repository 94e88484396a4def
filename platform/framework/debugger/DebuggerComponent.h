#pragma once

#include "platform/framework/core/FrameworkModule.h"

namespace Framework {

// The developer tools switch: the debug console and debug panels are offered only while the debugger
// window is active. Off unless the game turns it on (a debug setting).
class DebuggerComponent final : public FrameworkModule {
public:
    explicit DebuggerComponent(bool activeWindow = false) : activeWindow_(activeWindow) {}

    bool ActiveWindow() const { return activeWindow_; }
    void SetActiveWindow(bool active) { activeWindow_ = active; }

    // The registered debugger's switch; false without one.
    static bool IsActiveWindow();

private:
    bool activeWindow_;
};

} // namespace Framework
