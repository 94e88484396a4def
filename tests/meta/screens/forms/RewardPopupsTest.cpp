/*
 * Checks that level rewards are granted when the level is gained, with the pop-up merely
 * displaying them, and that the reward panel sizes itself by its number of lines. The first test
 * follows experience from the bag through the level controller to the UI queue, where an open
 * pop-up holds back the next one. The second opens the panel directly with lines built by hand.
 */
#include <gtest/gtest.h>

#include "app/ui/UIQueueCtrl.h"
#include "data/save/records/PlayerData.h"
#include "data/save/records/PlayerItemData.h"
#include "meta/controllers/player/PlayerLevelCtrl.h"
#include "meta/screens/rewards/RewardShowForm.h"
#include "platform/engine/ui/RectTransform.h"
#include "tests/meta/screens/ScreenFixture.h"

namespace Kestrune {
namespace {

class RewardPopupsTest : public Testing::ScreenFixture {
protected:
    RewardPopupsTest() { levels.Install(*saves->GetData<PlayerData>()); }
    // This body runs before the member levels is destroyed, while the inherited saves live on, so
    // the record lets go of its rules in time.
    ~RewardPopupsTest() override { saves->GetData<PlayerData>()->SetRules(nullptr); }
    PlayerLevelCtrl levels;
};

TEST_F(RewardPopupsTest, LevelRewardsArriveWhenTheLevelIsGainedAndThePopUpOnlyShowsThem) {
    // An open pop-up keeps the level-up form waiting in the queue.
    UIQueueCtrl::Instance().AddUIEnQueue(static_cast<int>(UIFormId::RewardShowForm), std::vector<RewardItem>{});
    scene.Frames(3);
    // No frame runs between this call and the checks below, so the level and its rewards have to
    // be applied inside the call itself.
    bag->AddBagItem(ItemIds::Experience, 100);
    EXPECT_EQ(saves->GetData<PlayerData>()->level, 2);
    // Row 1's rewards (the first count of coins) are in the bag before the pop-up opens.
    EXPECT_EQ(bag->GetItemCount(ItemIds::Coins), 50);
    EXPECT_EQ(bag->GetItemCount(ItemIds::Gems), 5);
    EXPECT_FALSE(IsOpen(UIFormId::PlayerLevelUpForm));

    Press("RewardShowForm/BG_Rewards/Close");
    scene.Frames(3);
    ASSERT_TRUE(IsOpen(UIFormId::PlayerLevelUpForm));
    EXPECT_EQ(TextAt("PlayerLevelUpForm/Panel/Text_Level"), "2");
    EXPECT_EQ(TextAt("PlayerLevelUpForm/Panel/RewardItems/Reward_2000/number"), "50");
    EXPECT_EQ(TextAt("PlayerLevelUpForm/Panel/RewardItems/Reward_3000/number"), "5");
    Press("PlayerLevelUpForm/Panel/Close");
    EXPECT_EQ(bag->GetItemCount(ItemIds::Coins), 50); // opening and closing granted nothing more
}

TEST_F(RewardPopupsTest, RewardPanelHeightCountsEveryLineButShowsNoEquipmentCard) {
    struct Case {
        int lines;
        float height;
    };
    // Five lines give 430; the sixth adds 250 and the seventh nothing. The first line is an
    // equipment card, so with six lines only five items can show, yet the height is still that for
    // six.
    for (Case c : {Case{5, 430}, Case{6, 680}, Case{7, 680}}) {
        std::vector<RewardItem> lines;
        for (int i = 0; i < c.lines; ++i) {
            RewardItem line;
            line.Id = 2000 + i;
            line.Count = 10;
            line.type = i == 0 ? RewardGoodType::EquipCard : RewardGoodType::None;
            lines.push_back(line);
        }
        auto* form = Open<RewardShowForm>(UIFormId::RewardShowForm, lines);
        ASSERT_TRUE(form);
        EXPECT_FLOAT_EQ(Engine::UI::RectTransform::Of(Engine::UI::UiDriver::Find("RewardShowForm/BG_Rewards"))->sizeDelta().y,
                        c.height)
            << c.lines;
        EXPECT_FALSE(Shown("RewardShowForm/BG_Rewards/RewardItems/Reward_2000"));
        EXPECT_EQ(TextAt("RewardShowForm/BG_Rewards/RewardItems/Reward_2001/number"), "10");
        form->Close();
        // Lets the closing finish before the next case opens the same form.
        scene.Frames(2);
    }
}

} // namespace
} // namespace Kestrune
