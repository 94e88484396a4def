#pragma once

#include <vector>

#include "platform/engine/math/Vector3.h"
#include "platform/engine/scene/Component.h"

namespace Engine::Tweening {

// The way points of a path set in the scene, for a path tween of this object or of its children.
class TweenPath final : public Component {
public:
    std::vector<Vector3> wayPoints;
};

} // namespace Engine::Tweening
