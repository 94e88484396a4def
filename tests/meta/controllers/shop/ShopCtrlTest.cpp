/*
 * Runs the shop over small data tables: chests opened by price or advertisement, the six daily
 * slots and the coin-shop offers. ShopCtrlTest leaves the controllers' Init to each test, so that
 * a restart can be followed by a second start, while ShopPurchaseTest does it in its constructor
 * and also collects toasts. In both, the tables are written before StartUp and ModuleMgr is
 * initialised before ShopCtrl. Advertisements end when a test calls Close on the fake, and results
 * are read from the live records and in places from the saved JSON.
 */
#include <gtest/gtest.h>

#include "common/events/ToastEventArgs.h"
#include "data/save/records/PlayerData.h"
#include "meta/controllers/shop/DailyShopCtrl.h"
#include "meta/controllers/shop/ShopCtrl.h"
#include "meta/controllers/unlocks/ModuleMgr.h"
#include "tests/meta/controllers/FakeAds.h"
#include "tests/meta/controllers/AnalyticsRecorder.h"
#include "tests/meta/controllers/MetaFixture.h"

namespace Kestrune {
namespace {

class ShopCtrlTest : public Testing::MetaFixture {
protected:
    ShopCtrlTest() {
        GameParams();
        Table("ModuleUnLock", "2\t\t\t\tShop\tfalse\t1\n");
        // Chests: 1 by advertisement (3 charges, one per hour), 3 ten draws of a card, 4 a group with nothing.
        Table("ShopGacha", "1\t501\t1\t4\t0\t3\t3600\t0\t0\t0\t0\t0\t0\t0\t\n"
                           "3\t501\t10\t0\t0\t0\t0\t0\t3000\t10\t0\t0\t0\t0\t\n"
                           "4\t502\t1\t0\t0\t0\t0\t0\t3000\t10\t0\t0\t0\t0\t\n");
        // Each group has a single outcome, which makes the random draws predictable: 501 gives
        // item 9001, 502 gives nothing, and 511 and 512 lead the daily slots to ShopItem rows 1
        // and 2.
        Table("RandomGroup", "501\t1\t9001\t1\t0\t\t1\t\t\n502\t1\t\t\t0\t\t1\t\t\n"
                             "511\t7\t1\t1\t0\t\t1\t\t\n512\t7\t2\t1\t0\t\t1\t\t\n");
        // Daily shop: position 1 has two rows for level 1 (the first wins); positions 2 to 6 sell good 2.
        Table("ShopSlots", "1\t4\t0\t1\t-1\t0\t\t0\t2000\t500\t0\t0\t1\t0\n"
                           "11\t2\t1\t1\t10\t511\t\t0\t0\t0\t0\t0\t0\t0\n12\t2\t1\t1\t-1\t512\t\t0\t0\t0\t0\t0\t0\t0\n"
                           "13\t2\t2\t1\t-1\t512\t\t0\t0\t0\t0\t0\t0\t0\n14\t2\t3\t1\t-1\t512\t\t0\t0\t0\t0\t0\t0\t0\n"
                           "15\t2\t4\t1\t-1\t512\t\t0\t0\t0\t0\t0\t0\t0\n16\t2\t5\t1\t-1\t512\t\t0\t0\t0\t0\t0\t0\t0\n"
                           "17\t2\t6\t1\t-1\t512\t\t0\t0\t0\t0\t0\t0\t0\n");
        // Good 1 is 200 coins for nothing, allowed twice; good 2 is one item 9002 for 5 gems,
        // allowed once.
        Table("ShopItem", "1\t2000\t200\t0\t0\t2\t0\t\n2\t9002\t1\t3000\t5\t1\t0\t\n");
        // Free views without limit, so the chest's own charges are what stops the advertisements.
        Table("Advertisement", "4\t-1\t0\t\t\t\n");
        RewardedAdService::Install(ads);
        StartUp();
    }
    ~ShopCtrlTest() override { RewardedAdService::Install(nullptr); }

    // Kept out of the constructor because the restart tests need it a second time, after Restart.
    void InitShop() {
        ModuleMgr::Instance().Init();
        ShopCtrl::Instance().Init();
    }
    int ChestCharges(int id) { return ShopCtrl::Instance().Chest(id)->adsCount; }
    // Seconds until the next charge, cut to a whole number, or -1 when the chest has no timer
    // running.
    int RestoreLeft(int id) {
        const auto* timer = ShopCtrl::Instance().GetTimerById(id);
        return timer ? static_cast<int>(timer->EndTime() - timer->CurTime()) : -1;
    }

    std::shared_ptr<Testing::FakeAds> ads = std::make_shared<Testing::FakeAds>();
};

TEST_F(ShopCtrlTest, FirstRunBuildsTheShopWithEmptyChests) {
    InitShop();
    // Of the eight slot rows only row 1 is a coin-shop offer; rows 11 to 17 belong to the daily
    // shop.
    EXPECT_EQ(saves->GetData<PlayerData>()->shopDataList.size(), 1u);
    EXPECT_EQ(ChestCharges(1), 0);
    EXPECT_EQ(RestoreLeft(1), -1);
}

TEST_F(ShopCtrlTest, ChargesEarnedWhileClosedArePaidOnceAcrossRestarts) {
    InitShop();
    auto& chests = saves->GetData<PlayerData>()->chestShopData;
    chests[1].adsCount = 1;
    // 5400 seconds are one full hour and 1800 seconds of the next. The start pays one charge, 1 +
    // 1 = 2, and leaves 3600 - 1800 = 1800 seconds on the timer.
    chests[1].lastWatchVideoTime = DateTime::LocalNow(clock).AddSeconds(-5400);
    // Chest 3 has no charges and a restore period of 0, so the start must also cope with the
    // longest possible time away on such a row.
    chests[3].lastWatchVideoTime = DateTime::MinValue();
    saves->GetData<PlayerData>()->Save();
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        Restart();
        InitShop();
        EXPECT_EQ(ChestCharges(1), 2);
        EXPECT_EQ(RestoreLeft(1), 1800);
        // Saved so that the second start reads what the first one paid. If the stored time had not
        // moved forward with the charge, the same hour would be paid again and give 3.
        saves->GetData<PlayerData>()->Save();
    }
}

TEST_F(ShopCtrlTest, SpentChargesComeBackOneAtATime) {
    InitShop();
    ShopCtrl::Instance().UnLockSystem();
    ShopCtrl::Instance().UpdateLogic(0.1f); // the first charge comes within a frame
    ASSERT_EQ(ChestCharges(1), 1);
    // Filled to the maximum by hand, so that the three views below use up all the charges.
    saves->GetData<PlayerData>()->chestShopData[1].adsCount = 3;
    int opened = 0;
    for (int i = 0; i < 3; ++i) {
        ShopCtrl::Instance().ChestWatchAds(1, [&](bool ok, const std::vector<ItemData>*) { opened += ok; });
        ads->Close(true);
    }
    EXPECT_EQ(opened, 3);
    EXPECT_EQ(ChestCharges(1), 0);
    ShopCtrl::Instance().ChestWatchAds(1, {}); // none left: no advertisement
    EXPECT_TRUE(ads->pending.empty());
    for (int hour = 1; hour <= 3; ++hour) {
        // Half a second more than the restore period, so one step completes exactly one charge.
        // After the third the chest is full and its timer is gone.
        ShopCtrl::Instance().UpdateLogic(3600.5f);
        EXPECT_EQ(ChestCharges(1), hour);
    }
    EXPECT_EQ(RestoreLeft(1), -1);
    EXPECT_TRUE(hooks->Lit("Shop"));
}

TEST_F(ShopCtrlTest, OpeningGrantsOneUnitPerDrawAndSkipsEmptyDraws) {
    InitShop();
    // Ten draws of one unit each. The bag is read from disk further down although the test never
    // calls Save, so opening has to store its gains itself.
    ShopCtrl::Instance().OpenBox(3, false, nullptr);
    EXPECT_EQ(Held(9001), 10);
    ShopCtrl::Instance().OpenBox(4, false, nullptr);
    EXPECT_EQ(Held(9001), 10);
    // The chest that gave nothing still counts as an opening for the quests.
    ASSERT_EQ(hooks->progress.size(), 2u);
    EXPECT_EQ(hooks->progress[0].type, QuestKind::PickCardTime);
    EXPECT_EQ(SaveJson::Json::parse(OnDisk("Kestrune.PlayerItemData"))["itemPool"]["9001"]["Count"], 10);
}

TEST_F(ShopCtrlTest, OpeningAndDailyPurchasesTraceTheirGainsAndTheChest) {
    using Json = nlohmann::ordered_json;
    InitShop();
    // Created after InitShop, so that the recorder holds just what the openings and the purchase
    // send.
    Testing::AnalyticsRecorder analytics;
    const std::vector<ItemData> paid{{ItemIds::Gems, 5}};
    ShopCtrl::Instance().OpenBox(3, false, &paid);
    ShopCtrl::Instance().OpenBox(4, true, nullptr); // draws nothing
    ASSERT_TRUE(DailyShopCtrl::Instance().BuySlot(0));
    // The ten draws are reported as one gain of 10, and the empty chest reports none.
    EXPECT_EQ(analytics.Events("item_obtain", {"item_id", "item_num", "source"}),
              (std::vector<Json>{Json::parse(R"({"item_id":9001,"item_num":10,"source":14})"),
                                 Json::parse(R"({"item_id":2000,"item_num":200,"source":6})")}));
    // The second argument of OpenBox shows up reversed: true is traced as AD 0 and false as AD 1.
    // A chest without a payment has a null cost, and one without gains an empty result list.
    // Comparing ordered_json values includes the key order, so the expected fields follow the
    // order in which they are requested.
    EXPECT_EQ(analytics.Events("shop_gacha", {"gachaId", "AD", "gacha_cost", "gacha_result"}),
              (std::vector<Json>{
                  Json::parse(R"({"gachaId":3,"AD":1,"gacha_cost":[{"Id":"3000","Count":5}],
                                  "gacha_result":[{"Id":"9001","Count":10}]})"),
                  Json::parse(R"({"gachaId":4,"AD":0,"gacha_cost":null,"gacha_result":[]})")}));
}

TEST_F(ShopCtrlTest, DailyShopSlotsPurchasesAndTheirReset) {
    InitShop();
    auto& daily = DailyShopCtrl::Instance();
    // GetItemByPos counts from 0 while the table counts positions from 1, so 0 means rows 11 and
    // 12.
    EXPECT_EQ(daily.GetItemByPos(0)->ShopItemId, 1); // the earlier of two fitting rows
    EXPECT_EQ(daily.GetItemByPos(0)->ShopSlotId, 11);
    for (int pos = 1; pos < 6; ++pos) EXPECT_EQ(daily.GetItemByPos(pos)->ShopItemId, 2);
    EXPECT_TRUE(hooks->Lit("DailyShopFree"));

    EXPECT_TRUE(daily.BuySlot(0));
    EXPECT_EQ(Held(ItemIds::Coins), 200);
    EXPECT_FALSE(hooks->Lit("DailyShopFree")); // bought once, though two are allowed
    EXPECT_FALSE(daily.BuySlot(1));             // no gems
    saves->GetData<PlayerItemData>()->SetItem(ItemIds::Gems, 5);
    EXPECT_TRUE(daily.BuySlot(1));
    EXPECT_FALSE(daily.BuySlot(1)); // bought out
    EXPECT_EQ(Held(ItemIds::Gems), 0);
    EXPECT_EQ(Held(9002), 1);

    ShopCtrl::Instance().Buy(1);
    // The test saves nothing by hand before this restart. Instance() is asked again afterwards, so
    // that no reference from before the restart is used.
    Restart(); // the same day: the same slots and counts
    InitShop();
    EXPECT_EQ(DailyShopCtrl::Instance().GetItemByPos(1)->BuyTime, 1);
    EXPECT_EQ(ShopCtrl::Instance().GetBuyTime(1), 1);
    // One call on ShopCtrl starts the new day for the daily slots as well as for the coin-shop
    // offers.
    ShopCtrl::Instance().ResetDataEveryDay();
    EXPECT_EQ(DailyShopCtrl::Instance().GetItemByPos(1)->BuyTime, 0);
    EXPECT_EQ(ShopCtrl::Instance().GetBuyTime(1), 0);
}

// Coin-shop offers 1 (500 coins for 20 gems, twice a day), 2 (unlimited, 10 energy for 5 gems) and 3 (free,
// one a day, by advertisement 5); chest 5 costs 100 gems, or one key while gems are short, and chest 6 has a
// ten-minute cool-down after each advertisement.
class ShopPurchaseTest : public Testing::MetaFixture {
protected:
    ShopPurchaseTest() {
        GameParams();
        Table("ModuleUnLock", "2\t\t\t\tShop\tfalse\t1\n");
        Table("RandomGroup", "501\t1\t9001\t1\t0\t\t1\t\t\n");
        Table("ShopItem", "");
        // The last number but one is the daily limit: 2 for offer 1, 1 for offer 3, and 0 for
        // offer 2, which means no limit.
        Table("ShopSlots", "1\t4\t0\t1\t-1\t0\t\t0\t2000\t500\t3000\t20\t2\t0\n"
                           "2\t4\t0\t1\t-1\t0\t\t0\t4000\t10\t3000\t5\t0\t0\n"
                           "3\t4\t0\t1\t-1\t0\t\t0\t2000\t100\t0\t0\t1\t0\n");
        // Chest 6 holds 2 charges, restores one in 3600 seconds and waits 600 seconds between
        // views. Its second price has item -1, meaning none, where chest 5 names item 8000.
        Table("ShopGacha", "5\t501\t1\t4\t0\t0\t0\t0\t3000\t100\t8000\t1\t0\t0\t\n"
                           "6\t501\t1\t4\t0\t2\t3600\t600\t3000\t100\t-1\t0\t0\t0\t\n");
        Table("Advertisement", "4\t-1\t0\t\t\t\n5\t1\t0\t\t\t\n");
        RewardedAdService::Install(ads);
        StartUp();
        events.Subscribe(ToastEventArgs::EventId(), Framework::EventHandler::Bind<&ShopPurchaseTest::OnToast>(this));
        ModuleMgr::Instance().Init();
        ShopCtrl::Instance().Init();
    }
    ~ShopPurchaseTest() override {
        // The handler is bound to this object, whose own part is destroyed before the base
        // fixture's; a toast delivered after that would reach members that are gone.
        events.Unsubscribe(ToastEventArgs::EventId(), Framework::EventHandler::Bind<&ShopPurchaseTest::OnToast>(this));
        RewardedAdService::Install(nullptr);
    }
    void OnToast(const void*, Framework::GameEventArgs& e) { toasts.push_back(e.As<ToastEventArgs>()->ToastInfo); }
    // The toasts for a missing payment wait in the event queue until this update, while "Buy Next
    // Day" arrives at once.
    void Deliver() { events.Update(0, 0); }
    std::vector<std::string> toasts;
    std::shared_ptr<Testing::FakeAds> ads = std::make_shared<Testing::FakeAds>();
};

TEST_F(ShopPurchaseTest, PricedOffersPayGrantAndCountInOneSaveUntilBoughtOut) {
    ShopCtrl& shop = ShopCtrl::Instance();
    saves->GetData<PlayerItemData>()->SetItem(ItemIds::Gems, 50);
    EXPECT_TRUE(shop.BuyOffer(1));
    EXPECT_EQ(Held(ItemIds::Gems), 30);
    EXPECT_EQ(Held(ItemIds::Coins), 500);
    EXPECT_EQ(shop.GetBuyTime(1), 1);
    // Read after the first purchase, before anything else could save: the payment, the goods and
    // the count must all be on disk already.
    const auto disk = SaveJson::Json::parse(OnDisk("Kestrune.PlayerItemData"));
    EXPECT_EQ(disk["itemPool"]["3000"]["Count"], 30);
    EXPECT_EQ(disk["itemPool"]["2000"]["Count"], 500);
    EXPECT_EQ(SaveJson::Json::parse(OnDisk("Kestrune.PlayerData"))["shopDataList"][0]["BuyTime"], 1);

    EXPECT_TRUE(shop.BuyOffer(1));
    EXPECT_FALSE(shop.BuyOffer(1)); // two a day: "Buy Next Day" at once
    ASSERT_EQ(toasts, std::vector<std::string>{"Buy Next Day"});
    EXPECT_EQ(Held(ItemIds::Gems), 10);

    // Short of gems: nothing moves and the toast is queued; an unlimited offer is never bought out.
    EXPECT_TRUE(shop.BuyOffer(2));
    // The 10 gems left pay for two purchases at 5, so the third is refused for lack of gems and
    // not because of a limit.
    EXPECT_TRUE(shop.BuyOffer(2));
    EXPECT_FALSE(shop.BuyOffer(2));
    EXPECT_EQ(toasts.size(), 1u);
    Deliver();
    EXPECT_EQ(toasts.size(), 2u);
    EXPECT_EQ(Held(ItemIds::Energy), 20);
    EXPECT_EQ(shop.GetBuyTime(2), 2);
}

TEST_F(ShopPurchaseTest, FreeOffersAreGrantedOnlyForAWatchedAdvertisementWhileViewsAreLeft) {
    ShopCtrl& shop = ShopCtrl::Instance();
    shop.WatchOfferAds(3);
    ASSERT_EQ(ads->shown, std::vector<int>{ShopCtrl::kFreeOfferAds});
    ads->Close(false);
    EXPECT_EQ(Held(ItemIds::Coins), 0);
    // A view that was closed early uses up neither the offer nor its single free view, so it can
    // be asked for again.
    shop.WatchOfferAds(3);
    ads->Close(true);
    EXPECT_EQ(Held(ItemIds::Coins), 100);
    EXPECT_EQ(shop.GetBuyTime(3), 1);
    shop.WatchOfferAds(3); // bought out
    EXPECT_EQ(ads->shown.size(), 2u);
    EXPECT_EQ(toasts, std::vector<std::string>{"Buy Next Day"});
}

TEST_F(ShopPurchaseTest, ChestsChargeTheirSecondPriceWhileTheFirstIsShortAndCoolDownAfterAnAdvertisement) {
    ShopCtrl& shop = ShopCtrl::Instance();
    saves->GetData<PlayerItemData>()->SetItem(ItemIds::Gems, 99);
    // With 99 of 100 gems the second price applies even though no key is held; whether it can be
    // paid is decided in BuyChest.
    EXPECT_EQ(shop.ChestPrice(5).ItemID, 8000);
    EXPECT_EQ(shop.ChestPrice(6).ItemID, ItemIds::Gems); // no second price
    EXPECT_FALSE(shop.BuyChest(5));                      // no key either
    EXPECT_FALSE(shop.BuyChest(6));
    Deliver();
    EXPECT_EQ(toasts.size(), 2u);
    EXPECT_EQ(Held(9001), 0);

    saves->GetData<PlayerItemData>()->SetItem(8000, 1);
    EXPECT_TRUE(shop.BuyChest(5));
    EXPECT_EQ(Held(8000), 0);
    EXPECT_EQ(Held(ItemIds::Gems), 99);
    EXPECT_EQ(Held(9001), 1);
    // With enough gems the first price applies again.
    saves->GetData<PlayerItemData>()->SetItem(ItemIds::Gems, 100);
    EXPECT_EQ(shop.ChestPrice(5).ItemID, ItemIds::Gems);

    ModuleMgr::Instance().DoUnLockModule(static_cast<int>(ModuleName::Shop), true);
    shop.UnLockSystem();
    // Three hours are stepped although the chest holds two charges, so the check below also proves
    // the limit.
    for (int hour = 0; hour < 3; ++hour) shop.UpdateLogic(3600.0f); // both charges
    ASSERT_EQ(shop.Chest(6)->adsCount, 2);
    EXPECT_EQ(shop.ChestCoolDownLeft(6), 0);
    shop.WatchChestAds(6);
    ads->Close(true);
    EXPECT_EQ(Held(9001), 2);
    // The cool-down follows the clock, in milliseconds here, while the charges above followed the
    // time passed to UpdateLogic. After 60 of 600 seconds 540 are left.
    clock.Advance(60'000);
    EXPECT_EQ(shop.ChestCoolDownLeft(6), 540);
    toasts.clear();
    // One charge is still there, so it is the cool-down alone that stops this view and brings the
    // toast.
    shop.WatchChestAds(6);
    Deliver();
    EXPECT_EQ(toasts.size(), 1u);
    EXPECT_EQ(ads->shown.size(), 1u);
    clock.Advance(540'000);
    EXPECT_EQ(shop.ChestCoolDownLeft(6), 0);
    shop.WatchChestAds(6);
    EXPECT_EQ(ads->shown.size(), 2u);
}

} // namespace
} // namespace Kestrune
