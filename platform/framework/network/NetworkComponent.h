#pragma once

#include "platform/framework/core/FrameworkModule.h"

namespace Framework {

// The framework's network component. The game talks to its services over HTTP (the SDK's REST managers, and
// web requests and downloads here): it opens no socket channels, so the component holds none.
class NetworkComponent final : public FrameworkModule {};

} // namespace Framework
