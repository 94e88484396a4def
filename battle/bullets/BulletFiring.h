#pragma once

#include "battle/skills/SkillServices.h"
#include "platform/engine/math/Vector3.h"

namespace Kestrune {

class BulletEntity;

// One bullet to show for a weapon's skill event.
struct BulletShot {
    int bulletId = 0;
    Engine::Vector3 position = Engine::Vector3::zero();
    float fireAngle = 0.0f;
    // The volley's id (the entity id of its first bullet; 0 makes this bullet the first).
    int groupId = 0;
    int targetEntityId = 0;
    float areaRadio = 1.0f;
};

// Shows weapon bullets as real bullet entities.
class BulletFiring final : public ISkillFiring {
public:
    // A "FireBullet" result: the row's bullets (and the skill's extra ones) fanned at the nearest enemy.
    void StartSkillFireEvent(EntitySkillEvent& skillEvent, const std::vector<std::string>& params) override;
    // Fills a pooled record for the event and shows it; the new bullet's entity id (0 when it cannot be shown).
    static int ShowBullet(EntitySkillEvent* skillEvent, const BulletShot& shot);

    static constexpr float kFanStep = 12.0f, kAimRange = 14.0f;
};

} // namespace Kestrune
