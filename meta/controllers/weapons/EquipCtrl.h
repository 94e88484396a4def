#pragma once

#include <map>
#include <vector>

#include "data/save/records/MetaRecords.h"
#include "meta/controllers/MetaContext.h"
#include "platform/framework/event/GameEventArgs.h"

namespace Kestrune {

class DataTable_EquipMaster;
class DataTable_EquipSubAttr;
class DataTable_Equipment;
class DataTable_EquipmentLevel;
class MissionQuestCtrl;

// Sent after every change of the pieces.
struct OnEquipDataChangedEventArgs : Framework::GameEventArgsOf<OnEquipDataChangedEventArgs> {
    static OnEquipDataChangedEventArgs* Create() { return Acquire(); }
};

enum class EquipType { Base = 0, Pet = 1, Attack = 2, Ride = 3, Food = 4 };

// One row of the equipment list: a type header, or up to three pieces.
struct EquipShowItem {
    bool isTab = false;
    int equipType = 0;
    std::vector<EquipData*> equips;
};

// Equipment cards: pieces of four types plus a base card per type, levelled with their card item and coins,
// one equipped per type.
class EquipCtrl {
public:
    static constexpr int kPiecesPerRow = 3;

    EquipCtrl(const MetaContext& context, MissionQuestCtrl& quests);

    void InitData();
    std::vector<EquipShowItem> GetShowEquipData() const;
    EquipData* GetBaseCard(int id) const;
    // The owned piece of that id, or null.
    EquipData* Piece(int equipId) const;
    int GetTotalLevel(int type) const;
    // Raises an owned piece by one level when its costs can be paid; false (with a log line for a piece that
    // is not owned) otherwise. The level and the payment are saved together.
    bool UpgradeEquip(int equipId);
    // Equips the piece in its type's slot (the table's "EquipData" operation).
    void SetEquipped(const Kestrune::EquipData& data);
    const std::vector<const DataTable_EquipMaster*>& GetEquipMasterList(int type) const;
    // Gains cards of the piece a card item belongs to; an item no piece names is ignored.
    void AddEquipDataByCard(int cardId, int count);
    void CheckTotalEquipLevel();
    int GetEquipOnPlayerByType(int type) const;
    bool CheckIsNew() const;
    bool CheckIsUnLock() const { return context_.FeatureConditionsMet(ModuleName::Equip); }
    void RefreshRedDot();

    // The cost row of the step from the piece's level; null at the end level or without a row.
    const DataTable_EquipmentLevel* CostRow(const Kestrune::EquipData& data) const;
    bool CheckIsMaxLevel(const Kestrune::EquipData& data) const;
    bool CheckCanUpGrade(const Kestrune::EquipData& data) const;
    // Main attribute lines: the level values, and for a non-base piece the base card's percentages.
    std::vector<MainEquipAttrData> GetAttrValue(const Kestrune::EquipData& data) const;
    std::pair<float, float> GetAttrSubValues(const Kestrune::EquipData& data) const;

    // The piece of a card item (a new, unsaved one when it is not in the record).
    Kestrune::EquipData GetEquipDataByCard(int cardId) const;
    const std::vector<Kestrune::EquipData*>& GetHasActiveBaseCard() const;
    // Replaces the shown piece with the same id in the first list row of its type.
    void RefreshShowItemData(Kestrune::EquipData* data);
    // The mastery bonus of the type's total level on a line: the last mastery row below the total wins.
    float GetMasterValueByEquipType(int type, MainEquipAttrData& data) const;
    std::vector<const DataTable_EquipMaster*> GetAllEquipMasterData() const;
    std::vector<const DataTable_EquipMaster*> GetEquipMasterDataByType(int type) const;
    // Texts 39524 to 39527 for the pet, attack, ride and food types; empty for others.
    static std::string GetEuqipMasterTitle(int type);
    std::vector<const DataTable_EquipSubAttr*> GetSubAttr(const Kestrune::EquipData& data) const;
    // The two main lines with the level's percentages.
    std::vector<MainEquipAttrData> GetBaseAttrValue(const Kestrune::EquipData& data) const;

    const std::vector<EquipShowItem>& showItems() const { return showItems_; }

private:
    const DataTable_Equipment* Row(int equipId) const;
    Kestrune::EquipData NewEquip(const DataTable_Equipment& row) const;
    void DealData();
    void Changed();

    MetaContext context_;
    MissionQuestCtrl& quests_;
    PlayerEquipData* record_;
    std::map<int, std::vector<Kestrune::EquipData*>> equipDic_;
    std::vector<EquipShowItem> showItems_;
    std::map<int, int> cardEquipDic_;
    std::map<int, std::vector<const DataTable_EquipMaster*>> equipMasterDic_;
};

} // namespace Kestrune
