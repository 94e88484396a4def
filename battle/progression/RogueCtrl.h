#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/fight/FightTypes.h"

namespace Framework {
class DataTableComponent;
}

namespace Kestrune {

class DataTable_SkillBuff;
class DataTable_RoguePre;
class FightData_Main;
class IRogueFight;
class PlayerData;

// One offer occasion: which, and its position (stage position - 2, or hero level - 2).
struct RogueData {
    RandomSelectSkillType type = RandomSelectSkillType::LevelUp;
    int index = 0;
};

// Decides which cards a pass offers: builds the run's four pools at the pass start, draws the offer of each
// occasion, counts the cards taken and carries its run state through the resume snapshot.
class RogueCtrl {
public:
    static constexpr int kFallbackCard = 1183;

    // The instance over the game's tables and live player record (rebuilt when the tables change).
    static RogueCtrl& Instance();

    RogueCtrl(const Framework::DataTableComponent& tables, std::function<PlayerData*()> player);

    void InitPreRogue();
    void ReadProcess(FightData_Main& mainData);
    void SaveProcess(FightData_Main& mainData) const;
    // The SkillBuff ids offered; throws when the draw fails (the caller logs it and offers nothing).
    std::vector<int> GetInGameRogues(const RogueData& mRogueData);
    void AddSelectId(int chooseRogueId, bool isRefreshCombain = false);

    static bool CheckIsWeaponRogue(const DataTable_SkillBuff& row);
    bool CheckIsUnLock(const DataTable_SkillBuff& row) const;

    // Read by the fight controller and the card views.
    std::map<int, int> gunDropDic;       // gun group -> gun-drop card
    std::map<int, int> gunGroupAoyiDic;  // gun group -> mutation card, in insertion order of first appearance
    std::vector<int> gunGroupAoyiOrder;
    std::vector<int> gunPosList;
    std::map<int, int> revalanceDic;  // variant -> base card
    std::map<int, int> rogueLevelDic;
    int type3RoguePlayId = 0;
    std::vector<int> type3RogueList;
    int rougeTime = 0;
    int type1RoguePlayTime = 0;
    std::vector<int> choosePropList;
    std::vector<int> hasGunList;
    std::map<int, std::vector<int>> rogueGamePools;
    int roguePreId = 0;

private:
    const DataTable_SkillBuff& Row(int id) const;
    const DataTable_SkillBuff* FindRow(int id) const;
    void BuildPools();
    int Level(int id) const;
    int CurrentWeaponGroup(int gunGroup) const;
    bool CheckCanInPool(const DataTable_SkillBuff& row, std::string& log) const;
    std::vector<int> NormalList(const std::optional<std::string>& condition, const std::string& pooLimit,
                                std::string& log) const;
    std::vector<int> WeaponList() const;
    std::vector<int> ClownList(int position);
    std::vector<int> PickWithLimit(int pool, const std::string& pooLimit, bool levelledCandidates) const;
    void RecordOffer(const std::vector<int>& ids);
    PlayerData& Player() const;

    const Framework::DataTableComponent& tables_;
    std::function<PlayerData*()> player_;
    std::vector<int> rowOrder_;
    std::map<int, std::vector<int>> roguesByTypeID;
    std::map<int, int> typeCountDic;
    const DataTable_RoguePre* preData_ = nullptr;
};

} // namespace Kestrune
