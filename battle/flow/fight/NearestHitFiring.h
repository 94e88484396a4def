#pragma once

#include "battle/skills/SkillServices.h"

namespace Kestrune {

// Until bullet entities hit enemies, each shot of the hero's weapons also strikes its target (or the nearest
// live wave enemy in range) at once through the enemy damage path; the shot itself goes to the firing that
// was installed before.
class NearestHitFiring final : public ISkillFiring {
public:
    explicit NearestHitFiring(ISkillFiring* shots) : shots_(shots) {}
    std::optional<float> ShowBullet(const SkillBulletShot& shot) override;

    static constexpr float kRange = 12.0f;

private:
    ISkillFiring* shots_;
};

} // namespace Kestrune
