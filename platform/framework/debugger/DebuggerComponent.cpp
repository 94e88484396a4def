#include "platform/framework/debugger/DebuggerComponent.h"

#include "platform/framework/core/FrameworkEntry.h"

namespace Framework {

bool DebuggerComponent::IsActiveWindow() {
    auto* debugger = FrameworkEntry::Get<DebuggerComponent>();
    return debugger && debugger->ActiveWindow();
}

} // namespace Framework
