#pragma once

#include "platform/engine/math/Vector3.h"

namespace Engine {

// A half line: `origin` and a unit `direction`.
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward();

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace Engine
