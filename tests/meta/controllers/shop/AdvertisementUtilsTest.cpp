/*
 * Checks how an Advertisement row and the number of views already used give the free views, the
 * paid views and the next price, and how ShowAndAutoCost carries that through one view. The fake
 * service records requests, and its Close ends a view as watched or not; payment, counting and the
 * answer to the caller happen then. Toasts reach the fixture without an event update in between.
 */
#include <gtest/gtest.h>

#include "common/events/ToastEventArgs.h"
#include "data/save/records/PlayerData.h"
#include "meta/controllers/shop/AdvertisementUtils.h"
#include "platform/framework/event/EventComponent.h"
#include "tests/meta/controllers/FakeAds.h"
#include "tests/meta/controllers/MetaFixture.h"

namespace Kestrune {
namespace {

class AdvertisementUtilsTest : public Testing::MetaFixture {
protected:
    AdvertisementUtilsTest() {
        // 3 free views, then 2 (row 2: any number) paid in gems: 10, 20, then 5 more each.
        GameParams();
        // Row 3 has -1 free views, meaning any number, and no paid ones, so its price fields stay
        // empty.
        Table("Advertisement", "1\t3\t2\t3000\t10;20\t5\n2\t3\t-1\t3000\t10;20\t5\n3\t-1\t0\t\t\t\n");
        StartUp();
        RewardedAdService::Install(ads);
        events.Subscribe(ToastEventArgs::EventId(), Framework::EventHandler::Bind<&AdvertisementUtilsTest::OnToast>(this));
    }
    void OnToast(const void*, Framework::GameEventArgs& e) { toasts.push_back(e.As<ToastEventArgs>()->ToastInfo); }
    // The installed service outlives a single fixture, so the fake is taken out again here.
    ~AdvertisementUtilsTest() override { RewardedAdService::Install(nullptr); }

    std::shared_ptr<Testing::FakeAds> ads = std::make_shared<Testing::FakeAds>();
    std::vector<std::string> toasts;
};

TEST_F(AdvertisementUtilsTest, FreeAndPaidCounts) {
    // With row 1, 4 views used are 3 free and 1 paid, so the next price is the second entry, 20,
    // and 5 - 4 = 1 view is left. With row 2, 5 used are 2 paid, past the end of the list: 20 + 5
    // = 25, then 30. While free views remain the price is already the first entry. An empty cost
    // means TryGetCostList returns false, and left is -1 without a limit.
    struct Case {
        int row, picked;
        bool free, paid;
        std::vector<int> cost;
        int left;
    } cases[] = {
        {1, 0, true, true, {10}, 5}, {1, 2, true, true, {10}, 3},  {1, 3, false, true, {10}, 2},
        {1, 4, false, true, {20}, 1}, {1, 5, false, false, {}, 0}, {2, 5, false, true, {25}, -1},
        {2, 6, false, true, {30}, -1}, {3, 100, true, false, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << ", picked " << c.picked);
        EXPECT_EQ(AdvertisementUtils::HasFreeCount(c.row, c.picked), c.free);
        EXPECT_EQ(AdvertisementUtils::HasCostCount(c.row, c.picked), c.paid);
        std::vector<int> cost;
        EXPECT_EQ(AdvertisementUtils::TryGetCostList(c.row, c.picked, cost), !c.cost.empty());
        EXPECT_EQ(cost, c.cost);
        EXPECT_EQ(AdvertisementUtils::GetLeftSumCount(c.row, c.picked), c.left);
    }
    EXPECT_EQ(AdvertisementUtils::GetMaxPickCount(1), 5);
    EXPECT_EQ(AdvertisementUtils::GetMaxPickCount(2), -1);
    EXPECT_FALSE(AdvertisementUtils::HasPickCount(1, 5));
    // The loop above also asked about the used-up row 1, yet only HasPickCount tells the player.
    EXPECT_EQ(toasts, std::vector<std::string>{"View count have been used up !"});
}

TEST_F(AdvertisementUtilsTest, FreeViewCountsOnlyWhenWatched) {
    std::vector<bool> answers;
    auto record = [&](bool watched) { answers.push_back(watched); };
    AdvertisementUtils::ShowAndAutoCost(1, record, 0);
    AdvertisementUtils::ShowAndAutoCost(1, record, 0); // still showing: no second request
    EXPECT_EQ(ads->shown.size(), 1u);
    ads->Close(true);
    AdvertisementUtils::ShowAndAutoCost(1, record, 1);
    ads->Close(false);
    // The call made while a view was showing gets no answer, so three calls leave two answers.
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_EQ(saves->GetData<PlayerData>()->hasRewardAdsTime, 1);
    ASSERT_EQ(hooks->progress.size(), 1u);
    EXPECT_EQ(hooks->progress[0].type, QuestKind::WatchVideo);
}

TEST_F(AdvertisementUtilsTest, PaidViewTakesItsItemsAfterTheViewAndRechecksThem) {
    std::vector<bool> answers;
    auto record = [&](bool watched) { answers.push_back(watched); };
    AdvertisementUtils::ShowAndAutoCost(1, record, 3); // no gems: refused before any view
    EXPECT_TRUE(ads->shown.empty());

    // 15 gems cover the first paid price of 10, which leaves 5 once the view is watched.
    saves->GetData<PlayerItemData>()->SetItem(ItemIds::Gems, 15);
    AdvertisementUtils::ShowAndAutoCost(1, record, 3);
    EXPECT_EQ(Held(ItemIds::Gems), 15); // nothing taken before the view
    ads->Close(true);
    EXPECT_EQ(Held(ItemIds::Gems), 5);

    saves->GetData<PlayerItemData>()->SetItem(ItemIds::Gems, 20);
    AdvertisementUtils::ShowAndAutoCost(1, record, 4);
    saves->GetData<PlayerItemData>()->SetItem(ItemIds::Gems, 19); // spent elsewhere while it played
    ads->Close(true);
    EXPECT_EQ(Held(ItemIds::Gems), 19);
    // The call refused at the start answered nothing; the false belongs to the last view, which
    // was watched but found 19 gems against a price of 20.
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_EQ(saves->GetData<PlayerData>()->hasRewardAdsTime, 0); // paid views are not counted
    EXPECT_EQ(toasts, (std::vector<std::string>{"No enough items to view the video !", "No enough items to view the video !"}));
}

} // namespace
} // namespace Kestrune
