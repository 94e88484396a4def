/*
 * Turns one taken card into changes to the run's weapons and keeps the uses left of counter cards.
 * Init switches on the row's BuffType and reaches the weapons through IRogueFight::Current().
 * Cards that alter equipped weapons first collect slots in pos and new skill groups in skillID,
 * then Replace writes the pairs out in one go; other cards add, remove or drop weapons directly.
 * Counter cards change no weapon here: Init only stores their number of uses, and IsCounterCard
 * and GetParam let the caller work with them later.
 */
#include "battle/progression/RogueBuffData.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>

#include "battle/entities/data/Rows.h"
#include "battle/progression/CombatSkillController.h"
#include "battle/progression/RogueFight.h"
#include "common/random/RandomUtil.h"
#include "data/tables/DataTable_SkillBuff.h"
#include "data/tables/DataTable_SkillGroup.h"
#include "platform/engine/Log.h"

namespace Kestrune {

namespace {

constexpr float kDropDistance = 7.0f;

CombatSkillController& Combat() { return ISingleton<CombatSkillController>::Instance(); }

// An id without a row gives gun group 0 instead of failing.
int GunGroupOf(int skillGroupId) {
    const auto* row = BattleRow<DataTable_SkillGroup>(skillGroupId);
    return row != nullptr ? row->WeaponType() : 0;
}

bool IsMutation(int skillGroupId) {
    const auto* row = BattleRow<DataTable_SkillGroup>(skillGroupId);
    return row != nullptr && row->IsMutation();
}

int GroupAt(int gunGroup, int level) { return Combat().GetSkillGroupIdByGunGroupAndLevel(gunGroup, level); }

// The lookup goes through CheckSkillChangeAoyi, so a gun group the fight has changed yields its
// changed skill group rather than the plain level-one one.
int AoyiLevelOne(int gunGroup) { return IRogueFight::Current().CheckSkillChangeAoyi(GroupAt(gunGroup, 1)); }

void AddWeapons(int skillGroupId, int count) {
    for (int i = 0; i < count; ++i) IRogueFight::Current().AddSkill(skillGroupId, -1, true, false);
}

} // namespace

// An id that is no longer in the table leaves skillBuffData null, which is why IsCounterCard and
// GetParam test it first.
RogueBuffData::RogueBuffData(int id, int lastUseNumber)
    : skillBuffData(BattleRow<DataTable_SkillBuff>(id)), lastUseNumber(lastUseNumber) {}

bool RogueBuffData::IsCounterCard() const {
    if (skillBuffData == nullptr) return false;
    switch (skillBuffData->BuffType()) {
    case 6: case 8: case 11: case 12: case 14: case 25: return true;
    default: return false;
    }
}

int RogueBuffData::GetParam() const {
    if (skillBuffData == nullptr) return -1;
    switch (skillBuffData->BuffType()) {
    // Type 6 works on its own gun group; the other counter types keep their value in the second
    // parameter, since the first one is the number of uses.
    case 6: return skillBuffData->WeaponType();
    case 8: case 11: case 12: case 14: case 25:
        return skillBuffData->Param1().size() > 1 ? skillBuffData->Param1()[1] : -1;
    default: return -1;
    }
}

// Relies on pos and skillID having the same length: entry i of one belongs to entry i of the
// other, so both must be pushed together.
void RogueBuffData::Replace() const {
    for (size_t i = 0; i < pos.size(); ++i) IRogueFight::Current().ReplacePosSkill(pos[i], skillID[i]);
}

void RogueBuffData::Init(const DataTable_SkillBuff& row, int callerParam) {
    skillBuffData = &row;
    param = callerParam != -1 ? callerParam : 0;
    const std::vector<int>& params = row.Param1();
    // Each case reads its parameters through P before it changes the fight, so a row with too few
    // of them throws while the weapons are still untouched. Keep that order when adding a case.
    auto P = [&](size_t index) {
        if (index >= params.size()) {
            throw std::out_of_range("card " + std::to_string(row.Id()) + " has no parameter " + std::to_string(index));
        }
        return params[index];
    };
    IRogueFight& fight = IRogueFight::Current();
    const int gunGroup = row.WeaponType();
    // A copy taken before any change. The cases choose from it while the fight's own slots are
    // being altered, and pointers into it stay valid.
    const std::map<int, SkillShopData> slots = fight.EquippedSlots();
    switch (row.BuffType()) {
    case 3: {
        const int count = P(0);
        const int group = P(1);
        // The slots are asked for again on each pass, so isFirst is true only while nothing is
        // equipped; the local copy would keep saying empty after the first weapon was added.
        for (int i = 0; i < count; ++i) fight.AddSkill(group, -1, true, fight.EquippedSlots().empty());
        break;
    }
    case 4: {
        // At least one weapon is converted even if the parameter is 0. Weapons already in the
        // target gun group, and mutated ones, are passed over without using up the limit.
        const size_t limit = static_cast<size_t>(std::max(P(0), 1));
        for (const auto& [slot, weapon] : slots) {
            if (GunGroupOf(weapon.skillGroupId) == gunGroup || IsMutation(weapon.skillGroupId)) continue;
            pos.push_back(slot);
            skillID.push_back(GroupAt(gunGroup, weapon.skillLevel));
            if (pos.size() >= limit) break;
        }
        Replace();
        break;
    }
    case 5: {
        const int count = P(0);
        const SkillShopData* choice = nullptr;
        for (const auto& [slot, weapon] : slots) {
            if (GunGroupOf(weapon.skillGroupId) != gunGroup) continue;
            // The first match is taken at once, so a choice exists whenever the gun group is
            // equipped; each later match may displace it by a roll.
            if (choice == nullptr || RandomUtil::Random(0, 100) <= 49) choice = &weapon;
        }
        if (choice != nullptr) {
            AddWeapons(choice->skillGroupId, count);
        } else {
            AddWeapons(GroupAt(gunGroup, 1), 1);
        }
        break;
    }
    case 6: case 8: case 11: case 12: case 14: case 25: lastUseNumber = P(0); break;
    case 7: {
        for (const auto& [slot, weapon] : slots) {
            if (GunGroupOf(weapon.skillGroupId) != gunGroup) continue;
            std::vector<int> others = fight.HasSkillList();
            auto own = std::find_if(others.begin(), others.end(), [&](int group) { return GunGroupOf(group) == gunGroup; });
            if (own != others.end()) others.erase(own);
            pos.push_back(slot);
            skillID.push_back(GroupAt(GunGroupOf(RandomUtil::RandomValue(others)), weapon.skillLevel));
        }
        Replace();
        break;
    }
    case 9: {
        const int count = P(0);
        const int level = P(1);
        // The weapon is drawn once, before the loop, so all the drops are copies of the same one.
        const int group = GroupAt(GunGroupOf(RandomUtil::RandomValue(fight.HasSkillList())), level);
        for (int i = 0; i < count; ++i) fight.DropWeapon(group, kDropDistance);
        break;
    }
    case 10: {
        const int count = P(0);
        const int raise = P(1);
        std::vector<int> indices;
        for (const auto& [slot, weapon] : slots) indices.push_back(slot);
        for (int chosen : RandomUtil::RandomValueNoSame(indices, count)) {
            const SkillShopData& weapon = slots.at(chosen);
            // A weapon at its top level keeps its place.
            const int raised = GroupAt(GunGroupOf(weapon.skillGroupId), weapon.skillLevel + raise);
            if (raised == 0) continue;
            pos.push_back(chosen);
            skillID.push_back(raised);
        }
        Replace();
        break;
    }
    case 13: {
        const int raise = P(0);
        // Finds the lowest level, then raises every weapon at that level, to 5 at most. With
        // levels 2, 4, 2 and a raise of 1, both 2s become 3 and the 4 stays; with a lowest level
        // of 4 and a raise of 3 the result is 5.
        int lowest = 6;
        for (const auto& [slot, weapon] : slots) lowest = std::min(lowest, weapon.skillLevel);
        for (const auto& [slot, weapon] : slots) {
            if (weapon.skillLevel != lowest) continue;
            pos.push_back(slot);
            skillID.push_back(GroupAt(GunGroupOf(weapon.skillGroupId), std::min(lowest + raise, 5)));
        }
        Replace();
        break;
    }
    case 15:
        fight.AddAoyiGunGroup(gunGroup);
        fight.RefreshAoyiChanged();
        fight.ShowMergeAni(GroupAt(gunGroup, 1), Combat().GetAoyiSkillGroupIdByGunGroupAndSkillLevel(gunGroup, 1));
        break;
    case 16: {
        const int removed = P(0);
        const int drops = P(1);
        fight.RemoveSkill(gunGroup, removed);
        for (int other : fight.RunGunGroups()) {
            if (other == gunGroup) continue;
            const int group = AoyiLevelOne(other);
            for (int i = 0; i < drops; ++i) fight.DropWeapon(group, kDropDistance);
        }
        break;
    }
    case 17: {
        const int removed = P(0);
        const int added = P(1);
        fight.RemoveSkill(gunGroup, removed);
        Engine::Log::ErrorF("param---{0}", param);
        AddWeapons(param, added);
        break;
    }
    case 18: case 19: {
        const bool lowest = row.BuffType() == 18;
        // The start value loses to the first real total. A strictly better total clears the list
        // and an equal one joins it, so tied gun groups all gain. For type 18 with totals 4, 2, 2,
        // the 4 is listed first, the first 2 clears it, and the second 2 joins.
        int best = lowest ? 999 : 0;
        std::vector<int> chosen;
        for (int group : fight.RunGunGroups()) {
            const int total = fight.GetTotalLevelByGunGroup(group);
            if (lowest ? total < best : total > best) {
                best = total;
                chosen.clear();
            }
            if (total == best) chosen.push_back(group);
        }
        const int count = P(0);
        for (int group : chosen) AddWeapons(AoyiLevelOne(group), count);
        break;
    }
    case 20: {
        const int more = P(0);
        std::map<int, int> totals;
        std::vector<int> order;
        for (int group : fight.RunGunGroups()) {
            if (!totals.emplace(group, fight.GetTotalLevelByGunGroup(group)).second) {
                throw std::runtime_error("gun group " + std::to_string(group) + " is listed twice in the run");
            }
            order.push_back(group);
        }
        if (order.empty()) break;
        float sum = 0.0f;
        for (const auto& [group, total] : totals) sum += static_cast<float>(total);
        // The average is rounded up. Totals 3, 5 and 6 sum to 14, and 14 / 3 gives 5: the first
        // group gains two weapons, the second is left alone, the third loses one. After that each
        // group gains the extra count.
        const int average = static_cast<int>(std::ceil(sum / static_cast<float>(order.size())));
        for (int group : order) {
            const int difference = totals.at(group) - average;
            if (difference > 0) fight.RemoveSkill(group, difference);
            if (difference < 0) AddWeapons(AoyiLevelOne(group), -difference);
            AddWeapons(AoyiLevelOne(group), more);
        }
        break;
    }
    case 22: {
        const int removed = P(0);
        const int added = P(1);
        const int group = P(2);
        fight.RemoveSkill(gunGroup, removed);
        AddWeapons(group, added);
        break;
    }
    case 24: {
        const int item = P(0);
        // Here param is the number of weapons to add, so a caller that passes no value gets none.
        AddWeapons(AoyiLevelOne(fight.GunGroupOfWeaponItem(item).value_or(0)), param);
        break;
    }
    default: break;
    }
}

} // namespace Kestrune
