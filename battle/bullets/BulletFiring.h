#pragma once

#include "battle/skills/SkillServices.h"

namespace Kestrune {

// Shows the bullets of a weapon's salvo as bullet entities.
class BulletFiring final : public ISkillFiring {
public:
    std::optional<float> ShowBullet(const SkillBulletShot& shot) override;
};

} // namespace Kestrune
