#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/math/Vector3.h"

namespace Kestrune {

class BaseEntity;
class BaseRoleEntity;
class EntitySkillEvent;
class EntitySkillGroup;

// A bullet as the skill code sees it. Bullet entities implement it: a shown bullet adds itself to its group's
// `m_RunningBullets` and to its launching event's `bulletGroup`, and leaves both when it is released.
class SkillBullet {
public:
    virtual ~SkillBullet() = default;
    virtual int BulletRowId() const = 0;
    // The `BulletPropertyType` of the bullet's row.
    virtual int PropertyType() const = 0;
    virtual Engine::Vector3 BulletPosition() const = 0;
    virtual float FireAngle() const = 0;
    // The extent the bullet damages (x is the diameter, z the depth).
    virtual Engine::Vector3 DamageRange() const = 0;
    // The current orbit angle of an orbiting bullet's move, and the move's speed-up factor.
    virtual float OrbitAngle() const = 0;
    virtual void SetOrbitAngleAcc(float acc) = 0;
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

// One bullet of a salvo as the fire code fills it; the bullet's record takes these values after its own
// initialisation from the event.
struct SkillBulletShot {
    int entityId = 0;
    // The `Bullet` row, also the bullet's asset id.
    int bulletId = 0;
    // The launching event; valid only while `eventAlive` has not expired (it expires when the event is cleared).
    EntitySkillEvent* skillEvent = nullptr;
    std::weak_ptr<bool> eventAlive;
    Engine::Vector3 position{};
    // The bullet is turned (90 - fireAngle) degrees about the vertical axis.
    float fireAngle = 0.0f;
    // The entity id of the salvo's first bullet.
    int groupId = 0;
    BaseRoleEntity* target = nullptr;
    float scaleRadio = 1.0f;
    // Period of the bullet's update notification, when its id is watched by a bullet-update trigger.
    std::optional<float> lifeEventCD;
    int buffAddGroupCount = 0;
    // Life time of the bullet's one-off life notification, when watched.
    std::optional<float> lifeEventTime;
};

// Shows the bullets of the fire-bullet result. Without it a salvo still runs its schedule, but no bullet
// leaves.
class ISkillFiring {
public:
    virtual ~ISkillFiring() = default;
    // Shows one bullet; its life time in seconds (the record's alive time), or none when nothing was shown.
    virtual std::optional<float> ShowBullet(const SkillBulletShot& shot) = 0;
};

// The role's animator, as the fire animations drive it.
class ISkillAnimator {
public:
    virtual ~ISkillAnimator() = default;
    virtual void PlayAnimByTrigger(const std::string& name, int value, float speed) = 0;
    virtual void PlayAnimByTrigger(const std::string& name, float value, float speed) = 0;
    virtual void PlayAnimByTrigger(const std::string& name, bool value) = 0;
};

// The role's weapon view, asked by a skill's serialize id for the weapon model of that skill.
class ISkillWeaponView {
public:
    virtual ~ISkillWeaponView() = default;
    virtual bool IsMainWeapon(int serializeId) const = 0;
    // The weapon model's weapon type (1 a sprint weapon, 5 a summon tower), 0 when unknown.
    virtual int WeaponTypeBySerId(int serializeId) const = 0;
    virtual void SetWeaponBodyVisible(int serializeId, bool show) = 0;
    virtual Engine::Vector3 FireTransPosition(int serializeId) const = 0;
    virtual Engine::Vector3 WeaponPosition(int serializeId) const = 0;
    virtual float FireOffsetAngle(int serializeId) = 0;
    virtual void PlayFireEffect(int effectId, int serializeId) = 0;
    virtual void PlaySecWeaponFireAnim(int serializeId, float angle, float speed) = 0;
    virtual void StopSecWeaponFireAnim(int serializeId) = 0;
    virtual void InitWeapon(BaseRoleEntity& owner) = 0;
    virtual void ClearData() = 0;
};

// A summons as its skill group sees it.
class SkillSummons {
public:
    virtual ~SkillSummons() = default;
    virtual void AddSkillEvents(const std::vector<int>& eventIds) = 0;
    virtual void DestroySelf() = 0;
};

// What a target search asks: the searching role, the search origin, entity ids to skip, the wave
// controller's area kind and the ring between the two radii.
struct SkillEnemySearch {
    BaseRoleEntity* owner = nullptr;
    Engine::Vector3 origin{};
    const std::vector<int>* ignores = nullptr;
    int areaType = 0;
    float areaMin = 0.0f, areaMax = 0.0f;
};

// What skill events ask of the rest of the battle; each hook may be empty (the query then finds nothing).
struct SkillServices {
    inline static ISkillFiring* firing = nullptr;
    // The closest, respectively a random, live enemy of a search (an enemy entity); none when there is none.
    inline static std::function<BaseRoleEntity*(const SkillEnemySearch&)> closestEnemy;
    inline static std::function<BaseRoleEntity*(const SkillEnemySearch&)> randomEnemy;
    // The live enemy of that entity id; none when it has gone.
    inline static std::function<BaseRoleEntity*(int entityId)> findEnemy;
    // Whether a live enemy of `owner` lies within `radius` of `position` (the wave controller's closest enemy).
    inline static std::function<bool(BaseRoleEntity& owner, Engine::Vector3 position, float radius)> hasEnemyInArea;
    // The role's animator and weapon view; none when the role has none.
    inline static std::function<ISkillAnimator*(BaseRoleEntity& owner)> animator;
    inline static std::function<ISkillWeaponView*(BaseRoleEntity& owner)> weaponView;
    // A random ground point of screen region `seed` (fire mode 12).
    inline static std::function<Engine::Vector3(int seed)> randomScreenPoint;
    // Plays a sound at a position; its serial id. Stops a sound by serial id.
    inline static std::function<std::optional<int>(int soundId, Engine::Vector3 pos)> playSound;
    inline static std::function<void(int serialId)> stopSound;
    // Shows hero effect `effectId` on the owner; its entity id, or -1.
    inline static std::function<int(BaseRoleEntity& owner, int effectId)> showHeroEffect;
    inline static std::function<void(int effectEntityId)> hideEffect;
    // Shows summons role `id` for a group at a ground position with Euler angles; the spawn control hands the
    // shown summons back through the group's `OnSummonsShown`.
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
