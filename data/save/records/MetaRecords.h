/*
 * Each class names its stored members once, and SaveJson uses that list for both directions,
 * descending into the plain structs held in vectors and maps. Reading clears and refills a vector
 * but merges into a map, so map entries absent from the text survive.
 */
#pragma once

// Save records whose contents the meta-game controllers manage; here only their stored layout.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/save/DateTime.h"
#include "data/save/SaveData.h"

namespace Kestrune {

// Both dates travel as ISO text, and a date that cannot be parsed makes the read throw.
struct ActivityData {
    int id = 0;
    bool isOpen = false;
    std::vector<int> hasReward;
    DateTime startTime;
    DateTime endTime;
    KESTRUNE_SAVE_MEMBERS(id, isOpen, hasReward, startTime, endTime)
};

// State of the timed activities by activity name.
class ActivitySaveData : public SaveRecord<ActivitySaveData> {
public:
    static constexpr std::string_view kClassName = "ActivitySaveData";
    // The member has the same name as its element struct, so the type must be qualified with the
    // namespace. The member name is the JSON key as well. An activity found in the text has its
    // whole vector replaced, while other activities stay.
    std::map<std::string, std::vector<Kestrune::ActivityData>> ActivityData;
    KESTRUNE_SAVE_MEMBERS(ActivityData)
};

struct GamePlayTalent {
    int TalentID = 0;
    int TalentEffect = 0;
    // A float is stored in its shortest form: 0.1f becomes 0.1, not 0.10000000149011612.
    float Value = 0.0f;
    int Level = 0;
    bool isNew = false;
    KESTRUNE_SAVE_MEMBERS(TalentID, TalentEffect, Value, Level, isNew)
};

// The in-fight talents by id.
class GamePlayTalentData : public SaveRecord<GamePlayTalentData> {
public:
    static constexpr std::string_view kClassName = "GamePlayTalentData";
    // The integer ids become text keys: id 7 is stored under "7", and a key such as "7a" makes the
    // read throw.
    std::map<int, GamePlayTalent> talentDatas;
    bool isInit = false;
    int hasGetRandomId = 0;
    KESTRUNE_SAVE_MEMBERS(talentDatas, isInit, hasGetRandomId)
};

// Unlocked flag per feature module.
class ModuleUnLockData : public SaveRecord<ModuleUnLockData> {
public:
    static constexpr std::string_view kClassName = "ModuleUnLockData";
    // The values must be JSON true or false; a 0 or 1 in their place throws.
    std::map<int, bool> UnLockDic;
    std::vector<int> UnLocking; // announced and not yet unlocked
    KESTRUNE_SAVE_MEMBERS(UnLockDic, UnLocking)
};

struct MainEquipAttrData {
    int equipAttr = 0;
    float baseValue = 0.0f;
    float subValue = 0.0f;
    float masterValue = 0.0f;
    KESTRUNE_SAVE_MEMBERS(equipAttr, baseValue, subValue, masterValue)
};

// One equipment card; also the value type inside PlayerEquipData.
class EquipData : public SaveRecord<EquipData> {
public:
    static constexpr std::string_view kClassName = "EquipData";
    int EquipId = 0;
    int EquipLevel = 0;
    int mEquipType = 0;
    int UpScore = 0;
    bool HasActive = false;
    bool isNew = false;
    // Cleared before each read, so reading into a filled card does not append duplicates.
    std::vector<MainEquipAttrData> attrValue;
    KESTRUNE_SAVE_MEMBERS(EquipId, EquipLevel, mEquipType, UpScore, HasActive, isNew, attrValue)
};

struct TaiTanTalentData {
    int TalentID = 0;
    int Level = 0;
    KESTRUNE_SAVE_MEMBERS(TalentID, Level)
};

// Talent levels by talent page of the third talent tree.
class TaiTanTalentPageData : public SaveRecord<TaiTanTalentPageData> {
public:
    static constexpr std::string_view kClassName = "TaiTanTalentPageData";
    // A page present in the text gets its list rebuilt from empty, so talents missing from that
    // list are dropped.
    std::map<int, std::vector<TaiTanTalentData>> skillOnDic;
    KESTRUNE_SAVE_MEMBERS(skillOnDic)
};

struct TalentData {
    int TalentID = 0;
    int Level = 0;
    KESTRUNE_SAVE_MEMBERS(TalentID, Level)
};

// One talent page; also held inside PlayerData.
class TalentPageData : public SaveRecord<TalentPageData> {
public:
    static constexpr std::string_view kClassName = "TalentPageData";
    int TalentPageId = 0;
    std::vector<TalentData> talentDatas;
    int choose = 0;
    bool isMax = false;
    KESTRUNE_SAVE_MEMBERS(TalentPageId, talentDatas, choose, isMax)
};

struct WeaponItemData {
    int Id = 0;
    int level = 0;
    bool isUnLock = false;
    KESTRUNE_SAVE_MEMBERS(Id, level, isUnLock)
};

// Weapon talent lists.
class WeaponData : public SaveRecord<WeaponData> {
public:
    static constexpr std::string_view kClassName = "WeaponData";
    std::vector<int> UpWeaponTalentList;
    std::vector<WeaponItemData> weaponTalentList;
    KESTRUNE_SAVE_MEMBERS(UpWeaponTalentList, weaponTalentList)
};

// Energy purchases today, by gems and by advertisements.
class EngergyExchangeData : public SaveRecord<EngergyExchangeData> {
public:
    static constexpr std::string_view kClassName = "EngergyExchangeData";
    int EngergyExchangeByGemTime() const { return byGemTime_; }
    // Changes only the value in memory; writing the record is left to the caller.
    void EngergyExchangeByGemTime(int value) { byGemTime_ = value; }
    int EngergyExchangeByAdsTime() const { return byAdsTime_; }
    void EngergyExchangeByAdsTime(int value) { byAdsTime_ = value; }

    // Written by hand because the stored names differ from the private fields;
    // KESTRUNE_SAVE_MEMBERS would use byGemTime_ and byAdsTime_ as the keys.
    template <typename Self, typename Visitor>
    static void VisitMembers(Self& self, Visitor& visitor) {
        visitor("EngergyExchangeByGemTime", self.byGemTime_);
        visitor("EngergyExchangeByAdsTime", self.byAdsTime_);
    }

private:
    int byGemTime_ = 0;
    int byAdsTime_ = 0;
};

// Equipment cards and the equipped slots.
class PlayerEquipData : public SaveRecord<PlayerEquipData> {
public:
    static constexpr std::string_view kClassName = "PlayerEquipData";
    // Each card is written through EquipData's own member list, so a member added there also
    // appears in every entry here. A stored id not yet in the map starts from a default card, and
    // members missing from its text keep those defaults.
    std::map<int, EquipData> equipList;
    std::map<int, int> equipDic;
    // Stored as a number of its own; reading does not derive it from the size of equipList.
    int count = 0;
    KESTRUNE_SAVE_MEMBERS(equipList, equipDic, count)
};

} // namespace Kestrune
