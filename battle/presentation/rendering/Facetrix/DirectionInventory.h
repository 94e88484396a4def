#pragma once

#include <vector>

#include "battle/presentation/rendering/Facetrix/SpriteStates.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"

namespace Kestrune::Facetrix {

// Holds the angles a with min < a <= max.
struct AngleRange {
    CardinalDirection Direction = CardinalDirection::NotSet;
    float MinAngle = 0.0f;
    float MaxAngle = 0.0f;
    bool Holds(float angle) const { return MinAngle < angle && angle <= MaxAngle; }
};

struct AngleRanges {
    std::vector<AngleRange> Ranges;
    // The direction of the first range that holds the angle; S when none does.
    CardinalDirection GetDirection(float angle) const;
};

// The angle tables of the direction modes, built once.
namespace DirectionInventory {
// The list of a mode; nullptr for a value that is no mode.
const AngleRanges* GetStateOptions(DirectionMode mode);
// For an angle in [0, 360]; the twelve-way list goes by 15-degree buckets.
CardinalDirection GetDirection(float angle, const AngleRanges* ranges);
// The mirror of a direction under a reflection mode; `reflected` tells whether the direction was replaced.
CardinalDirection Reflect(ReflectionMode mode, CardinalDirection direction, bool& reflected);
// The directions a mode's sprite set needs (two- and four-way only; empty for the others).
const std::vector<CardinalDirection>& ModeSet(DirectionMode mode);
// The view direction of a character facing `facing` seen along `view` (camera to character): NotSet when the
// relative angle falls outside [0, 360].
CardinalDirection StateDirection(Engine::Vector3 view, Engine::Quaternion facing, DirectionMode mode);
} // namespace DirectionInventory

} // namespace Kestrune::Facetrix
