/*
 * Presses the gem button of the energy exchange through a day's purchases and checks the price
 * line, the bag and the reward panel after them. The constructor fills the table and prepares the
 * controller, so both are ready before the form opens.
 */
#include <gtest/gtest.h>

#include "data/save/records/PlayerItemData.h"
#include "meta/controllers/clock/EnergyExchangeCtrl.h"
#include "meta/screens/rewards/RewardShowForm.h"
#include "tests/meta/screens/ScreenFixture.h"

namespace Kestrune {
namespace {

// Two gem purchases a day (20 energy for 30 gems, then for 50), one advertisement exchange.
class EnergyExchangeScreenTest : public Testing::ScreenFixture {
protected:
    EnergyExchangeScreenTest() {
        // The rows marked false are the gem purchases in order; the one marked true is the
        // advertisement exchange, with 10 energy and no price.
        Table("EnergyExchange", "1\t1\t20\t30\tfalse\n2\t2\t20\t50\tfalse\n3\t1\t10\t0\ttrue\n");
        EnergyExchangeCtrl::Instance().InitData();
    }
    static constexpr const char* kGem = "EnergyExchangeForm/Panel/Withgems/";
};

TEST_F(EnergyExchangeScreenTest, GemLineShowsTheNextPriceAndEachPressBuysOnce) {
    SetHeld(ItemIds::Gems, 100);
    SetHeld(ItemIds::Energy, 0);
    ASSERT_TRUE(Open(UIFormId::EnergyExchangeForm));
    EXPECT_EQ(TextAt(std::string(kGem) + "info1EnergyNum"), "x20");
    EXPECT_EQ(TextAt(std::string(kGem) + "Price/GemCost"), "x30");
    EXPECT_EQ(TextAt(std::string(kGem) + "Price/Text_Free"), "0/2");
    EXPECT_EQ(TextAt("EnergyExchangeForm/Panel/Withanadvertisement/info2EnergyNum"), "x10");

    Press(std::string(kGem) + "Button");
    // 100 gems less the first price of 30. The line then moves on to the second price, 50.
    EXPECT_EQ(bag->GetItemCount(ItemIds::Gems), 70);
    EXPECT_EQ(bag->GetItemCount(ItemIds::Energy), 20);
    EXPECT_EQ(TextAt(std::string(kGem) + "Price/Text_Free"), "1/2");
    EXPECT_EQ(TextAt(std::string(kGem) + "Price/GemCost"), "x50");
    // The reward panel shows the energy bought.
    auto* panel = dynamic_cast<RewardShowForm*>(UIExtension::GetUIForm(*scene.ui, UIFormId::RewardShowForm));
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->rewardData().size(), 1u);
    EXPECT_EQ(panel->rewardData()[0].Id, ItemIds::Energy);
    EXPECT_EQ(panel->rewardData()[0].Count, 20);
    // The panel is closed and given two frames to go before the next press.
    panel->Close();
    scene.Frames(2);

    // Short of gems the purchase changes nothing; after the last purchase the line reads max/max.
    SetHeld(ItemIds::Gems, 49);
    Press(std::string(kGem) + "Button");
    EXPECT_EQ(bag->GetItemCount(ItemIds::Energy), 20);
    SetHeld(ItemIds::Gems, 50);
    Press(std::string(kGem) + "Button");
    // Both purchases are used up by now, so this press adds nothing: 20 + 20 stays 40.
    Press(std::string(kGem) + "Button");
    EXPECT_EQ(bag->GetItemCount(ItemIds::Energy), 40);
    EXPECT_EQ(TextAt(std::string(kGem) + "Price/Text_Free"), "2/2");
}

} // namespace
} // namespace Kestrune
