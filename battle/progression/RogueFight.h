#pragma once

#include <map>
#include <optional>
#include <vector>

#include "data/save/records/FightSaveData.h"

namespace Kestrune {

// What the card draws and rogue buffs ask of the running fight. The fight controller installs its own; the
// default knows no weapons.
class IRogueFight {
public:
    virtual ~IRogueFight() = default;
    // The skill groups of the run's weapons, in run order.
    virtual std::vector<int> HasSkillList() const { return {}; }
    // The skill group as the run has it: its mutation once its gun group has mutated.
    virtual int CheckSkillChangeAoyi(int skillGroupId) const { return skillGroupId; }
    // The summed levels of the equipped weapons of the gun group; 0 when the hero has none.
    virtual int GetTotalLevelByGunGroup(int) const { return 0; }
    // The gun group of a weapon item of the run (`randomGroupSkillDic`).
    virtual std::optional<int> GunGroupOfWeaponItem(int) const { return std::nullopt; }
    // The gun groups of the weapons the player equipped before the pass.
    virtual std::vector<int> EquippedGunGroups() const { return {}; }
    // The gun groups of the run's weapons, in run order (`randomGroupSkillDic`'s values).
    virtual std::vector<int> RunGunGroups() const { return {}; }

    // The hero's equipped weapons by slot (`m_CurrentSkillDic`) and the weapon operations of the shop.
    virtual std::map<int, SkillShopData> EquippedSlots() const { return {}; }
    virtual void AddSkill(int /*skillGroupId*/, int /*pos*/, bool /*isUpDateSkill*/, bool /*isFirst*/) {}
    virtual void RemoveSkill(int /*gunGroup*/, int /*number*/) {}
    virtual void ReplacePosSkill(int /*pos*/, int /*skillGroupId*/) {}
    virtual void DropWeapon(int /*skillGroupId*/, float /*distance*/) {}
    virtual void AddAoyiGunGroup(int /*gunGroup*/) {}
    virtual void RefreshAoyiChanged() {}
    virtual void ShowMergeAni(int /*skillId*/, int /*mergeResultId*/) {}

    static IRogueFight& Current();
    static void Install(IRogueFight* fight);  // null puts the default back
};

} // namespace Kestrune
