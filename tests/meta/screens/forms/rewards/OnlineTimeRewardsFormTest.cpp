/*
 * Checks how the online time rewards form reacts to the end of an advertisement: watched through,
 * broken off, or finished after the form was closed. A fake service holds each view open until the
 * test ends it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/save/records/PlayerData.h"
#include "meta/screens/rewards/OnlineTimeRewardsForm.h"
#include "tests/meta/controllers/FakeAds.h"
#include "tests/meta/screens/ScreenFixture.h"

namespace Kestrune {
namespace {

class OnlineTimeRewardsFormTest : public Testing::ScreenFixture {
protected:
    // The initializer of ads runs before this body, so a live fake is installed although the
    // member is declared further down.
    OnlineTimeRewardsFormTest() { RewardedAdService::Install(ads); }
    ~OnlineTimeRewardsFormTest() override { RewardedAdService::Install(nullptr); }

    std::shared_ptr<Testing::FakeAds> ads = std::make_shared<Testing::FakeAds>();
};

TEST_F(OnlineTimeRewardsFormTest, AVideoWatchedToTheEndClosesTheFormAndGrantsNothing) {
    ASSERT_TRUE(Open(UIFormId::OnlineTimeRewardsForm));
    const int coins = bag->GetItemCount(ItemIds::Coins);
    Press("OnlineTimeRewardsForm/Panel/WatchVideo");
    ASSERT_EQ(ads->shown, std::vector<int>{AdsType::OnlineTime});
    ads->Close(false); // closed early: the form stays
    scene.Frames(1);
    EXPECT_TRUE(IsOpen(UIFormId::OnlineTimeRewardsForm));

    Press("OnlineTimeRewardsForm/Panel/WatchVideo");
    ads->Close(true);
    scene.Frames(1);
    EXPECT_FALSE(IsOpen(UIFormId::OnlineTimeRewardsForm));
    EXPECT_EQ(bag->GetItemCount(ItemIds::Coins), coins);
    // Two views were started but one was watched to the end, so the count is 1.
    EXPECT_EQ(saves->GetData<PlayerData>()->hasRewardAdsTime, 1) << "the watched view is counted like every view";
}

TEST_F(OnlineTimeRewardsFormTest, AViewEndingAfterTheFormClosedLeavesItAlone) {
    ASSERT_TRUE(Open(UIFormId::OnlineTimeRewardsForm));
    Press("OnlineTimeRewardsForm/Panel/WatchVideo");
    Press("OnlineTimeRewardsForm/Panel/Close");
    ASSERT_FALSE(IsOpen(UIFormId::OnlineTimeRewardsForm));
    // The result arrives when its form is already closed; it must neither bring the form back nor
    // keep it from opening later.
    ads->Close(true);
    scene.Frames(1);
    EXPECT_FALSE(IsOpen(UIFormId::OnlineTimeRewardsForm));
    ASSERT_TRUE(Open(UIFormId::OnlineTimeRewardsForm)) << "it opens again as before";
}

} // namespace
} // namespace Kestrune
