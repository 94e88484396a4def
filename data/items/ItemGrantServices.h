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
    // A pickup of the item at the position, told to `args` before it shows; false when none was made (no
    // battle, an experience item that becomes gems, an item without rows).
    virtual bool CreatePickup(int /*itemId*/, int /*count*/, const Engine::Vector3& /*pos*/,
                              const RandomGroupItemArgs* /*args*/) {
        return false;
    }
    // The random-group firing of battle: drops, grants and skills, returning what it gave.
    virtual TypeItems FireRandomGroup(int /*groupId*/, const BaseRoleEntity* /*role*/, const Engine::Vector3& /*pos*/,
                                      float /*fixedRatio*/, float /*randomRatio*/, const RandomGroupItemArgs* /*args*/,
                                      RandomGroupTypeAndResult* /*state*/) {
        return {};
    }
};

} // namespace Kestrune
