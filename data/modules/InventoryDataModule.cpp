/*
 * Runs the player's bag on top of the saved item record: it adds, spends, counts and buys items
 * there and announces changes through events. The record owns the stacks, while itemsInBag1_ holds
 * only pointers to them, built during set-up. The module installs itself as the record's rules,
 * and its last methods supply the item kind and the reactions to items added, spent or lacking.
 * The item record has to be loaded before the module is constructed.
 */
#include "data/modules/InventoryDataModule.h"

#include <fmt/format.h>

#include "common/events/ItemEvents.h"
#include "common/events/ToastEventArgs.h"
#include "data/items/ItemRows.h"
#include "data/modules/DataModuleManager.h"
#include "data/save/SaveDataComponent.h"
#include "data/save/records/PlayerData.h"
#include "platform/framework/event/EventComponent.h"

namespace Kestrune {
namespace {

// The first three are GameParam rows with the starting amounts; the other three are text ids for
// toasts.
constexpr int kEnergyStartParam = 4001;
constexpr int kCoinStartParam = 4002;
constexpr int kGemStartParam = 4004;
constexpr int kBagFullText = 12;
constexpr int kNoCoinsText = 500115;
constexpr int kNoGemsText = 500114;

PlayerItemData& ItemRecord(DataModuleManager& manager) {
    auto* items = manager.context().saves.GetData<PlayerItemData>();
    // items_ is a reference bound for the module's lifetime, so a missing record must stop
    // construction here.
    if (!items) throw std::logic_error("the bag needs the loaded item record");
    return *items;
}

} // namespace

InventoryDataModule::InventoryDataModule(DataModuleManager& manager)
    : manager_(manager), items_(ItemRecord(manager)), player_(manager.context().saves.GetData<PlayerData>()) {
    items_.SetRules(this);
}

// Detaches the module so that the record keeps no pointer to a destroyed object; the record must
// therefore outlive the module.
InventoryDataModule::~InventoryDataModule() { items_.SetRules(nullptr); }

// Returns the count accepted: 0 for an id without a type row, and a count of zero or less
// unchanged, both without events. A type whose StorageArea is not 0 is not stored, yet its events
// fire and the full count is returned.
int InventoryDataModule::AddBagItem(int id, int count, ItemGetSource getSource) {
    const auto& tables = manager_.context().tables;
    const DataTable_ItemType* type = FindItemTypeRow(tables, id);
    if (count <= 0) return count;
    if (!type) return 0;
    if (type->StorageArea() == 0) items_.AddItem(id, count, getSource);
    auto& events = manager_.context().events;
    events.Fire(this, OnBagDataChangedEventArgs::Create());
    // FireNow reaches its listeners inside this call, while the event above waits in the queue, so
    // ItemAdded is handled first.
    events.FireNow(this, ItemAddedEventArgs::Create(id, count));
    return count;
}

// Goes straight to the record, with no type lookup and no bag events from here; set-up uses it for
// the starting items.
int InventoryDataModule::AddBagItem(const ItemData& item) {
    items_.AddItem(item.ItemID, item.Count, ItemGetSource::None);
    return item.Count;
}

void InventoryDataModule::AddBagItems(const std::vector<ItemData>& items) {
    for (const auto& item : items) AddBagItem(item);
}

// Spends all or nothing: the result is `count` on success and 0 otherwise, never a part. The
// change event is fired even when nothing was spent, except for a count of zero or less, which
// returns early.
int InventoryDataModule::ConsumeBagItem(int id, int count, bool) {
    if (count <= 0) return count;
    const DataTable_ItemType* type = FindItemTypeRow(manager_.context().tables, id);
    int result = 0;
    if (type && type->StorageArea() == 0) {
        result = items_.ReduceItemCount(id, count) ? count : 0;
    } else if (type) {
        Engine::Log::WarningF("Item {} is not stored and cannot be spent", id);
    }
    manager_.context().events.Fire(this, OnBagDataChangedEventArgs::Create());
    return result;
}

bool InventoryDataModule::GetCanConsume(int id, int count) const {
    return items_.GetItemCountById(id) >= std::max(count, 1);
}

int InventoryDataModule::GetBag1ItemCount(int id) const { return items_.GetItemCountById(id); }

int InventoryDataModule::GetBag1Num() const {
    int64_t sum = 0;
    // Sums in 64 bits and clamps, so two stacks of 2000000000 give 2147483647 instead of
    // overflowing. The counts are read live through the pointers.
    for (const ItemData* stack : itemsInBag1_) sum += stack->Count;
    return static_cast<int>(std::min<int64_t>(sum, std::numeric_limits<int>::max()));
}

void InventoryDataModule::OnBagDataRefresh() {
    manager_.context().events.Fire(this, OnBagDataChangedEventArgs::Create());
}

bool InventoryDataModule::Buy(const ItemData& getData, const ItemData& costData) {
    if (!GetCanConsume(costData.ItemID, costData.Count)) return false;
    // The payment must succeed in full before the goods are added. With a cost count of 0, the
    // check above still wants one of the item held, but then nothing is spent: ConsumeBagItem
    // returns 0, which equals the cost.
    if (ConsumeBagItem(costData.ItemID, costData.Count) != costData.Count) return false;
    AddBagItem(getData.ItemID, getData.Count, ItemGetSource::None);
    items_.Save(); // the goods are as durable as the payment
    manager_.context().services.OpenReward(
        RewardItem(getData.ItemID, getData.Count, ItemQuality::Green, RewardGoodType::None));
    return true;
}

void InventoryDataModule::InitDefault() {
    data_ = {};
    InitBagData();
}

void InventoryDataModule::SetDataJson(const std::string& json) {
    data_ = {};
    try {
        SaveJson::Read(SaveJson::Json::parse(json), data_);
    } catch (const std::exception& error) {
        Engine::Log::ErrorF("The bag's data cannot be read ({}); it starts new", error.what());
        // Only data_ starts new; the stacks live in the item record and are not touched by an
        // unreadable text.
        data_ = {};
    }
    InitBagData();
}

std::string InventoryDataModule::GetDataJson() const { return SaveJson::ToJson(data_).dump(); }

void InventoryDataModule::InitBagData() {
    PlayerBag1Data = {};
    itemsInBag1_.clear();
    // Set-up can run again on a reload or reset, and hasData keeps the starting items from being
    // granted a second time.
    if (items_.hasData) {
        RebuildBagList();
        return;
    }
    const auto& tables = manager_.context().tables;
    AddBagItem(ItemData(ItemIds::Energy, Kestrune::GameParamInt(tables, kEnergyStartParam)));
    AddBagItem(ItemData(ItemIds::Coins, Kestrune::GameParamInt(tables, kCoinStartParam)));
    AddBagItem(ItemData(ItemIds::Gems, Kestrune::GameParamInt(tables, kGemStartParam)));
    // Set before Save so that the flag is stored together with the starting items.
    items_.hasData = true;
    items_.Save();
    RebuildBagList();
    manager_.context().events.Fire(this, OnDataSaveChangedEventArgs::Create(&items_));
}

// Each id occurs once in the item record, so a stack never meets another of its id here.
void InventoryDataModule::RebuildBagList() {
    const size_t capacity = static_cast<size_t>(BagVolume1());
    for (auto& [id, stack] : items_.ItemPool()) {
        // Capacity counts stacks, not single items. With room for 2 and three ids in the record,
        // two are listed, one toast is queued and the third stays in the record, unlisted and with
        // its State unchanged.
        if (itemsInBag1_.size() >= capacity) {
            Toast(manager_.context().services.Text(kBagFullText), true);
            return;
        }
        stack.State = ItemState::InBag;
        // Points into the record's pool, so the list must be rebuilt if a stack is removed or
        // moved there.
        itemsInBag1_.push_back(&stack);
    }
}

void InventoryDataModule::Toast(std::string text, bool queued) {
    auto& events = manager_.context().events;
    auto* toast = ToastEventArgs::CreateMessage(text);
    if (queued) {
        events.Fire(this, toast);
    } else {
        events.FireNow(this, toast);
    }
}

int InventoryDataModule::GameParamInt(int paramId) const {
    return Kestrune::GameParamInt(manager_.context().tables, paramId);
}

ItemRecordKind InventoryDataModule::KindOf(int itemId) const {
    return ItemKindOf(FindItemTypeRow(manager_.context().tables, itemId));
}

void InventoryDataModule::OnItemAdded(int itemId, int addCount, ItemGetSource source, ItemRecordKind kind) {
    auto& services = manager_.context().services;
    // player_ is null when no player record was found at construction; the level check is then
    // skipped, while the quest report below still runs.
    if (kind == ItemRecordKind::Exp && player_) player_->CheckUpLevel(source);
    if (kind == ItemRecordKind::EquipCard) services.CheckUnLockWeapon(itemId);
    services.ReportCollected(itemId, addCount);
}

// Saves the whole data-module blob, which in turn calls this module's GetDataJson.
void InventoryDataModule::OnItemSpent(int) { manager_.Save(); }

void InventoryDataModule::OnNotEnough(int itemId) {
    const auto& services = manager_.context().services;
    switch (itemId) {
    case ItemIds::Coins: Toast(services.Text(kNoCoinsText), false); break;
    case ItemIds::Gems: Toast(services.Text(kNoGemsText), false); break;
    case ItemIds::Energy:
        // When energy cannot be obtained, nothing is shown, not even a toast.
        if (services.CheckCanGetEnergy()) manager_.context().services.OpenEnergyExchange();
        break;
    default: Toast(fmt::format("Item {} Not Enough To Reduce", itemId), false); break;
    }
}

} // namespace Kestrune
