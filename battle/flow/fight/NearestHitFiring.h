#pragma once

#include "battle/skills/SkillServices.h"

namespace Kestrune {

// Shots of the hero's weapons until bullet entities exist: each shot strikes its target, or the nearest live
// wave enemy in range, at once through the enemy damage path, and lives as long as its row says.
class NearestHitFiring final : public ISkillFiring {
public:
    std::optional<float> ShowBullet(const SkillBulletShot& shot) override;

    static constexpr float kRange = 12.0f;
};

} // namespace Kestrune
