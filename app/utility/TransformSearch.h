#pragma once

#include <string_view>

#include "platform/engine/scene/Transform.h"

namespace Kestrune {

// First descendant of `parent` called `name` (or a '/' path below it): direct children first at each level,
// then each child's subtree in order. `parent` itself never matches; nullptr when nothing does.
Engine::Transform* GetTransformInChild(const Engine::Transform* parent, std::string_view name);

} // namespace Kestrune
