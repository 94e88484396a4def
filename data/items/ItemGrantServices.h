#pragma once

#include <limits>

#include "data/random/TypeItems.h"
#include "platform/engine/math/Vector3.h"

namespace Kestrune {

class BaseRoleEntity;
class RandomGroupItemArgs;
class RandomGroupTypeAndResult;

// What the grant with automatic use reaches in battle and in the talent tree. The app shell supplies it; the
// defaults stand for "no pass running, no hero, no talents".
class ItemGrantServices {
public:
    virtual ~ItemGrantServices() = default;
    // The third talent tree's percentage bonus for an item type.
    virtual int ItemGetMore(int /*itemTypeId*/) const { return 0; }
    // The coin cap raised by the talents.
    virtual int GetMaxGoldOver() const { return std::numeric_limits<int>::max(); }
    virtual bool IsPassRunning() const { return false; }
    virtual const BaseRoleEntity* Hero() const { return nullptr; }
    virtual Engine::Vector3 PositionOf(const BaseRoleEntity& /*role*/) const { return {}; }
    // The running pass's coin and key counters (each fires its change event).
    virtual void AddPassCoins(int /*count*/) {}
    virtual void AddPassKeys(int /*count*/) {}
    // An item picked up, for the pass statistics.
    virtual void AddPickableData(int /*itemId*/) {}
    // A skill the between-stage shop takes as a weapon pick (OnAddSkillEventArgs).
    virtual void AddSkillPick(int /*skillId*/) {}
    // A pickup of the item at the position; before it shows, a copy of `args` is sent with it. False when none
    // was made (no battle, an experience item that becomes gems, an item without rows).
    virtual bool CreatePickup(int /*itemId*/, int /*count*/, const Engine::Vector3& /*pos*/,
                              const RandomGroupItemArgs* /*args*/) {
        return false;
    }
    // Skills a random group gives a role (result type 2): the hero's GetItem status is triggered first, then
    // each skill is added to the role's skill component; skill 9004 clears the boss bullets; each counts for
    // the fight-item quest.
    virtual void TriggerHeroGetItem() {}
    virtual void AddRoleSkill(const BaseRoleEntity& /*role*/, int /*skillId*/) {}
    virtual void ClearBossBullets() {}
    virtual void CreditFightItemQuest() {}
    // Boss weapon drops (result type 6): whether the role is a boss enemy, the copies the run's rogue buffs of
    // kind 14 ask for (using one use of each; 1 without), the pass's gun group of a key / 10 (none when the
    // map has no entry) and the item of that gun group's weapon at a level (0 when none).
    virtual bool IsBoss(const BaseRoleEntity& /*role*/) const { return false; }
    virtual int BossWeaponCopies() { return 1; }
    virtual bool GunGroupOf(int /*key*/, int& /*gunGroup*/) const { return false; }
    virtual int BossWeaponItem(int /*gunGroup*/, int /*level*/) const { return 0; }
    // The random-group firing of battle: drops, grants and skills, returning what it gave.
    virtual TypeItems FireRandomGroup(int /*groupId*/, const BaseRoleEntity* /*role*/, const Engine::Vector3& /*pos*/,
                                      float /*fixedRatio*/, float /*randomRatio*/, const RandomGroupItemArgs* /*args*/,
                                      RandomGroupTypeAndResult* /*state*/) {
        return {};
    }
};

} // namespace Kestrune
