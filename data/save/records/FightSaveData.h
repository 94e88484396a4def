#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/random/RandomGroupTypeAndResult.h"
#include "data/save/DateTime.h"
#include "data/save/SaveData.h"

namespace Kestrune {

// Base of the resume snapshots of a running pass.
class FightData {
public:
    virtual ~FightData() = default;
    virtual int fightType() const = 0;
    virtual void CleanSave() {}
    // Full class name and module, as the "$type" member names it.
    virtual std::string_view TypeName() const = 0;
    virtual void WriteMembers(SaveJson::Json& out) const = 0;
    virtual void ReadMembers(const SaveJson::Json& in) = 0;
    // The snapshot class that a "$type" text names, or null.
    static std::unique_ptr<FightData> Create(std::string_view typeName);
};

struct SkillShopData {
    int skillGroupId = 0;
    int skillLevel = 0;
    KESTRUNE_SAVE_MEMBERS(skillGroupId, skillLevel)
};

struct RougeSaveBuff {
    int id = 0;
    int lastUseNumber = 0;
    KESTRUNE_SAVE_MEMBERS(id, lastUseNumber)
};

struct VyxRoleHitData {
    int hitType = 0;
    int damageTime = 0;
    float damageNum = 0.0f;
    KESTRUNE_SAVE_MEMBERS(hitType, damageTime, damageNum)
};

struct VyxRougeBuffList {
    std::vector<int> show_skill;
    int select_skill = 0;
    KESTRUNE_SAVE_MEMBERS(show_skill, select_skill)
};

// The snapshot of a main run.
class FightData_Main final : public FightData {
public:
    static constexpr std::string_view kTypeName = "Kestrune.FightData_Main, Kestrune";

    int fightType() const override { return 0; }
    std::string_view TypeName() const override { return kTypeName; }
    void WriteMembers(SaveJson::Json& out) const override;
    void ReadMembers(const SaveJson::Json& in) override;
    // Empties the collections of the run; the other members stay.
    void Clear();

    int passId = 0;
    int stageId = 0;
    int stageIndex = 0;
    float passTime = 0.0f;
    bool isEndlessMode = false;
    int savePhase = 0;
    int keyCount = 0;
    int currentLevel = 0;
    float exp = 0.0f;
    int randomSkillGroup = 0;
    int randomBeforeBossBuffGroup = 0;
    int randomAfterBossBuffGroup = 0;
    std::map<int, int> weaponList;
    std::map<int, SkillShopData> currentUpWeaponDic;
    std::vector<int> skillBagList;
    std::vector<RougeSaveBuff> skillBuffList;
    std::map<int, int> rougeBuffTime;
    std::vector<int> hasWeaponTypeList;
    std::optional<RandomGroupTypeAndResult> randomTypeAndResult;
    std::map<int, RandomGroupTypeAndResult> rougeBuffRandom;
    std::map<int, float> weaponDamageDic;
    std::map<int, int> monstKillData;
    std::map<int, int> pickableData;
    std::vector<VyxRoleHitData> roleHitData;
    std::string VyxRebornData;
    float recoverHP = 0.0f;
    std::optional<RandomGroupTypeAndResult> rougeResult;
    std::optional<RandomGroupTypeAndResult> rougeBuffResult;
    std::optional<RandomGroupTypeAndResult> rougeResult_Boss;
    std::optional<RandomGroupTypeAndResult> rougeBuffResult_Boss;
    std::optional<RandomGroupTypeAndResult> rougeTimeResult;
    std::vector<VyxRougeBuffList> buffVyxList;
    DateTime startTime;
    float hp = 0.0f;
    float hpMax = 0.0f;
    int rogueGamePathID = 0;
    int rougeTime = 0;
    int roguePreId = 0;
    int type1RogueTime = 0;
    int type3RogueId = 0;
    std::map<int, std::vector<int>> rogueGameIdPools;
    std::map<int, float> combineStrenth;
    std::map<int, int> continuousCombineTime;
    std::map<int, int> continuousNoCombineTime;
    std::map<int, int> hasRandomCombineCountDic;
    std::map<int, int> giveUpRogueList;
    std::vector<int> rogueList;
    std::map<int, int> rogueLevelDic;
    std::vector<int> choosePropList;
    std::vector<int> type3RogueList;
    std::vector<int> m_CurrentWeaponList;
    // The weapon shop's waiting area, its offers not taken, its open waiting cells, the rerolls paid and the
    // rogue-buff chances spent.
    std::map<int, SkillShopData> shopReadyAreaDic;
    std::vector<int> shopOfferCells;
    std::vector<int> shopUnLockReadyAreaList;
    int shopRerollCount = 0;
    int shopRougeBuffCount = 0;

    template <typename Self, typename Visitor>
    static void VisitMembers(Self& self, Visitor& visitor) {
        VisitRunMembers(self, visitor);
        visitor.ReadOnly("fightType", self.fightType());
    }

private:
    template <typename Self, typename Visitor>
    static void VisitRunMembers(Self& self, Visitor& visitor);
};

// The resume snapshot of a running pass (null when none). The resume path is off: nothing writes one.
class FightSaveData : public SaveRecord<FightSaveData> {
public:
    static constexpr std::string_view kClassName = "FightSaveData";
    static constexpr bool openSave = false;

    std::unique_ptr<FightData> savedData;
    std::unique_ptr<FightData> tempData; // never stored

    // Drops the snapshot (after its own clean-up) and writes the record.
    void CleanSave();

    KESTRUNE_SAVE_MEMBERS(savedData)
};

namespace SaveJson {
// A snapshot is written with "$type" first; on reading "$type" picks the class.
template <>
struct Codec<std::unique_ptr<FightData>> {
    static void Write(Json& out, const std::unique_ptr<FightData>& v);
    static void Read(const Json& in, std::unique_ptr<FightData>& v);
};
} // namespace SaveJson

} // namespace Kestrune
