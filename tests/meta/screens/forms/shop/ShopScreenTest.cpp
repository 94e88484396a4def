/*
 * Tests the shop form with its daily goods, coin offers and chests, from the price shown to the
 * items and currency that change hands. The fixture fills the shop tables, installs a fake
 * advertisement service and sets up the controllers. A test sets the held currency before opening
 * the form, presses widgets and closes the reward panel after each grant. Priced goods and offers
 * go through a confirming dialog, while free ones and chests are handled directly from the form.
 */
#include <gtest/gtest.h>

#include "data/save/records/PlayerData.h"
#include "data/save/records/PlayerItemData.h"
#include "meta/controllers/shop/DailyShopCtrl.h"
#include "meta/controllers/shop/ShopCtrl.h"
#include "meta/controllers/unlocks/ModuleMgr.h"
#include "meta/screens/shop/ShopForm.h"
#include "tests/meta/controllers/FakeAds.h"
#include "tests/meta/screens/ScreenFixture.h"

namespace Kestrune {
namespace {

// Daily slots: 1 (free coins, twice), 2 (item 8000 for 30 gems, 20% off) and, from position 3 on, good 2
// again. Coin shop: 500 coins for 20 gems and a free offer by advertisement. Chests 1 and 2: 100 gems, or a
// key (item 8000) for the first while gems are short. Every item is named "Stuff".
class ShopScreenTest : public Testing::ScreenFixture {
protected:
    ShopScreenTest() {
        Table("ModuleUnLock", "2\t\t\t\tShop\tfalse\t1\n");
        Table("ShopItem", "1\t2000\t200\t0\t0\t2\t0\t\n2\t8000\t1\t3000\t30\t1\t0.3\t\n");
        // Each group holds a single entry, so its draw has one possible result: 511 gives good 1,
        // 512 good 2, and 501, used by both chests, item 9000.
        Table("RandomGroup", "501\t1\t9000\t1\t0\t\t1\t\t\n511\t7\t1\t1\t0\t\t1\t\t\n512\t7\t2\t1\t0\t\t1\t\t\n");
        std::string slots = "1\t4\t0\t1\t-1\t0\t\t190000\t2000\t500\t3000\t20\t5\t0\n"
                            "2\t4\t0\t1\t-1\t0\t\t190000\t2000\t100\t0\t0\t1\t0\n"
                            "11\t2\t1\t1\t-1\t511\t\t0\t0\t0\t0\t0\t0\t0\n";
        // Fills positions 2 to 6 with group 512: position 2 becomes row 12 and position 6 row 16.
        for (int pos = 2; pos <= 6; ++pos)
            slots += std::to_string(10 + pos) + "\t2\t" + std::to_string(pos) + "\t1\t-1\t512\t\t0\t0\t0\t0\t0\t0\t0\n";
        Table("ShopSlots", slots);
        // Both chests cost 100 of item 3000. The first can also be paid with one of item 8000; the
        // -1 and 0 in the second row leave that chest without another price.
        Table("ShopGacha", "1\t501\t1\t4\t0\t2\t3600\t0\t3000\t100\t8000\t1\t190100\t0\t\n"
                           "2\t501\t1\t4\t0\t2\t3600\t0\t3000\t100\t-1\t0\t190100\t0\t\n");
        Table("Advertisement", "4\t-1\t0\t\t\t\n5\t3\t0\t\t\t\n");
        RewardedAdService::Install(ads);
        // Both managers are shared by all tests in the process, so they are set up again here,
        // once this fixture's tables are in place.
        ModuleMgr::Instance().Init();
        ShopCtrl::Instance().Init();
    }
    ~ShopScreenTest() override { RewardedAdService::Install(nullptr); }

    static constexpr const char* kPanel = "ShopForm/Panel/";
    std::string At(const std::string& path) { return TextAt(kPanel + path); }
    // Presses a widget of the shop, then closes the reward panel that a purchase queues over it.
    void PressShop(const std::string& path) {
        Press(kPanel + path);
        // Only a reward panel is closed. A purchase dialog stays open, so a test can go on to
        // confirm or cancel it.
        ClosePanel();
    }
    void ClosePanel() {
        if (auto* panel = UIExtension::GetUIForm(*scene.ui, UIFormId::RewardShowForm)) {
            panel->Close();
            scene.Frames(2);
        }
    }
    std::shared_ptr<Testing::FakeAds> ads = std::make_shared<Testing::FakeAds>();
};

TEST_F(ShopScreenTest, DailySlotsShowTheirGoodsAndBuyOnceThroughTheDialog) {
    SetHeld(ItemIds::Gems, 40);
    ASSERT_TRUE(Open(UIFormId::ShopForm));
    const std::string free = "DailyShopContent/Daily0/", paid = "DailyShopContent/Daily1/";
    EXPECT_TRUE(Shown(kPanel + free + "FreeBg"));
    EXPECT_TRUE(Shown(kPanel + free + "red"));
    EXPECT_FALSE(Shown(kPanel + free + "Group_Cost"));
    EXPECT_EQ(At(free + "ItemCount"), "x200");
    EXPECT_EQ(At(free + "Text_Name"), "Stuff");
    EXPECT_FALSE(Shown(kPanel + paid + "FreeBg"));
    EXPECT_EQ(At(paid + "Group_Cost/Text_Cost"), "30");
    // The 0.3 in the good's row appears as 30% off. It does not lower the price shown above, which
    // is the 30 of the table.
    EXPECT_EQ(At(paid + "discount/discountTxt"), "30% off");

    // The free good: each click grants at once; after the second "HasBuy" shows and clicks do nothing.
    PressShop("DailyShopContent/Daily0");
    PressShop("DailyShopContent/Daily0");
    // Two grants of 200 use up the good's limit of two, so the third click below must leave the
    // 400 as they are.
    EXPECT_EQ(bag->GetItemCount(ItemIds::Coins), 400);
    EXPECT_TRUE(Shown(kPanel + free + "HasBuy"));
    PressShop("DailyShopContent/Daily0");
    EXPECT_EQ(bag->GetItemCount(ItemIds::Coins), 400);

    // The priced good asks first; cancel changes nothing, a double tap on confirm buys once.
    PressShop("DailyShopContent/Daily1");
    ASSERT_TRUE(IsOpen(UIFormId::ShopTipsBuyForm));
    EXPECT_EQ(TextAt("ShopTipsBuyForm/Panel/Text_Cost"), "30");
    EXPECT_EQ(TextAt("ShopTipsBuyForm/Panel/itemGo/Text_Count"), "x1");
    Press("ShopTipsBuyForm/Panel/Button_Cancel");
    EXPECT_FALSE(IsOpen(UIFormId::ShopTipsBuyForm));
    EXPECT_EQ(bag->GetItemCount(ItemIds::Gems), 40);
    PressShop("DailyShopContent/Daily1");
    auto* dialog = dynamic_cast<ShopTipsBuyForm*>(UIExtension::GetUIForm(*scene.ui, UIFormId::ShopTipsBuyForm));
    ASSERT_TRUE(dialog);
    // Called on the dialog itself, so that no frame runs between the two calls. A single charge
    // leaves 40 - 30 = 10 gems.
    dialog->Buy();
    dialog->Buy();
    scene.Frames(2);
    ClosePanel();
    EXPECT_EQ(bag->GetItemCount(ItemIds::Gems), 10);
    EXPECT_EQ(bag->GetItemCount(8000), 1);
    // Positions count from 0 here, unlike those in the table: 1 is the second slot, shown as
    // Daily1.
    EXPECT_EQ(DailyShopCtrl::Instance().GetItemByPos(1)->BuyTime, 1);
    EXPECT_TRUE(Shown(kPanel + paid + "HasBuy"));
}

TEST_F(ShopScreenTest, CoinOffersChargeTheShownPriceOrAnAdvertisement) {
    SetHeld(ItemIds::Gems, 30);
    ASSERT_TRUE(Open(UIFormId::ShopForm));
    EXPECT_EQ(At("GemContent/Offer0/Text_Name"), "500 coins");
    EXPECT_EQ(At("GemContent/Offer0/Group_Cost/Text_Cost"), "20");
    // kPanel is a plain character pointer and two such pointers cannot be added, so the literal is
    // wrapped in a string first.
    EXPECT_FALSE(Shown(kPanel + std::string("GemContent/Offer0/Free")));
    EXPECT_TRUE(Shown(kPanel + std::string("GemContent/Offer1/Free")));

    // This purchase takes 20 of the 30 gems. The 10 left do not cover a second one, which still
    // opens the dialog and is refused at its buy button.
    PressShop(("GemContent/Offer0"));
    Press("ShopTipsBuyForm/Panel/Button_Buy");
    ClosePanel();
    EXPECT_EQ(bag->GetItemCount(ItemIds::Gems), 10);
    EXPECT_EQ(bag->GetItemCount(ItemIds::Coins), 500);
    PressShop(("GemContent/Offer0"));
    Press("ShopTipsBuyForm/Panel/Button_Buy"); // short: the toast names the currency
    EXPECT_EQ(bag->GetItemCount(ItemIds::Coins), 500);
    ASSERT_FALSE(toasts.empty());
    // The items all share one name in this fixture, so Stuff stands for the gems here.
    EXPECT_EQ(toasts.back(), "Not enough Stuff.");

    // The free offer skips the dialog and starts a view at once; its 100 coins come when the view
    // is reported as watched, which makes 500 + 100 = 600.
    PressShop(("GemContent/Offer1"));
    ASSERT_EQ(ads->shown, std::vector<int>{ShopCtrl::kFreeOfferAds});
    ads->Close(true);
    scene.Frames(2);
    ClosePanel();
    EXPECT_EQ(bag->GetItemCount(ItemIds::Coins), 600);
    EXPECT_TRUE(Shown(kPanel + std::string("GemContent/Offer1/HasBuy")));
}

TEST_F(ShopScreenTest, ChestsShowAndChargeTheirPriceInUse) {
    // 50 gems do not cover the 100 of either chest, and there is one key, so a single purchase is
    // possible.
    SetHeld(ItemIds::Gems, 50);
    SetHeld(8000, 1);
    ASSERT_TRUE(Open(UIFormId::ShopForm));
    EXPECT_EQ(At("ChestContent/Chest0/Text_Name"), "Weapon chest");
    EXPECT_EQ(At("ChestContent/Chest0/Button_Buy/Text_Cost"), "x1"); // the key while gems are short
    EXPECT_EQ(At("ChestContent/Chest1/Button_Buy/Text_Cost"), "x100");
    auto* cost = Engine::UI::UiDriver::Find(std::string(kPanel) + "ChestContent/Chest1/Button_Buy/Text_Cost")->GetComponent<Engine::UI::Text>();
    // Red marks a price the player cannot pay, here 50 gems against 100. The press that follows
    // must grant nothing.
    EXPECT_EQ(cost->color(), (Engine::Color{1, 0, 0, 1}));

    PressShop(("ChestContent/Chest1/Button_Buy"));
    EXPECT_EQ(bag->GetItemCount(9000), 0);
    PressShop(("ChestContent/Chest0/Button_Buy"));
    // The key alone is charged: it drops from 1 to 0, the gems stay at 50, and one draw of group
    // 501 adds one of item 9000.
    EXPECT_EQ(bag->GetItemCount(8000), 0);
    EXPECT_EQ(bag->GetItemCount(ItemIds::Gems), 50);
    EXPECT_EQ(bag->GetItemCount(9000), 1);
    // Redrawn: still the key while gems are short, now in red.
    EXPECT_EQ(At("ChestContent/Chest0/Button_Buy/Text_Cost"), "x1");
    EXPECT_EQ(Engine::UI::UiDriver::Find(std::string(kPanel) + "ChestContent/Chest0/Button_Buy/Text_Cost")
                  ->GetComponent<Engine::UI::Text>()->color(),
              (Engine::Color{1, 0, 0, 1}));
}

} // namespace
} // namespace Kestrune
