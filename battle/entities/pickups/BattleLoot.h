#pragma once

#include <functional>
#include <memory>

#include "data/items/ItemGrantServices.h"

namespace Kestrune {

class DataUtils;
class RandomGroupFiring;
class RandomGroupUtility;

// What the battle's item grant asks of the fight controller and the weapon shop; each hook may be none
// (no pass running: nothing is counted).
struct BattleGrantHooks {
    std::function<bool()> isPassRunning;
    std::function<void(int count)> addPassCoins;
    std::function<void(int count)> addPassKeys;
    std::function<void(int itemId)> addPickableData;
    std::function<void(int skillId)> addSkillPick;
    std::function<int(int itemTypeId)> itemGetMore;
    std::function<void()> clearBossBullets;
    std::function<void()> creditFightItemQuest;
    // GetLastDataNumber(14) with its buff's parameter; none or 0 gives one copy.
    std::function<int()> bossWeaponCopies;
    // The pass's gun-group map (randomGroupSkillDic).
    std::function<bool(int key, int& gunGroup)> gunGroupOf;
    // The skill group of a gun group's weapon at a level, in its mutation form when the run has it.
    std::function<int(int gunGroup, int level)> weaponSkillGroup;
};

// The item grant of a battle: the hero from the chapter, pickups made at drop points (a copy of the caller's
// arguments sent with each before it shows), skills added to the role's skill component, and the fight's
// counters through hooks.
class BattleItemGrants final : public ItemGrantServices {
public:
    int ItemGetMore(int itemTypeId) const override;
    bool IsPassRunning() const override;
    const BaseRoleEntity* Hero() const override;
    Engine::Vector3 PositionOf(const BaseRoleEntity& role) const override;
    void AddPassCoins(int count) override;
    void AddPassKeys(int count) override;
    void AddPickableData(int itemId) override;
    void AddSkillPick(int skillId) override;
    bool CreatePickup(int itemId, int count, const Engine::Vector3& pos, const RandomGroupItemArgs* args) override;
    TypeItems FireRandomGroup(int groupId, const BaseRoleEntity* role, const Engine::Vector3& pos, float fixedRatio,
                              float randomRatio, const RandomGroupItemArgs* args,
                              RandomGroupTypeAndResult* state) override;
    void TriggerHeroGetItem() override;
    void AddRoleSkill(const BaseRoleEntity& role, int skillId) override;
    void ClearBossBullets() override;
    void CreditFightItemQuest() override;
    bool IsBoss(const BaseRoleEntity& role) const override;
    int BossWeaponCopies() override;
    bool GunGroupOf(int key, int& gunGroup) const override;
    int BossWeaponItem(int gunGroup, int level) const override;

    inline static BattleGrantHooks hooks;
};

// The battle's grant, random groups and firing over the game's tables, bag and events; made on first use
// once those exist.
class BattleLoot {
public:
    static BattleLoot* Get();
    static void Reset();

    DataUtils& items() { return *items_; }
    RandomGroupFiring& firing() { return *firing_; }
    RandomGroupUtility& groups() { return *groups_; }
    BattleItemGrants& grants() { return grants_; }

    BattleLoot();
    ~BattleLoot();

private:
    BattleItemGrants grants_;
    std::unique_ptr<RandomGroupUtility> groups_;
    std::unique_ptr<DataUtils> items_;
    std::unique_ptr<RandomGroupFiring> firing_;
};

} // namespace Kestrune
