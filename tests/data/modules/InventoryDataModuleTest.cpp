/*
 * Tests the bag module from first start to save file: starting currencies, grants, spends,
 * purchases and the stored text. BagTest runs the module with a services double and logs the item
 * events and toasts it raises. StartWithServices must run before a test touches bag or items();
 * calling it again after Reopen plays a second launch over the same storage. Results are checked
 * in the live counts, in the logged calls and in the JSON on disk.
 */
#include <gtest/gtest.h>

#include "common/events/ItemEvents.h"
#include "common/events/ToastEventArgs.h"
#include "data/save/records/PlayerData.h"
#include "tests/data/modules/BagFixture.h"

namespace Kestrune {
namespace {

class RecordingServices : public BagServices {
public:
    bool CheckCanGetEnergy() const override { return canGetEnergy; }
    void OpenEnergyExchange() override { ++energyForms; }
    void ReportCollected(int itemId, int count) override { collected.emplace_back(itemId, count); }
    void CheckUnLockWeapon(int itemId) override { weaponCards.push_back(itemId); }
    std::string Text(int id) const override { return "text" + std::to_string(id); }
    // Opens the way to the energy form; while false, a failed energy spend leaves energyForms
    // untouched.
    bool canGetEnergy = false;
    int energyForms = 0;
    std::vector<std::pair<int, int>> collected;
    std::vector<int> weaponCards;
};

// The bag with a log of the item events and toasts it raises at once.
class BagTest : public Testing::BagFixture {
protected:
    BagTest() {
        modules.reset();
        // Subscribed before the modules start, so the grants of the first start are logged as
        // well. Tests that count events clear the list first.
        events.Subscribe(ItemAddedEventArgs::EventId(), Framework::EventHandler::Bind<&BagTest::OnEvent>(this));
        events.Subscribe(ToastEventArgs::EventId(), Framework::EventHandler::Bind<&BagTest::OnEvent>(this));
    }
    void StartWithServices() {
        modules.reset();
        saves = std::make_unique<SaveDataComponent>(*env, "1.0");
        saves->Load();
        modules = std::make_unique<DataModuleManager>(DataModuleContext{*prefs, *saves, tables, events, recording});
        modules->LoadGameData();
        bag = modules->RegistDataModule<InventoryDataModule>();
    }
    void OnEvent(const void*, Framework::GameEventArgs& e) {
        // As gives null for another event type, so one handler can serve both subscriptions.
        if (auto* added = e.As<ItemAddedEventArgs>()) addedEvents.emplace_back(added->itemId, added->itemCount);
        if (auto* toast = e.As<ToastEventArgs>()) toasts.push_back(toast->ToastInfo);
    }
    RecordingServices recording;
    std::vector<std::pair<int, int>> addedEvents;
    std::vector<std::string> toasts;
};

TEST_F(BagTest, FirstStartGrantsTheStartingCurrenciesOnceWithinTheCaps) {
    StartWithServices();
    EXPECT_EQ(bag->GetItemCount(ItemIds::Energy), 30);
    EXPECT_EQ(bag->GetItemCount(ItemIds::Coins), 100); // 150 capped by 4003
    EXPECT_EQ(bag->GetItemCount(ItemIds::Gems), 50);   // 80 capped by 4005
    EXPECT_TRUE(items().hasData);
    EXPECT_EQ(bag->ItemsInBag1().size(), 3u);
    // The sum of the three stacks: 30 energy + 100 coins + 50 gems.
    EXPECT_EQ(bag->GetBag1Num(), 180);
    EXPECT_EQ(SaveJson::Json::parse(OnDisk("Kestrune.PlayerItemData"))["itemPool"]["2000"]["Count"], 100);

    // 7 differs from the start amount and from the cap. A second grant would lift it to 100 and be
    // noticed.
    items().SetItem(ItemIds::Coins, 7);
    Reopen();
    StartWithServices();
    EXPECT_EQ(bag->GetItemCount(ItemIds::Coins), 7); // not granted again
    EXPECT_EQ(items().ItemPool().at(ItemIds::Coins).State, ItemState::InBag);
}

TEST_F(BagTest, GrantsStoreByStorageAreaAndAnnounceEveryPositiveCount) {
    StartWithServices();
    addedEvents.clear();
    // The coins already stand at the cap of 100. The call still returns 5 and announces 5, while
    // the stored count does not move.
    EXPECT_EQ(bag->AddBagItem(ItemIds::Coins, 5), 5);
    EXPECT_EQ(bag->AddBagItem(60, 4), 4); // StorageArea 1: announced only
    EXPECT_EQ(bag->AddBagItem(50, 0), 0);
    // A negative count is handed back as it came, without an event.
    EXPECT_EQ(bag->AddBagItem(50, -2), -2);
    EXPECT_EQ(addedEvents, (std::vector<std::pair<int, int>>{{ItemIds::Coins, 5}, {60, 4}}));
    EXPECT_EQ(bag->GetItemCount(ItemIds::Coins), 100);
    EXPECT_EQ(bag->GetItemCount(60), 0);
    EXPECT_EQ(recording.collected.back(), std::make_pair(ItemIds::Coins, 5)); // the quest counts the whole gain

    bag->AddBagItems({ItemData(60, 2)}); // a stack goes to the record whatever its kind, without events
    EXPECT_EQ(bag->GetItemCount(60), 2);
    EXPECT_EQ(addedEvents.size(), 2u);
    EXPECT_EQ(bag->AddBagItem(999, 3), 0); // no rows: nothing granted
    EXPECT_TRUE(Logged("找不到配置：id = 999, table = DataTable_Item"));

    // Type 4 carries the weapon card tag, so granting item 70 also asks the services to check the
    // weapon unlock.
    bag->AddBagItem(70, 1);
    EXPECT_EQ(recording.weaponCards, std::vector<int>{70});
}

TEST_F(BagTest, SpendsReportFailuresAndNeverSucceedOnUnstoredItems) {
    StartWithServices();
    items().SetItem(ItemIds::Gems, 9);
    // 9 held against 10 asked: nothing is taken in part, the result is 0 and the gems' own toast
    // appears.
    EXPECT_EQ(bag->ConsumeBagItem(ItemIds::Gems, 10), 0);
    EXPECT_EQ(toasts, std::vector<std::string>{"text500114"});
    // A successful spend returns the amount taken and writes at once: 9 - 4 = 5 is on disk both in
    // the item record and, with the others, in the "Saved" blob.
    EXPECT_EQ(bag->ConsumeBagItem(ItemIds::Gems, 4), 4);
    EXPECT_EQ(bag->GetItemCount(ItemIds::Gems), 5);
    EXPECT_TRUE(Logged("Save Data Finished"));
    EXPECT_EQ(SaveJson::Json::parse(OnDisk("Kestrune.PlayerItemData"))["itemPool"]["3000"]["Count"], 5);
    EXPECT_FALSE(OnDisk("Saved").empty());

    // Item 60 is announced but not stored on a grant, so there is nothing to spend. A spend of 0
    // also returns 0, which callers cannot tell from a failure.
    EXPECT_EQ(bag->ConsumeBagItem(60, 1), 0);
    EXPECT_EQ(bag->ConsumeBagItem(ItemIds::Coins, 0), 0);
    EXPECT_EQ(bag->ConsumeBagItem(50, 1), 0);
    EXPECT_EQ(toasts.back(), "Item 50 Not Enough To Reduce");

    toasts.clear();
    // Energy has its own path: too little of it raises no toast, and the exchange form opens when
    // the services allow it.
    items().SetItem(ItemIds::Energy, 0);
    bag->ConsumeBagItem(ItemIds::Energy, 5);
    EXPECT_EQ(recording.energyForms, 0);
    recording.canGetEnergy = true;
    bag->ConsumeBagItem(ItemIds::Energy, 5);
    EXPECT_EQ(recording.energyForms, 1);
    EXPECT_TRUE(toasts.empty());
}

TEST_F(BagTest, CanConsumeNeedsAtLeastOneAndCountsInsertNothing) {
    StartWithServices();
    EXPECT_FALSE(bag->GetCanConsume(50, 0));
    EXPECT_EQ(bag->GetItemCount(50), 0);
    // Asking for a count must not create an entry, or reads would change what gets saved.
    EXPECT_FALSE(items().ItemPool().contains(50));
    bag->AddBagItem(50, 1);
    EXPECT_TRUE(bag->GetCanConsume(50, 0));
    EXPECT_FALSE(bag->GetCanConsume(50, 2));
}

TEST_F(BagTest, ExperienceRaisesTheLevelThroughThePlayerRecord) {
    struct Levels : IPlayerRecordRules {
        explicit Levels(const InventoryDataModule*& bag) : bag_(bag) {}
        int PlayerLevelCount() const override { return 3; }
        // Levels 1 and 2 ask for 10 and 20. The 35 granted below covers both even when added up,
        // and the count of 3 levels ends the climb.
        int PlayerLevelExp(int level) const override { return level * 10; }
        int HeldExperience() const override { return bag_->GetItemCount(ItemIds::Experience); }
        void OnLevelGained(int, ItemGetSource) override {}
        void ReportStagePlayTime(int, int) override {}
        const InventoryDataModule*& bag_;
    };
    StartWithServices();
    // Levels holds a reference to a pointer to const, which cannot bind to the non-const pointer
    // bag, hence this separate variable.
    const InventoryDataModule* view = bag;
    Levels levels(view);
    saves->GetData<PlayerData>()->SetRules(&levels);
    bag->AddBagItem(ItemIds::Experience, 35);
    EXPECT_EQ(saves->GetData<PlayerData>()->level, 3);
}

TEST_F(BagTest, BuySpendsTheCostAndGrantsTheGoods) {
    StartWithServices();
    items().SetItem(ItemIds::Gems, 10);
    // The price of 11 exceeds the 10 held. The next purchase needs exactly 10, so it also proves
    // that the failed one took nothing.
    EXPECT_FALSE(bag->Buy(ItemData(50, 1), ItemData(ItemIds::Gems, 11)));
    EXPECT_TRUE(bag->Buy(ItemData(50, 2), ItemData(ItemIds::Gems, 10)));
    EXPECT_EQ(bag->GetItemCount(ItemIds::Gems), 0);
    EXPECT_EQ(bag->GetItemCount(50), 2);
    const auto stored = SaveJson::Json::parse(OnDisk("Kestrune.PlayerItemData"));
    EXPECT_EQ(stored["itemPool"]["50"]["Count"], 2);
    // A stack spent down to 0 keeps its entry in the file.
    EXPECT_EQ(stored["itemPool"]["3000"]["Count"], 0);
}

TEST_F(BagTest, BlobKeepsTheBagTextAndSurvivesAnUnreadableCopy) {
    StartWithServices();
    modules->Save();
    const auto blob = SaveJson::Json::parse(OnDisk("Saved"));
    // Compared as exact text, so key order and the set of sections matter. The bag's section is
    // JSON stored as a string inside JSON, hence the escaped quotes.
    EXPECT_EQ(blob.dump(), R"({"DataNormal":{"Time":57600,"ProcedureData":"","PlayerData":"","InventoryData":)"
                           R"("{\"ItemsInBag1Inventory\":[]}","PlayerItemData":"","CampData":"",)"
                           R"("PlayerQuestData":"","PlayerEquipData":"","OpenUIData":""}})");
    // Not valid JSON. Loading it logs an error and leaves the time and the registered modules as
    // they were.
    prefs->SetString("Saved", "{oops");
    modules->LoadGameData();
    EXPECT_EQ(modules->GetTime(), 57600);
    EXPECT_TRUE(Logged("\"Saved\" cannot be read"));
    EXPECT_TRUE(modules->HasDataModule<InventoryDataModule>());
    // After unregistering, a lookup answers null instead of creating the module anew.
    modules->UnRegister<InventoryDataModule>();
    EXPECT_EQ(modules->GetDataModule<InventoryDataModule>(), nullptr);
    EXPECT_THROW(TypeNamePair(nullptr), std::invalid_argument);
}

} // namespace
} // namespace Kestrune
