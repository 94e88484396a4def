#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/math/Vector3.h"

namespace Kestrune {

class BaseEntity;
class BaseRoleEntity;
class EntitySkillEvent;
class EntitySkillGroup;

// A bullet as the skill code sees it. Bullet entities implement it (the bullets issue); until then no
// bullet reaches a skill group.
class SkillBullet {
public:
    virtual ~SkillBullet() = default;
    virtual int BulletRowId() const = 0;
    // The `BulletPropertyType` of the bullet's row.
    virtual int PropertyType() const = 0;
    virtual Engine::Vector3 BulletPosition() const = 0;
    virtual float FireAngle() const = 0;
    // Asks the bullet to add one child bullet; whether it has child bullets.
    virtual bool ResetChildBullet() = 0;
    // Whether the bullet still has its record and its row ends it with its weapon.
    virtual bool DestroyedOfDeath() const = 0;
    // Ends the bullet at once without its end effect; it leaves its group's list.
    virtual void ForceDestory() = 0;
    virtual void Release() = 0;
    virtual void SetMoveLoop(bool loop) = 0;
    virtual void UpdateBulletScale(float delta, float max, float min) = 0;
    virtual void UpdateBulletSpeed(float delta, float max, float min) = 0;
    virtual void UpdateBulletAtk(float delta, float max, float min) = 0;
};

// The fire-bullet result. The bullets issue fills it; without it "FireBullet" fires nothing.
class ISkillFiring {
public:
    virtual ~ISkillFiring() = default;
    virtual void StartSkillFireEvent(EntitySkillEvent& skillEvent, const std::vector<std::string>& params) = 0;
};

// What skill events ask of the rest of the battle; each hook may be empty (the query then finds nothing).
struct SkillServices {
    inline static ISkillFiring* firing = nullptr;
    // Whether a live enemy of `owner` lies within `radius` of `position` (the wave controller's closest enemy).
    inline static std::function<bool(BaseRoleEntity& owner, Engine::Vector3 position, float radius)> hasEnemyInArea;
    // Shows hero effect `effectId` on the owner; its entity id, or -1.
    inline static std::function<int(BaseRoleEntity& owner, int effectId)> showHeroEffect;
    inline static std::function<void(int effectEntityId)> hideEffect;
    // Shows summons role `id` for a group at a ground position with Euler angles.
    inline static std::function<void(EntitySkillGroup& group, int id, Engine::Vector3 pos, Engine::Vector3 angles)>
        spawnSummons;
    // Places a pickable of `itemId` with `itemCount` items at a position (dropped by a skill).
    inline static std::function<void(int itemId, int itemCount, Engine::Vector3 pos)> createPickable;
    // The role's weapon view shows (or takes away) weapon model `weaponId` for a skill's serialize id.
    inline static std::function<void(BaseRoleEntity& owner, int serializeId, int weaponId, bool add)> switchWeapon;
    // A summons owner ends its life after that many seconds of life.
    inline static std::function<void(BaseRoleEntity& owner, float seconds)> setOwnerAliveTarget;
    // Pulls every experience gem of the stage to the hero.
    inline static std::function<void()> pickAllExp;
};

} // namespace Kestrune
