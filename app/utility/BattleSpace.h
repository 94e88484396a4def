#pragma once

#include <optional>

#include "platform/engine/math/Vector3.h"

namespace Kestrune {

// A rectangle of the ground plane.
struct GroundRect {
    float minX = 0.0f;
    float maxX = 0.0f;
    float minZ = 0.0f;
    float maxZ = 0.0f;
};

// What the aiming helpers read of the running battle. The battle flow installs its implementation while a
// pass runs; with none installed there is neither a hero nor an arena bound.
class IBattleSpace {
public:
    virtual ~IBattleSpace() = default;
    // The hero's world position, or none before the hero is shown.
    virtual std::optional<Engine::Vector3> HeroPosition() const = 0;
    // The rectangular arena bound of the stage, or none while the bound is not rectangular.
    virtual std::optional<GroundRect> ArenaBound() const = 0;

    static IBattleSpace* Current() { return current_; }
    static void Install(IBattleSpace* space) { current_ = space; }

private:
    inline static IBattleSpace* current_ = nullptr;
};

} // namespace Kestrune
