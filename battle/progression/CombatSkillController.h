#pragma once

#include <map>
#include <vector>

#include "app/pools/ISingleton.h"

namespace Kestrune {

class DataTable_SkillGroup;
class DataTable_Skill;

// The battle's weapon lookups: the SkillGroup row of a gun group (its WeaponType) at a level, ordinary or
// mutated, and the shop counters that rogue cards and the shop share.
class CombatSkillController : public ISingleton<CombatSkillController> {
public:
    static constexpr int aoyiQuality = 4;
    static constexpr int aoyiLevel = 8;

    // Indexes the given rows by gun group, in the given order.
    explicit CombatSkillController(const std::vector<DataTable_SkillGroup>& rows);

    // The first ordinary (resp. mutation) row of the gun group at that level; 0 when none, logged when the gun
    // group has no rows at all.
    int GetSkillGroupIdByGunGroupAndLevel(int gunGroup, int level) const;
    int GetAoyiSkillGroupIdByGunGroupAndSkillLevel(int gunGroup, int skillLevel) const;

    // For each skill id, the skill group of the same gun group at level `quality` (0 where a row is missing).
    std::vector<int> GetAllGunGroupListByCurrentList(const std::vector<int>& skillIds, int quality) const;
    const DataTable_SkillGroup* GetSkillGroupTable(int skillId) const;

    // The lowest slot 0..4 the map lacks; -1 when all five are taken.
    template <typename Value>
    static int GetCanUpPos(const std::map<int, Value>& skillUpAreaDic) {
        for (int pos = 0; pos < 5; ++pos) {
            if (!skillUpAreaDic.contains(pos)) return pos;
        }
        return -1;
    }

    // Pass start: the open waiting cells 0 .. n-1 (GameParam 1018).
    void InitUnLockReadyAreaList();
    // Shop start: unlock positions (GameParam 1023) and the next rogue buff's price (GameParam 1021 at the count
    // bought, clamped to its last entry).
    void InitUnLockData();
    void RefreshUnLockCost();

    // Weapons put on the hero by buffs, through the shop: a weapon into the first free slot, every equipped
    // slot turned into one weapon, or one slot.
    void AddSkillInBattle(int skillId) const;
    void ReplaceAllWeapon(int skillId) const;
    void ReplaceSingleWeapon(int pos, int skillId) const;

    std::vector<int> UnLockReadyAreaList;
    int rougeBuffCount = 0;
    int rougeBuffCost = 0;
    int initUnLockPos = 0;
    int unLockListPos = 0;
    int buyCount = 0;

private:
    friend class ISingleton<CombatSkillController>;
    CombatSkillController();

    struct GroupLevel {
        int id = 0;
        int level = 0;
        bool isMutation = false;
    };

    void Index(const std::vector<DataTable_SkillGroup>& rows);
    int Find(int gunGroup, int level, bool mutation) const;
    // The game's own controller reads the loaded SkillGroup table at each lookup.
    bool readsTables_ = false;

    // Gun group -> its rows in table order (the rows given to the constructor).
    std::map<int, std::vector<GroupLevel>> gunGroupDataDic;
};

} // namespace Kestrune
