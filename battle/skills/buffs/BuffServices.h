#pragma once

#include <functional>
#include <vector>

#include "platform/engine/math/Vector3.h"

namespace Engine {
class Transform;
}

namespace Kestrune {

class BaseRoleEntity;

// A boss bullet a buff scatters around its owner.
struct BossBulletSpawn {
    int bulletType = 0;
    float attack = 0.0f, critProbability = 0.0f, critDamage = 0.0f;
    Engine::Vector3 position, targetPos;
    int targetId = 0;
};

// What buff items need of the battle around them: the fight, the weapons, the views and the shop. Each one
// the battle has not installed answers "nothing": no level, no weapons, no enemies, no view effect.
struct BuffServices {
    // The chapter's hero; none falls back to the battle's hero entity.
    std::function<BaseRoleEntity*()> hero;
    std::function<int()> currentLevel;
    // Skill-group ids of a role's skill component, in slot order.
    std::function<std::vector<int>(BaseRoleEntity&)> skillGroupIds;
    std::function<void(int skillId)> addSkillInBattle;
    std::function<void(int skillId)> replaceAllWeapon;
    std::function<std::vector<BaseRoleEntity*>()> liveEnemies;
    std::function<int()> expItemCount;
    // Whether a role is a follower body that does not lead its chain.
    std::function<bool(BaseRoleEntity&)> isTrailingBody;
    std::function<void(BaseRoleEntity&, bool on)> meshRenderFlash;
    // Body scale of a role's view by a factor; 1 resets it.
    std::function<void(BaseRoleEntity&, float factor)> bodyScale;
    std::function<void(BaseRoleEntity&)> stopSetIndex;
    std::function<void(float amount)> showHealText;
    std::function<void(BaseRoleEntity& owner, const BossBulletSpawn&)> showBossBullet;
    // The view's shadow of a knocked-up role, if any.
    std::function<Engine::Transform*(BaseRoleEntity&)> shadow;
};

BuffServices& Buffs();
BaseRoleEntity* BuffHero();

} // namespace Kestrune
