/*
 * Exercises item grants, spends, sorting and text helpers of DataUtils against a real bag and real
 * item tables. The fixture takes its tables from BagFixture, builds the module manager with its
 * own text service and wires DataUtils to the bag and to a grants double. An AddItem call can
 * therefore be checked in two places: the counts in the bag and the vectors the double fills.
 * Toasts come back through the event component into a list. The plain TEST cases at the end call
 * static helpers and need no fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "common/events/ToastEventArgs.h"
#include "data/items/DataUtils.h"
#include "data/items/ItemGrantServices.h"
#include "data/random/RandomGroupTypeAndResult.h"
#include "tests/data/modules/BagFixture.h"

namespace Kestrune {
namespace {

// The fixture gives 80, 81 and 84 the automatic type 10, 82 the boss chest type 11 and 83 type 12,
// whose autoUse stays 0.
constexpr int kAutoGroups = 80, kAutoSkills = 81, kBossChest = 82, kSpar = 83, kAutoNothing = 84;

class FakeGrants : public ItemGrantServices {
public:
    // Type 1 is the type of the coins (2000) in the fixture's tables, so a bonus set by a test
    // reaches coins and leaves item 50's weapon card neighbour 70 alone.
    int ItemGetMore(int itemTypeId) const override { return itemTypeId == 1 ? bonus : 0; }
    int GetMaxGoldOver() const override { return coinCap; }
    bool IsPassRunning() const override { return running; }
    const BaseRoleEntity* Hero() const override { return hero; }
    void AddPassCoins(int count) override { passCoins += count; }
    void AddPickableData(int itemId) override { picked.push_back(itemId); }
    void AddSkillPick(int skillId) override { skills.push_back(skillId); }
    TypeItems FireRandomGroup(int groupId, const BaseRoleEntity*, const Engine::Vector3&, float, float,
                              const RandomGroupItemArgs*, RandomGroupTypeAndResult*) override {
        fired.push_back(groupId);
        // The result encodes the group: firing group 1 reports one of item 10 under type 1, group
        // 2 one of item 20. Repeated firings must then add up in the merged result.
        TypeItems r;
        r[1][groupId * 10] = 1;
        return r;
    }
    int bonus = 0;
    int coinCap = 1'000'000;
    bool running = false;
    // The address of an int, good for a null check but not to be dereferenced. FireRandomGroup
    // ignores the role it receives.
    const BaseRoleEntity* hero = reinterpret_cast<const BaseRoleEntity*>(&bonus);
    int passCoins = 0;
    std::vector<int> picked, skills, fired;
};

class TextServices : public BagServices {
public:
    std::string Text(int id) const override {
        // These two texts hold a {0} for the caller to fill. Other ids come back as "text" plus
        // the number, so an expectation such as "text500208" shows which id was asked for.
        if (id == 500087) return "Not enough {0}";
        if (id == 500206) return "{0} days";
        return "text" + std::to_string(id);
    }
};

class DataUtilsTest : public Testing::BagFixture {
protected:
    DataUtilsTest()
        : BagFixture({{10, {}, 1}, {11, {ItemTag::BossChest}, 1}, {12, {ItemTag::Spar}}},
                     {{kAutoGroups, 10, 1, {1, 2}}, {kAutoSkills, 10, 1, {}, {1, 0, 1}, {7, 8, 9}},
                      {kBossChest, 11}, {kSpar, 12}, {kAutoNothing, 10}}) {
        // A manager is built from *saves, so it is let go before saves is replaced. The steps
        // mirror StartUp, except that the manager gets texts instead of the base's services.
        modules.reset();
        saves = std::make_unique<SaveDataComponent>(*env, "1.0");
        saves->Load();
        modules = std::make_unique<DataModuleManager>(DataModuleContext{*prefs, *saves, tables, events, texts});
        modules->LoadGameData();
        bag = modules->RegistDataModule<InventoryDataModule>();
        // Takes *bag, so the bag module has to be registered first.
        utils = std::make_unique<DataUtils>(DataUtils::Parts{tables, *bag, events, texts, grants, clock});
        events.Subscribe(ToastEventArgs::EventId(), Framework::EventHandler::Bind<&DataUtilsTest::OnToast>(this));
    }
    void OnToast(const void*, Framework::GameEventArgs& e) { toasts.push_back(e.As<ToastEventArgs>()->ToastInfo); }

    TextServices texts;
    FakeGrants grants;
    // Declared in the derived fixture, so it is destroyed before the bag and tables of the base
    // that it was built from.
    std::unique_ptr<DataUtils> utils;
    std::vector<std::string> toasts;
};

// The bonus is a percentage: 10 coins with bonus 15 make 10 * 1.15 = 11.5. The cap then limits the
// total held, not the single grant.
TEST_F(DataUtilsTest, TalentBonusAndCoinCapShapeTheGrant) {
    items().SetItem(ItemIds::Coins, 0);
    grants.bonus = 15;
    utils->AddItem(ItemIds::Coins, 10);
    EXPECT_EQ(bag->GetItemCount(ItemIds::Coins), 12); // 11.5 rounded up

    items().SetItem(ItemIds::Coins, 95);
    grants.bonus = 0;
    grants.coinCap = 100;
    // 95 + 10 would be 105, so the cap of 100 lets 5 through.
    utils->AddItem(ItemIds::Coins, 10);
    EXPECT_EQ(bag->GetItemCount(ItemIds::Coins), 100);

    items().SetItem(ItemIds::Coins, 120); // above the talent cap already: nothing more, nothing taken
    utils->AddItem(ItemIds::Coins, 10);
    EXPECT_EQ(bag->GetItemCount(ItemIds::Coins), 120);

    // Without a hero the grant stops early: the result is empty and the bag stays unchanged.
    grants.hero = nullptr;
    EXPECT_TRUE(utils->AddItem(50, 1).empty());
    EXPECT_EQ(bag->GetItemCount(50), 0);
}

TEST_F(DataUtilsTest, AutomaticUseFiresGroupsOrPicksSkillsAndBossChestsAreGranted) {
    // Three units fire both configured groups three times, in the order 1, 2 per unit. The three
    // reports of item 10 merge into a count of 3, and the used item itself is not stored.
    auto result = utils->AddItem(kAutoGroups, 3);
    EXPECT_EQ(grants.fired, (std::vector<int>{1, 2, 1, 2, 1, 2}));
    EXPECT_EQ(result.Find(1)->Find(10)[0], 3);
    EXPECT_EQ(bag->GetItemCount(kAutoGroups), 0);

    // Use types {1, 0, 1} pair with ids {7, 8, 9} by position, so 7 and 9 are picked and 8 is
    // passed over. A count of 5 does not repeat the picks.
    utils->AddItem(kAutoSkills, 5);
    EXPECT_EQ(grants.skills, (std::vector<int>{7, 9}));

    // Type 11 is marked for automatic use as well, yet its boss chest tag makes the item land in
    // the bag.
    utils->AddItem(kBossChest, 1);
    EXPECT_EQ(bag->GetItemCount(kBossChest), 1);

    // Item 84 is automatic but has neither groups nor use types, which is reported in the log.
    utils->AddItem(kAutoNothing, 1);
    EXPECT_TRUE(Logged("自动使用的物品请配置好随机组或需要操作的类型：itemId = 84"));

    utils->AddItem(kSpar, 4); // only while a pass runs
    EXPECT_EQ(grants.passCoins, 0);
    grants.running = true;
    utils->AddItem(kSpar, 4);
    EXPECT_EQ(grants.passCoins, 4);
    EXPECT_EQ(grants.picked, std::vector<int>{kSpar});

    // A record passed to AddItem collects what was granted: two of item 50, filed under result
    // type 2.
    RandomGroupTypeAndResult state(RandomGroupResultRecordType::Items, RandomGroupTreeResultType::None,
                                   RandomGroupExecuteLimitType::ByGroupHistory, RandomGroupItemsFromType::Table);
    utils->AddItem(50, 2, nullptr, nullptr, &state);
    EXPECT_EQ(state.typeItemsHistory.Find(2)->Find(50)[0], 2);
}

// A cost of 0 still requires one unit in the bag. With 0 held it fails, with 1 held it succeeds
// and takes nothing.
TEST_F(DataUtilsTest, CostsNeedAtLeastOneHeld) {
    items().SetItem(50, 0);
    EXPECT_FALSE(utils->CostItems(50, 0));
    // The event component is updated before the toast is read. Its text joins "Not enough {0}"
    // with the item's name, text id 900000 + 50.
    events.Update(0.0f, 0.0f);
    EXPECT_EQ(toasts, std::vector<std::string>{"Not enough text900050"});
    items().SetItem(50, 1);
    EXPECT_TRUE(utils->CostItems(50, 0));
    EXPECT_EQ(bag->GetItemCount(50), 1);
    EXPECT_TRUE(utils->CostItems(50, 1));
    EXPECT_EQ(bag->GetItemCount(50), 0);
}

TEST_F(DataUtilsTest, StacksOrderBySortInfoThenLargerCountFirst) {
    // Item 70 has type 4 with sortInfo -1, while 2000 and 3000 share type 1 with sortInfo 0. That
    // leaves the counts 9 and 5 to decide between the last two; a null stack goes before a real
    // one.
    ItemData coins(2000, 5), more(3000, 9), card(70, 1);
    EXPECT_TRUE(ItemStackPrecedes(tables, &card, &more)); // a lower SortInfo first
    EXPECT_TRUE(ItemStackPrecedes(tables, &more, &coins)); // same SortInfo: the larger count first
    EXPECT_FALSE(ItemStackPrecedes(tables, &coins, &more));
    EXPECT_TRUE(ItemStackPrecedes(tables, nullptr, &coins));
    EXPECT_FALSE(ItemStackPrecedes(tables, &coins, nullptr));
}

TEST_F(DataUtilsTest, RemainingTimeInDaysRoundedUp) {
    const auto now = DateTime::UtcNow(clock);
    // 30 hours are 1.25 days, shown as 2. A time already past and an unreadable one share the text
    // 500208.
    EXPECT_EQ(utils->GetRemainTimeStringByTime(now.AddSeconds(30 * 3600).ToIsoText()), "2 days");
    EXPECT_EQ(utils->GetRemainTimeStringByTime(now.AddSeconds(-1).ToIsoText()), "text500208");
    EXPECT_EQ(utils->GetRemainTimeStringByTime("not a date"), "text500208");
    EXPECT_EQ(utils->GetItemTypeByID(70), ItemRecordKind::EquipCard);
    EXPECT_EQ(utils->GetItemTypeByID(1000), ItemRecordKind::Exp);
    // Item 999 has no row, and the lookup answers 0.
    EXPECT_EQ(utils->GetItemEntityId(999), 0);
}

// The expected texts fit rounding to two decimals with ties to even, then cutting to five
// characters: 12.345 gives 12.34 but 12.355 gives 12.36, and 123.456 becomes 123.46, cut to 123.4.
// 999995 rounds up to 1000K and so moves on to 1M, while 999994 stays at 999.9K.
TEST(DataUtilsTexts, ShortCountText) {
    struct Case {
        int count;
        const char* text;
    } cases[] = {{9999, "9999"},       {10000, "10K"},        {12345, "12.34K"},  {12355, "12.36K"},
                 {123456, "123.4K"},   {999994, "999.9K"},    {999995, "1M"},     {1500000, "1.5M"},
                 {2147483647, "2147M"}, {0, "0"}};
    for (const auto& c : cases) EXPECT_EQ(DataUtils::GetItemCountFormat(c.count), c.text) << c.count;
}

TEST(DataUtilsTexts, RewardStrings) {
    auto rewards = DataUtils::GetRewardByConfigStr("2000:150;50:2");
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0].type, RewardGoodType::Coin);
    EXPECT_EQ(rewards[0].Quality, ItemQuality::Blue);
    EXPECT_EQ(rewards[1].Quality, ItemQuality::Green);
    auto items = DataUtils::GetItemDatasByConfigStrArr({"50:1", "50:2"});
    ASSERT_EQ(items.size(), 2u); // not merged
    EXPECT_EQ(items[1].Count, 2);
    // One count that is not a number empties the whole result instead of raising an error.
    EXPECT_TRUE(DataUtils::GetItemDatasByConfigStr("50:x").empty());
    EXPECT_TRUE(DataUtils::GetRewardByConfigStr("").empty());
}

// The lookups do not share one scale: name 5 equals name 1, the drop effects of 0 and 5 differ,
// and 9 still gets the gold background. Changing one table must not assume the others follow.
TEST(DataUtilsTexts, QualityLookups) {
    EXPECT_EQ(DataUtils::GetEquipQualityName(1), 500201);
    EXPECT_EQ(DataUtils::GetEquipQualityName(5), 500201);
    EXPECT_EQ(DataUtils::GetEquipQualityName(2), 500202);
    EXPECT_EQ(DataUtils::GetWeaponDropEffect(5), 60008);
    EXPECT_EQ(DataUtils::GetWeaponDropEffect(0), 60004);
    EXPECT_EQ(DataUtils::GetColorByQuality(3), Engine::Color::FromBytes(0x5E, 0x00, 0x3C));
    EXPECT_EQ(DataUtils::GetBgColorByEquipQulity(0), Engine::Color::black());
    EXPECT_EQ(DataUtils::GetEquipQualityTitle(5), "");
    EXPECT_EQ(DataUtils::GetEquipItemQualityBG(9), "Quality/ui_equip_bg_gold");
}

TEST(DataUtilsLists, ShuffleReachesEveryOrderAndTypeItemsKeepOrder) {
    // A fixed seed makes the run repeatable. With a fair shuffle the chance that 200 tries miss
    // one of the 3! = 6 orders is about 1 in 10^15.
    RandomUtil::SetSeed(7);
    std::set<std::vector<int>> seen;
    for (int i = 0; i < 200; ++i) {
        std::vector<int> v{1, 2, 3};
        DataUtils::ListRandom(v);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 6u);
    std::vector<int> one{4};
    DataUtils::ListRandom(one);
    EXPECT_EQ(one, std::vector<int>{4});

    TypeItems sum, history;
    DataUtils::AddTypeItems(sum, 1, 5, 2, &history);
    // Type 0 is added after type 1 and begin() still shows type 1, so entries keep insertion order
    // rather than key order.
    DataUtils::AddTypeItems(sum, 0, 9, 1);
    DataUtils::AddTypeItems(sum, 1, 0, 1);
    EXPECT_EQ(sum.begin()->first, 1);
    EXPECT_EQ(history.Find(1)->Find(5)[0], 2);
    // Taking away the full count removes type 1 itself, even though an item id 0 was passed for
    // that type just before.
    DataUtils::RemoveTypeItems(sum, 1, 5, 2);
    EXPECT_FALSE(sum.Contains(1));
    std::map<int, int> dic{{2, 20}, {1, 10}};
    // The values come out in key order, 1 before 2, not in the order written.
    EXPECT_EQ(DataUtils::Dic2List(dic), (std::vector<int>{10, 20}));
}

} // namespace
} // namespace Kestrune
