/*
 * Checks the talent line form, its purchase pop-up and the overview of finished talents against a
 * table of three talents. Purchases go through the controller where a test just needs a state, and
 * through clicks where the pop-up itself is tested; both change the levels and coins that are read
 * back. The overview is built from the same levels, summed per effect key.
 */
#include <gtest/gtest.h>

#include "app/utility/UINodes.h"
#include "data/save/records/PlayerItemData.h"
#include "meta/screens/talents/TalentLineForm.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/ui/LoopListView.h"
#include "platform/engine/ui/UiDriver.h"
#include "tests/meta/screens/forms/ScreensFixture.h"

namespace Kestrune {
namespace {

// Main-chain talents: 1 (one level for 100 coins), 2 (one level for 50, after one level of the chain) and 3
// (three levels at 100, 200 and 300, after two). 1 and 2 both add to key 7400 when fully levelled.
class TalentLineFormTest : public Testing::ScreensFixture {
protected:
    TalentLineFormTest() : ScreensFixture({{1055, "TalentLineForm", "Popup"}, {1057, "TotalTalentsShowForm", "Popup"}}) {
        // Row 1 reads as cap 1, no chain levels needed, paid with item 2000, price 100 and effect
        // value 10. The effect cell 2|7300|7400 holds the line format 7300 and the key 7400, which
        // talents 1 and 2 share.
        Table("ThirdTalent", "1\t1\t0\t1\t\t0\t1\t0\t2000\t2|7300|7400\t0\t\t100\t\t7201\t7202\t9\t10\t\n"
                             "2\t1\t0\t2\t\t0\t1\t1\t2000\t2|7300|7400\t0\t\t50\t\t7201\t7202\t9\t5\t\n"
                             "3\t1\t0\t3\t\t0\t3\t2\t2000\t\t0\t\t100;200;300\t\t7201\t7202\t9\t1\t\n");
        GameParams();
        StartGame();
        game().titanTalents().InitData();
        scene->AddLanguageTable({{7201, "Greed"}, {7202, "Coin cap +{0}"}, {7300, "{0} +{1}"}, {7400, "Coins"}, {1, "gold"}, {500113, "Not enough."}});
    }
    // A talent without a saved entry counts as level 0. The 1 passed with the id is the main
    // chain's type, as in the table's second column.
    int Level(int id) {
        const TaiTanTalentData* owned = game().titanTalents().GetTalentItemData(1, id);
        return owned ? owned->Level : 0;
    }
    // Uses EXPECT because a GoogleTest ASSERT cannot stand in a function that returns a value; the
    // caller asserts on the result.
    UGuiForm* OpenLine() {
        EXPECT_TRUE(UIExtension::OpenUIForm(*scene->ui, UIFormId::TalentLineForm));
        scene->Frames(2);
        return UIExtension::GetUIForm(*scene->ui, UIFormId::TalentLineForm);
    }
    const std::string list = "TalentLineForm/Panel/TalentList/Content/";
};

TEST_F(TalentLineFormTest, ThePopUpShowsThePriceTheNextLevelCostsAndABuyPaysExactlyThat) {
    UGuiForm* form = OpenLine();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(At(*form, "Panel/ButtonOverview")->activeSelf()); // nothing levelled yet
    // The first cell's guiding hand plays its guide until the tutorial was seen.
    Engine::GameObject* hand = UINodes::Node(Engine::UI::UiDriver::Find(list + "Cell0"), "HandeGuide");
    ASSERT_TRUE(hand && hand->activeInHierarchy());
    EXPECT_TRUE(hand->GetComponent<Engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName("GuideHand"));
    items().SetItem(ItemIds::Coins, 1000);
    // Talent 2 needs one level in the chain and talent 3 needs two, so the order matters. The two
    // purchases leave 1000 - 100 - 50 = 850 coins.
    game().titanTalents().BuyLevel(1);
    game().titanTalents().BuyLevel(2);
    auto* line = dynamic_cast<TalentLineForm*>(form);
    // List indexes start at 0, so index 2 is talent 3. Scrolling there first brings Cell2 into the
    // list before it is clicked by its path.
    form->gameObject()->transform().Find("Panel/TalentList")->gameObject()->GetComponent<Engine::UI::LoopListView>()->MovePanelToItemIndex(2);
    scene->Frames(2);
    ASSERT_TRUE(Engine::UI::UiDriver::Click(list + "Cell2/RootNode/talentImage"));
    scene->Frames(2);
    EXPECT_TRUE(line->popRoot()->activeSelf());
    EXPECT_EQ(TextAt(*form, "Panel/talent_Pop_Root/Text_title"), "Greed");
    EXPECT_EQ(TextAt(*form, "Panel/talent_Pop_Root/ButtonRoot/Button_Upgrade/Text_Cost"), "gold x100");
    ASSERT_TRUE(Engine::UI::UiDriver::Click("TalentLineForm/Panel/talent_Pop_Root/ButtonRoot/Button_Upgrade"));
    scene->Frames(2);
    EXPECT_EQ(Level(3), 1);
    EXPECT_EQ(Held(ItemIds::Coins), 750);
    // The pop-up is drawn again for the next step, whose price is the one charged.
    EXPECT_EQ(TextAt(*form, "Panel/talent_Pop_Root/ButtonRoot/Button_Upgrade/Text_Cost"), "gold x200");
    ASSERT_TRUE(Engine::UI::UiDriver::Click("TalentLineForm/Panel/talent_Pop_Root/ButtonRoot/Button_Upgrade"));
    scene->Frames(2);
    EXPECT_EQ(Level(3), 2);
    EXPECT_EQ(Held(ItemIds::Coins), 550);
    // One coin below the third price of 300: the click itself succeeds, but neither the level nor
    // the purse may change.
    items().SetItem(ItemIds::Coins, 299);
    ASSERT_TRUE(Engine::UI::UiDriver::Click("TalentLineForm/Panel/talent_Pop_Root/ButtonRoot/Button_Upgrade"));
    scene->Frames(2);
    EXPECT_EQ(Level(3), 2);
    EXPECT_EQ(Held(ItemIds::Coins), 299);
    EXPECT_TRUE(At(*form, "Panel/ButtonOverview")->activeSelf());
}

TEST_F(TalentLineFormTest, TheOverviewSumsTheFullyLevelledTalentsPerEffect) {
    items().SetItem(ItemIds::Coins, 1000);
    // One purchase completes a talent that has a single level, so 1 and 2 give 10 + 5 = 15 under
    // key 7400. Format 7300 turns that into Coins +15, followed by a line break.
    game().titanTalents().BuyLevel(1);
    game().titanTalents().BuyLevel(2);
    game().titanTalents().BuyLevel(3); // not at its top level: not counted
    ASSERT_TRUE(UIExtension::OpenUIForm(*scene->ui, UIFormId::TotalTalentsShowForm));
    scene->Frames(2);
    UGuiForm* overview = UIExtension::GetUIForm(*scene->ui, UIFormId::TotalTalentsShowForm);
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(TextAt(*overview, "Panel/Text_content"), "Coins +15\n");
}

} // namespace
} // namespace Kestrune
