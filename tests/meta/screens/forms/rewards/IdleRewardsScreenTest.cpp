/*
 * Tests the idle rewards screen and its fast rewards dialog against the saved claim times. Each
 * test sets how long ago the last claim was, opens the screen and presses its buttons, then
 * compares texts, held items and the saved record. Views of advertisements go through a fake
 * service, which a test ends by hand as watched or broken off.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/save/records/PassAfkData.h"
#include "data/save/records/PlayerItemData.h"
#include "meta/controllers/MetaAccess.h"
#include "meta/screens/rewards/IdleRewardsForm.h"
#include "meta/screens/rewards/RewardShowForm.h"
#include "platform/engine/ui/Selectable.h"
#include "tests/meta/controllers/FakeAds.h"
#include "tests/meta/screens/ScreenFixture.h"

namespace Kestrune {
namespace {

// The fixture's idle tuning; group 50 draws item 9000.
class IdleRewardsScreenTest : public Testing::ScreenFixture {
protected:
    IdleRewardsScreenTest() {
        Table("RandomGroup", "50\t1\t9000\t1\t0\t\t1\t\t\n");
        Table("Advertisement", "1\t3\t-1\t\t\t\n");
        RewardedAdService::Install(ads);
    }
    ~IdleRewardsScreenTest() override { RewardedAdService::Install(nullptr); }

    PassIdleRwdData& idle() { return *saves->GetData<PassIdleRwdData>(); }
    // Sets all three claim times to one moment, so the away time, the fixed rewards and the random
    // ones are measured from the same point.
    void SinceLastClaim(int seconds) {
        idle().lastGetRewardTime = idle().lastGetFixedRewardTime = idle().lastGetRandomRewardTime =
            Meta::LocalNow().AddSeconds(-seconds);
    }
    // A missing button gives false as well, the same as one that is waiting.
    bool CollectInteractable() {
        Engine::GameObject* node = Engine::UI::UiDriver::Find(std::string(kPanel) + "collect_Btn");
        auto* button = node ? node->GetComponent<Engine::UI::Button>() : nullptr;
        return button && button->interactable();
    }
    void ClosePanel() {
        // Does nothing when no reward panel is open; otherwise the frames let the closing finish
        // before the next press.
        if (auto* panel = UIExtension::GetUIForm(*scene.ui, UIFormId::RewardShowForm)) {
            panel->Close();
            scene.Frames(2);
        }
    }

    static constexpr const char* kPanel = "IdleRewardsForm/Panel/";
    static constexpr const char* kFast = "FastIdleRewardsForm/Panel/";
    std::shared_ptr<Testing::FakeAds> ads = std::make_shared<Testing::FakeAds>();
};

TEST_F(IdleRewardsScreenTest, ShowsTheHourlyYieldTheRewardDueAndTheAwayTime) {
    SinceLastClaim(5000);
    ASSERT_TRUE(Open(UIFormId::IdleRewardsForm));
    const std::string p = kPanel;
    EXPECT_EQ(TextAt(p + "Idle_reward_Now/Rate0/Text_RewardCount"), "300/h");
    EXPECT_EQ(TextAt(p + "Idle_reward_Now/Rate1/Text_RewardCount"), "120/h");
    // The pass has two idle items: the third rate cell is hidden.
    EXPECT_FALSE(Shown(p + "Idle_reward_Now/Rate2"));
    // Coins are paid by whole minutes: 300 an hour is 5 a minute, and 5000 seconds hold 83 full
    // minutes, so 83 * 5 = 415. The away time below keeps its odd 20 seconds.
    EXPECT_EQ(TextAt(p + "infos/RewardItem/count"), "415");
    EXPECT_EQ(TextAt(p + "Text_Last_TimeSpan"), "01:23:20");
    EXPECT_EQ(TextAt(p + "collect_Btn/collect_Txt"), "Collect");
    EXPECT_TRUE(CollectInteractable());

    // Within the waiting time: the button waits and shows what is left; nothing is due yet, so no cells.
    UIExtension::GetUIForm(*scene.ui, UIFormId::IdleRewardsForm)->Close();
    scene.Frames(2);
    // The times change while the form is closed, so the new opening reads them from the start.
    SinceLastClaim(25);
    ASSERT_TRUE(Open(UIFormId::IdleRewardsForm));
    EXPECT_EQ(TextAt(p + "Text_Last_TimeSpan"), "00:25");
    // 25 seconds gone and 35 to go make up the 60 that must pass before a claim.
    EXPECT_EQ(TextAt(p + "collect_Btn/collect_Txt"), "00:35");
    EXPECT_FALSE(CollectInteractable());
    EXPECT_FALSE(Shown(p + "infos/RewardItem"));
}

TEST_F(IdleRewardsScreenTest, CollectClaimsOnceAndTheAdvertisementClaimPaysTwice) {
    SetHeld(ItemIds::Coins, 0);
    SinceLastClaim(600);
    ASSERT_TRUE(Open(UIFormId::IdleRewardsForm));
    Press(std::string(kPanel) + "collect_Btn");
    // Ten minutes at 5 coins each.
    EXPECT_EQ(bag->GetItemCount(ItemIds::Coins), 50);
    EXPECT_FALSE(IsOpen(UIFormId::IdleRewardsForm));
    auto* panel = dynamic_cast<RewardShowForm*>(UIExtension::GetUIForm(*scene.ui, UIFormId::RewardShowForm));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->rewardData().size(), 2u);
    ClosePanel();

    // Doubled, after the advertisement; a cancelled one pays nothing.
    SinceLastClaim(600);
    ASSERT_TRUE(Open(UIFormId::IdleRewardsForm));
    Press(std::string(kPanel) + "Button_Double");
    // A view broken off leaves the reward unclaimed and the form open, so the same button can be
    // pressed again below.
    ads->Close(false);
    scene.Frames(2);
    EXPECT_EQ(bag->GetItemCount(ItemIds::Coins), 50);
    Press(std::string(kPanel) + "Button_Double");
    ads->Close(true);
    scene.Frames(2);
    // 50 from the plain claim plus 2 * 50 from the doubled one. The second item earns 120 an hour,
    // or 2 a minute, so it comes to 20 + 40 = 60.
    EXPECT_EQ(bag->GetItemCount(ItemIds::Coins), 150);
    EXPECT_EQ(bag->GetItemCount(8000), 60);
    // The cancelled view is listed too, while the plain claim asked for none.
    EXPECT_EQ(ads->shown, (std::vector<int>{1, 1}));
}

TEST_F(IdleRewardsScreenTest, FastRewardsSellTwoHoursForEnergyOrAnAdvertisement) {
    // Two purchases for energy are left and none by advertisement, which is why the advertisement
    // button is hidden.
    idle().dailyBuyFastTime = 2;
    idle().dailyBuyFastAdsTime = 0;
    SetHeld(ItemIds::Coins, 0);
    SetHeld(ItemIds::Energy, 7);
    SinceLastClaim(25);
    ASSERT_TRUE(Open(UIFormId::IdleRewardsForm));
    Press(std::string(kPanel) + "Button_Fast");
    ASSERT_TRUE(IsOpen(UIFormId::FastIdleRewardsForm));
    const std::string f = kFast;
    EXPECT_EQ(TextAt(f + "Text_Desc"), "2 hours");
    EXPECT_EQ(TextAt(f + "RemainTimeTxt"), "Left 2/2");
    EXPECT_EQ(TextAt(f + "Button_Collect_Energy/Energy_CostCount"), "x5");
    EXPECT_FALSE(Shown(f + "Button_Collect_Ads"));

    Press(f + "Button_Collect_Energy");
    // Two hours at 300 coins make 600, for 5 of the 7 energy. The 2 left are too few for the next
    // purchase, so that one must change neither the coins nor the count.
    EXPECT_EQ(bag->GetItemCount(ItemIds::Coins), 600);
    EXPECT_EQ(bag->GetItemCount(ItemIds::Energy), 2);
    EXPECT_EQ(TextAt(f + "RemainTimeTxt"), "Left 1/2");
    // Short of energy: nothing bought.
    ClosePanel();
    Press(f + "Button_Collect_Energy");
    EXPECT_EQ(bag->GetItemCount(ItemIds::Coins), 600);
    EXPECT_EQ(TextAt(f + "RemainTimeTxt"), "Left 1/2");
    // The idle clock did not move.
    EXPECT_EQ(idle().GetLastTimeSpan(), 25);
}

} // namespace
} // namespace Kestrune
