#pragma once

#include <map>
#include <vector>

#include "data/random/RandomGroupTypeAndResult.h"
#include "data/save/DateTime.h"
#include "data/save/SaveData.h"
#include "data/save/records/MetaRecords.h"
#include "data/save/records/PlayerItemData.h"
#include "data/save/records/RewardItem.h"

namespace Kestrune {

struct Email {
    int EmailID = 0;
    int EmailType = 0;
    std::string EmailTitle;
    std::string EmailBody;
    std::vector<RewardItem> rewardList;
    int64_t time = 0;
    int state = 0;
    KESTRUNE_SAVE_MEMBERS(EmailID, EmailType, EmailTitle, EmailBody, rewardList, time, state)
};

struct ShopItemData {
    int Id = 0;
    int BuyTime = 0;
    KESTRUNE_SAVE_MEMBERS(Id, BuyTime)
};

struct DailyShopItem {
    int Pos = 0;
    int ShopItemId = 0;
    int BuyTime = 0;
    int ShopSlotId = 0;
    KESTRUNE_SAVE_MEMBERS(Pos, ShopItemId, BuyTime, ShopSlotId)
};

struct ShopChestItemData {
    int id = 0;
    int adsCount = 0;
    DateTime lastWatchVideoTime;
    RandomGroupTypeAndResult randomResult{RandomGroupResultRecordType::GroupAndItems, RandomGroupTreeResultType::None,
                                          RandomGroupExecuteLimitType::ByGroupHistory, RandomGroupItemsFromType::Table};
    KESTRUNE_SAVE_MEMBERS(id, adsCount, lastWatchVideoTime, randomResult)
};

// What the player record needs of the game for its level-up check and quest reports.
class IPlayerRecordRules {
public:
    virtual ~IPlayerRecordRules() = default;
    virtual int PlayerLevelCount() const = 0;
    // The Exp of the PlayerLevel row `level`.
    virtual int PlayerLevelExp(int level) const = 0;
    virtual int HeldExperience() const = 0;
    // After a level was gained: analytics, the queued level-up form.
    virtual void OnLevelGained(int newLevel, ItemGetSource source) = 0;
    // Quest progress of kind PassPlayTime, set mode, for a stage.
    virtual void ReportStagePlayTime(int stage, int time) = 0;
};

// The player's account record.
class PlayerData : public SaveRecord<PlayerData> {
public:
    static constexpr std::string_view kClassName = "PlayerData";

    PlayerData();
    PlayerData(const PlayerData&) = delete;
    PlayerData& operator=(const PlayerData&) = delete;

    std::vector<Email> emailList;
    std::vector<ShopItemData> shopDataList;
    std::map<int, DailyShopItem> dailyShopList;
    std::map<int, RandomGroupTypeAndResult> dailyShopRandomResult;
    std::map<int, ShopChestItemData> chestShopData;
    DateTime offlineTime; // the previous run's last write; never stored
    std::vector<int> hasSystemEmail;
    int dayLoginTime = 0;
    TalentPageData talentData;
    int playTimes = 0;
    std::map<int, int> stagePlayTime;
    bool HasGetRewardIdle = false;
    int hasRewardAdsTime = 0;
    DateTime registTime;
    int loginDays = 0;
    DateTime lastLoginTime;
    bool isFirstTime = true;
    DateTime energyRecoverTime;
    int level = 1;
    std::map<int, int> rougeRandomHistory;
    std::map<int, int> rougeChooseHistory;
    RandomGroupTypeAndResult randomTypeAndResult{RandomGroupResultRecordType::Items, RandomGroupTreeResultType::None,
                                                 RandomGroupExecuteLimitType::ByGroupHistory,
                                                 RandomGroupItemsFromType::Table};
    std::vector<int> lastRougeList;
    int lastRoguePreId = 0;
    std::map<int, int> rogueCombineMaxStrenth;
    // The latest local time a day check of the meta-game clock has seen.
    DateTime lastSyncTime;
    RandomGroupTypeAndResult rogueTypePathRadom{RandomGroupResultRecordType::GroupAndItems,
                                                RandomGroupTreeResultType::None,
                                                RandomGroupExecuteLimitType::ByGroupHistory,
                                                RandomGroupItemsFromType::Table};

    int64_t OfflineTimeTicks() const { return offlineTimeTiks; }
    void SetRules(IPlayerRecordRules* rules) { rules_ = rules; }

    // Takes the moment of the previous run's last write (or now on a new record).
    void InitNotSavedOrVersionChanged() override;

    void AddPlayTime();
    void SetPlayTime(int time);
    // Keeps the longest play time per stage; writes in any case.
    void SetPlayPassTime(int stage, int time);
    // Raises the level while the experience inside it reaches the next one; each level is written.
    void CheckUpLevel(ItemGetSource expGetSource);
    int GetCurrentLevelExp() const;
    void SetHasGetRewardValue(bool value);

    KESTRUNE_SAVE_MEMBERS(emailList, shopDataList, dailyShopList, dailyShopRandomResult, chestShopData,
                          offlineTimeTiks, hasSystemEmail, dayLoginTime, talentData, playTimes, stagePlayTime,
                          HasGetRewardIdle, hasRewardAdsTime, registTime, loginDays, lastLoginTime, isFirstTime,
                          energyRecoverTime, level, rougeRandomHistory, rougeChooseHistory, randomTypeAndResult,
                          lastRougeList, lastRoguePreId, rogueCombineMaxStrenth, rogueTypePathRadom, lastSyncTime)

protected:
    // Stamps the local time of the write.
    void BeforeWrite() override;

private:
    int64_t offlineTimeTiks = 0;
    IPlayerRecordRules* rules_ = nullptr;
};

} // namespace Kestrune
