/*
 * Checks how energy comes back over time and how it is bought. Time away is credited at start from
 * the stored recovery time, while a running game credits one point whenever the frame timer runs
 * out; both stop at the cap. Exchanges for gems or advertisements go through EnergyExchangeCtrl,
 * which keeps a daily count of each kind and may lift energy above that cap. The last test covers
 * the clock wrapper that limits how far a device clock can jump ahead.
 */
#include <gtest/gtest.h>

#include <optional>

#include "data/save/records/PlayerData.h"
#include "data/tables/DataTable_EnergyExchange.h"
#include "meta/controllers/clock/ClientTime.h"
#include "meta/controllers/clock/EnergyExchangeCtrl.h"
#include "meta/controllers/shop/ShopCtrl.h"
#include "meta/controllers/clock/TrustedWallClock.h"
#include "tests/meta/controllers/AnalyticsRecorder.h"
#include "tests/meta/controllers/MetaFixture.h"

namespace Kestrune {
namespace {

// Cap 30, one point per 300 s.
class EnergyRecoveryTest : public Testing::MetaFixture {
protected:
    // Rows 1 to 3 are the first, second and third gem purchase, each giving 20 energy at 30, 50
    // and 80 gems. Row 4 repeats purchase 3 with a different amount and price and must be ignored.
    // Row 5 is the advertisement exchange for 10 energy.
    EnergyRecoveryTest() {
        GameParams("1004\t30\t\n1005\t300\t\n");
        Table("EnergyExchange", "1\t1\t20\t30\tfalse\n2\t2\t20\t50\tfalse\n3\t3\t20\t80\tfalse\n"
                                "4\t3\t99\t1\tfalse\n5\t1\t10\t0\ttrue\n");
        SetLocal("2026-12-28T10:00:00");
        StartUp();
        EnergyExchangeCtrl::Instance().InitData();
        ShopCtrl::Instance().Init();
    }
    // Kept out of the constructor because a test must first set the energy and the recovery time
    // that the start reads.
    void Start() {
        clientTime = std::make_unique<ClientTime>();
        clientTime->StartTimeTick();
        clientTime->EndOfFrame();
    }
    PlayerData& player() { return *saves->GetData<PlayerData>(); }
    std::unique_ptr<ClientTime> clientTime;
};

TEST_F(EnergyRecoveryTest, OfflineCredit) {
    struct Case {
        int energy;
        std::optional<int> secondsSinceRecovery; // none: never set
        int energyAfter, timerLeft;
    } cases[] = {
        {10, 750, 12, 150},     // 2.5 intervals
        {10, 300, 11, 300},     // exactly one
        {10, 100, 10, 200},     // less than one
        {10, 100000, 30, 0},    // past the cap: exactly the cap
        {30, 1000, 30, 0},      // already full
        {35, 1000, 35, 0},      // above the cap
        {10, std::nullopt, 10, 300}, // never started: starts now
        {10, -100, 10, 0},      // recovery time ahead of the clock
    };
    // For 750 s, two whole intervals use 600 s and pay 2 points; the other 150 s count towards the
    // next point, leaving 300 - 150 = 150. For 100000 s, 333 intervals have passed but only 20
    // points fit under the cap, and the timer shows 0 because nothing is left to recover.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.energy << " energy, " << c.secondsSinceRecovery.value_or(-1) << " s");
        saves->GetData<PlayerItemData>()->SetItem(ItemIds::Energy, c.energy);
        // DateTime::MinValue() stands for a recovery that never started. It must not be read as a
        // very long absence, or the player would be filled to the cap.
        player().energyRecoverTime = c.secondsSinceRecovery
                                         ? DateTime::LocalNow(clock).AddSeconds(-*c.secondsSinceRecovery)
                                         : DateTime::MinValue();
        Start();
        EXPECT_EQ(Held(ItemIds::Energy), c.energyAfter);
        EXPECT_EQ(clientTime->GetEnergyLeftTime(), c.timerLeft);
        // Focus regained at once: the points already credited are not paid again.
        clientTime->OnApplicationFocus(true);
        EXPECT_EQ(Held(ItemIds::Energy), c.energyAfter);
    }
}

TEST_F(EnergyRecoveryTest, TimerCreditsOnePointAtATimeUpToTheCap) {
    saves->GetData<PlayerItemData>()->SetItem(ItemIds::Energy, 28);
    // 200 s of the 300 s interval have passed, so the first point is 100 s away.
    player().energyRecoverTime = DateTime::LocalNow(clock).AddSeconds(-200);
    Start();
    ASSERT_EQ(clientTime->GetEnergyLeftTime(), 100);
    // The wall clock stands still here; the timer runs on the frame time given to Tick(). The
    // 101st frame goes past the 100 s left, and the timer starts again at 300.
    for (int frame = 0; frame < 101; ++frame) clientTime->Tick(1.0f);
    EXPECT_EQ(Held(ItemIds::Energy), 29);
    EXPECT_EQ(clientTime->GetEnergyLeftTime(), 300);
    // 400 frames are more than the one interval still needed. The surplus adds nothing, and an id
    // of 0 means that no recovery is running.
    for (int frame = 0; frame < 400; ++frame) clientTime->Tick(1.0f);
    EXPECT_EQ(Held(ItemIds::Energy), 30);
    EXPECT_EQ(clientTime->energyRecoveId(), 0);
    // Credited points are on disk with the recovery time.
    EXPECT_EQ(SaveJson::Json::parse(OnDisk("Kestrune.PlayerItemData"))["itemPool"]["4000"]["Count"], 30);
}

TEST_F(EnergyRecoveryTest, ExchangesTraceTheirSpendGainPurchaseAndAdvertisement) {
    using Json = nlohmann::ordered_json;
    // Created before the exchanges, since it has to be in place when they log their events.
    Testing::AnalyticsRecorder analytics;
    auto& exchange = EnergyExchangeCtrl::Instance();
    saves->GetData<PlayerItemData>()->SetItem(ItemIds::Gems, 100);
    ASSERT_TRUE(exchange.ExchangeByGem());
    ASSERT_EQ(exchange.ExchageByAds(), 10);
    EXPECT_EQ(analytics.Events("item_cost", {"item_id", "item_num", "source"}),
              std::vector<Json>{Json::parse(R"({"item_id":3000,"item_num":30,"source":6})")});
    // Gems paid for the first exchange, yet its pay_type is "free"; only the advertisement one is
    // marked "ad".
    EXPECT_EQ(analytics.Events("item_obtain", {"item_id", "item_num", "source", "pay_type"}),
              (std::vector<Json>{Json::parse(R"({"item_id":4000,"item_num":20,"source":8,"pay_type":"free"})"),
                                 Json::parse(R"({"item_id":4000,"item_num":10,"source":8,"pay_type":"ad"})")}));
    // purchase_cost is JSON text inside a JSON string, hence the escaped quotes. times_left is the
    // limit of 3 less the purchase just made.
    EXPECT_EQ(analytics.Events("stamina_purchase", {"purchase_type", "purchase_cost", "result", "error_code_1", "stamina_get", "times_left"}),
              std::vector<Json>{Json::parse(R"({"purchase_type":2,"purchase_cost":"[{\"ItemID\":3000,\"Count\":30}]",
                  "result":1,"error_code_1":"","stamina_get":20,"times_left":2})")});
    EXPECT_EQ(analytics.Events("ad", {"ad_position", "ad_step", "ad_reward"}),
              std::vector<Json>{Json::parse(R"({"ad_position":2,"ad_step":3,"ad_reward":"4000:10"})")});
}

TEST_F(EnergyRecoveryTest, GemPricesRiseAndStopAtTheDailyLimit) {
    auto& exchange = EnergyExchangeCtrl::Instance();
    EXPECT_EQ(exchange.exchangeByGemMax(), 3); // the second row of purchase 3 does not count
    // The three purchases cost 30 + 50 + 80 = 160 gems, which leaves 40, and give 3 × 20 = 60
    // energy. That is twice the recovery cap of 30, which does not limit purchases.
    saves->GetData<PlayerItemData>()->SetItem(ItemIds::Gems, 200);
    saves->GetData<PlayerItemData>()->SetItem(ItemIds::Energy, 0);
    for (int cost : {30, 50, 80}) {
        EXPECT_EQ(exchange.GetExchangeByGemData()->GemCost(), cost);
        EXPECT_TRUE(exchange.ExchangeByGem());
    }
    EXPECT_EQ(exchange.GetExchangeByGemData()->GemCost(), 80); // the last price is shown
    EXPECT_FALSE(exchange.ExchangeByGem());                     // and no fourth purchase is made
    EXPECT_EQ(Held(ItemIds::Gems), 40);
    EXPECT_EQ(Held(ItemIds::Energy), 60);
    // One progress report for each successful gem purchase and none for the refused fourth.
    EXPECT_EQ(hooks->progress.size(), 3u);

    // Advertisement views have their own count, so one is still granted after the gem purchases
    // have run out.
    EXPECT_EQ(exchange.ExchageByAds(), 10);
    EXPECT_EQ(exchange.ExchageByAds(), 0); // one advertisement row: the second view grants nothing
    EXPECT_EQ(Held(ItemIds::Energy), 70);
    // False here because both kinds are used up; ResetData() opens them again and puts the gem
    // price back to that of the first purchase.
    EXPECT_FALSE(exchange.CheckCanGetEnergy());
    exchange.ResetData();
    EXPECT_TRUE(exchange.CheckCanGetEnergy());
    EXPECT_EQ(exchange.GetExchangeByGemData()->GemCost(), 30);
}

TEST_F(EnergyRecoveryTest, GemPurchaseWithoutEnoughGemsChangesNothing) {
    auto& exchange = EnergyExchangeCtrl::Instance();
    // One gem short of the first price of 30. A refused purchase must touch neither the gems nor
    // the daily count.
    saves->GetData<PlayerItemData>()->SetItem(ItemIds::Gems, 29);
    EXPECT_FALSE(exchange.ExchangeByGem());
    EXPECT_EQ(Held(ItemIds::Gems), 29);
    EXPECT_EQ(exchange.record().EngergyExchangeByGemTime(), 0);
}

// The reading is the smaller of the device time and the first reading plus the real time elapsed
// since. From 10 s to 70 s of real time allows 60000 ms, so a device clock moved ten hours ahead
// still gives 1'000'060'000. A device clock set back is below that limit and is returned as it is.
TEST(TrustedWallClockTest, NeverRunsAheadOfRealTime) {
    auto device = std::make_shared<Engine::ManualWallClock>(1'000'000'000, 3600);
    double real = 10.0;
    TrustedWallClock clock(device, [&] { return real; });
    EXPECT_EQ(clock.UtcMilliseconds(), 1'000'000'000);
    real = 70.0;
    device->Advance(10 * 3600 * 1000); // the device clock moved ten hours forward
    EXPECT_EQ(clock.UtcMilliseconds(), 1'000'060'000);
    device->Set(1'000'000'000 - 3600 * 1000); // and an hour back
    EXPECT_EQ(clock.UtcMilliseconds(), 1'000'000'000 - 3600 * 1000);
    EXPECT_EQ(clock.LocalOffsetSeconds(), 3600);
    // Real time below its earlier value marks a new run. The limit then starts from the device's
    // present time, so the large jump to 2'000'000'000 is accepted.
    real = 5.0; // a new run in the same process starts a new reckoning
    device->Set(2'000'000'000);
    EXPECT_EQ(clock.UtcMilliseconds(), 2'000'000'000);
}

} // namespace
} // namespace Kestrune
