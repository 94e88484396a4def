#pragma once

#include "battle/skills/SkillServices.h"

namespace Kestrune {

// The fire-bullet result until bullet entities exist: each salvo of the hero's weapons strikes the nearest
// live wave enemy in range at once through the enemy damage path.
class NearestHitFiring final : public ISkillFiring {
public:
    void StartSkillFireEvent(EntitySkillEvent& skillEvent, const std::vector<std::string>& params) override;

    static constexpr float kRange = 12.0f;
};

} // namespace Kestrune
