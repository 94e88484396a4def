#pragma once

#include <vector>

#include "data/modules/BaseDataModule.h"
#include "data/save/records/PlayerItemData.h"
#include "data/save/records/RewardItem.h"

namespace Kestrune {

class DataModuleManager;
class PlayerData;

// The bag: every item is granted, spent and counted here. Counts live in the item record; only items whose
// ItemType has StorageArea 0 are stored; coins and gems are capped by GameParam 4003 and 4005.
class InventoryDataModule final : public BaseDataModule, private IItemRecordRules {
public:
    struct VolumeData {
        int Height = 1115;
        int Width = 3111;
    };
    struct InventoryData {
        std::vector<ItemData> ItemsInBag1Inventory;
        KESTRUNE_SAVE_MEMBERS(ItemsInBag1Inventory)
    };

    explicit InventoryDataModule(DataModuleManager& manager);
    ~InventoryDataModule() override;

    // Grants by id: stores when the item is stored, and announces every positive grant. Returns the count,
    // or 0 for an item without rows.
    int AddBagItem(int id, int count, ItemGetSource getSource = ItemGetSource::None);
    // Grants a stack to the item record; no storage rule, no bag events.
    int AddBagItem(const ItemData& item);
    void AddBagItems(const std::vector<ItemData>& items);
    // Spends stored items; the result is 0 when too few are held or the item is not stored.
    int ConsumeBagItem(int id, int count, bool checkCount = false);
    void ConsumeItem(int id, int count) { ConsumeBagItem(id, count, false); }
    bool GetCanConsume(int id, int count) const;
    int GetBag1ItemCount(int id) const;
    int GetItemCount(int id) const { return GetBag1ItemCount(id); }
    int GetBag1Num() const;
    void OnBagDataRefresh();
    // Spends `costData` and grants `getData` with a reward panel; false when the cost cannot be paid.
    bool Buy(const ItemData& getData, const ItemData& costData);

    void InitBagData();
    void InitDefault() override;
    void SetDataJson(const std::string& json) override;
    std::string GetDataJson() const override;

    const std::vector<ItemData*>& ItemsInBag1() const { return itemsInBag1_; }
    int BagVolume1() const { return PlayerBag1Data.Height * PlayerBag1Data.Width; }

    VolumeData PlayerBag1Data;

private:
    int GameParamInt(int paramId) const override;
    ItemRecordKind KindOf(int itemId) const override;
    void OnItemAdded(int itemId, int addCount, ItemGetSource source, ItemRecordKind kind) override;
    void OnItemSpent(int itemId) override;
    void OnNotEnough(int itemId) override;

    void RebuildBagList();
    void Toast(std::string text, bool queued);

    DataModuleManager& manager_;
    PlayerItemData& items_;
    PlayerData* player_;
    InventoryData data_;
    std::vector<ItemData*> itemsInBag1_;
};

} // namespace Kestrune
