#pragma once

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/animation/AnimationCurve.h"
#include "platform/engine/scene/Component.h"

namespace Engine::UI {
class Image;
}

namespace Kestrune {

// A reward icon of the battle HUD that bursts out of a point and flies to a target: its image, the ease of the
// burst and the ease of the flight.
class FlyBarItem final : public Engine::Component {
public:
    Engine::AnimationCurve outCurve{{0.0f, 0.0f}, {1.0f, 1.0f}};
    Engine::AnimationCurve fllyCurve{{0.0f, 0.0f}, {1.0f, 1.0f}};

    // The image on the icon's object or below it; none without one.
    Engine::UI::Image* image() const;
    // Back to the pool: nothing to undo.
    void Reset() {}
    void ApplyProperties(const nlohmann::json& properties) override;
};

} // namespace Kestrune
