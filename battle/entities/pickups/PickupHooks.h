#pragma once

#include <functional>
#include <vector>

namespace Kestrune {

class BaseRoleEntity;
class PickableEntity;

// What pickups ask of the fight around them (fight controller, wave controller, indicators); each hook may
// be none, which answers as a plain running fight with nothing listening.
struct PickupHooks {
    // A fight tutorial step has been shown; none counts as shown.
    std::function<bool(int step)> fightGuideShown;
    // The stage is ending (isCanEndStage).
    std::function<bool()> isCanEndStage;
    // The wave controller's list of pickups.
    std::function<void(PickableEntity&)> addPickUpItem;
    std::function<void(PickableEntity&)> removePickUpItem;
    std::function<void(PickableEntity&)> checkTutorialPickable;
    // The stage-end checks that wait for experience, weapons and stage-end pickups.
    std::function<void()> checkEndStage;
    // The off-screen indicator of a pickup (kind 11).
    std::function<void(PickableEntity&, bool add)> indicator;
    // Takes the pickup out of the fight's chest-icon list; true when it was there.
    std::function<bool(PickableEntity&)> takeFromChestList;
    // A picked chest opens the chest offer (isShowChestRouge).
    std::function<void()> showChestRouge;
    // The item grant with automatic use at a role; none grants through the battle loot.
    std::function<void(int itemId, int count, BaseRoleEntity& role)> addItem;
    // The roles of the hero's follower chain, the hero first; none means the hero alone.
    std::function<std::vector<BaseRoleEntity*>()> chainRoles;
    // The hero's throttled pick effect (RoleEntity::OnPickUp).
    std::function<void()> heroPickedUp;

    bool GuideShown(int step) const { return !fightGuideShown || fightGuideShown(step); }
    bool CanEndStage() const { return isCanEndStage && isCanEndStage(); }
    void CheckEndStage() const {
        if (checkEndStage) checkEndStage();
    }
};

} // namespace Kestrune
