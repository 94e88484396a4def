#pragma once

#include <vector>

#include "data/save/records/MetaRecords.h"
#include "meta/controllers/MetaContext.h"

namespace Framework {
class GameEventArgs;
}

namespace Kestrune {

class DataTable_ThirdTalent;
class MissionQuestCtrl;

// The titan talent tree: owned talents by talent type with their bought levels, the purchase of a level, and
// the effect queries the battle, the item grants and the energy cap read.
class TaiTanTalentCtrl {
public:
    static constexpr int kCoinCapParam = 4003;

    TaiTanTalentCtrl(const MetaContext& context, MissionQuestCtrl& quests);
    ~TaiTanTalentCtrl();
    TaiTanTalentCtrl(const TaiTanTalentCtrl&) = delete;
    TaiTanTalentCtrl& operator=(const TaiTanTalentCtrl&) = delete;

    // Binds the record, registers the Talent badge and saves on every level change.
    void InitData();
    bool CheckIsNew();
    bool CheckIsUnLock() const { return context_.FeatureConditionsMet(ModuleName::Talent); }

    int GetTalentItemTotalLevel(int type);
    TaiTanTalentData* GetTalentItemData(int type, int talentID);
    // Appends a new entry (not saved here).
    TaiTanTalentData& AddTalentItemData(int type, int talentID, int level);
    // The entry of a row, added with level 0 the first time it is asked for.
    TaiTanTalentData& GetOrAddTalentItemData(const DataTable_ThirdTalent& row);
    void RemoveTalentItemData(int type, int talentID);
    void SyncWeaponTalent(int type, std::vector<TaiTanTalentData> talents);
    int GetTopTalentId() const { return TopTalentId(1); }
    int GetTopExtentTalentId() const { return TopTalentId(4); }
    const DataTable_ThirdTalent* GetFoureTypeTalentItemByOrdr(int order) const;
    int GetMinFourTalentOrder();
    int GetMaxFourTalentOrder();

    // The price of the step from `level` to the next in the row's first cost item; -1 when the row has none.
    static int LevelPrice(const DataTable_ThirdTalent& row, int level);
    // Buys one level of the talent of that row: nothing at the top level or when the bag cannot pay;
    // otherwise pays, counts the quest, raises the level and saves the record with the payment at once.
    bool BuyLevel(int talentId);
    // One level up with its queued change event (the record is saved on the event).
    void UpDataLeve(TaiTanTalentData& talent);

    std::vector<int> GetTotalBuffs() const;
    int GetShopFreeChance() const { return SumOf(3); }
    // Extra percent of `itemID` in a grant.
    int ItemGetMore(int itemID) const;
    int GetWeaponLevelUp() const { return SumOf(5); }
    int MergWeaponLevelUp() const { return SumOf(6); }
    int GetMaxGold() const { return SumOf(9); }
    int GetTiliLimit() const { return SumOf(10); }
    // The coin cap raised by the coin-cap talents.
    int GetMaxGoldOver() const;

    const TaiTanTalentPageData* talentData() const { return talentData_; }

private:
    void SaveDate(const void* sender, Framework::GameEventArgs& e);
    int TopTalentId(int type) const;
    int SumOf(int effectType) const;
    // Calls `visit(row, value)` for every owned talent with a level of the effect type, in walk order.
    template <typename Visit>
    void ForEachEffect(int effectType, Visit&& visit) const;

    MetaContext context_;
    MissionQuestCtrl& quests_;
    TaiTanTalentPageData* talentData_ = nullptr;
    int minOrderID_ = 1000;
    int maXSOrderID_ = -1;
    bool subscribed_ = false;
};

} // namespace Kestrune
