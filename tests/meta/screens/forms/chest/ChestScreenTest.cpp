#include <gtest/gtest.h>

#include "meta/controllers/shop/RewardCtrl.h"
#include "meta/screens/chest/ChestForm.h"
#include "tests/meta/screens/ScreenFixture.h"

namespace Kestrune {
namespace {

// A chest that drew two distinct cards (five pieces of the first); frames are 0.1 s.
class ChestScreenTest : public Testing::ScreenFixture {
protected:
    ChestForm* OpenChest() {
        ChestData data{1, {RewardItem(8000, 5, ItemQuality::Green, RewardGoodType::None),
                           RewardItem(9000, 1, ItemQuality::Green, RewardGoodType::None)}};
        return Open<ChestForm>(UIFormId::ChestForm, data);
    }
    std::string Remaining() { return TextAt("ChestForm/Chest_Super/Text_RewardCountBg/Text_RewardCount"); }
    int SummaryItems() {
        Engine::GameObject* content = Engine::UI::UiDriver::Find("ChestForm/All_Award/Content");
        return content ? content->transform().childCount() : -1;
    }
};

TEST_F(ChestScreenTest, TapsRevealCardByCardThenTheSummaryClosesTheForm) {
    ChestForm* form = OpenChest();
    ASSERT_TRUE(form);
    EXPECT_EQ(Remaining(), "2"); // distinct cards, not pieces
    // The chest is still dropping (0.3 s in): a tap does nothing.
    form->OnClickShowSingleCard();
    EXPECT_TRUE(form->EndGetTween);
    EXPECT_EQ(form->showIndex, 0);
    scene.Frames(7); // the drop ends 0.84 s after opening
    ASSERT_TRUE(form->EndBaseTween);

    form->OnClickShowSingleCard(); // the first card comes out
    EXPECT_FALSE(form->EndGetTween);
    EXPECT_EQ(Remaining(), "1");
    EXPECT_EQ(TextAt("ChestForm/ShowCardItem/Text_Count"), "x5");
    form->OnClickShowSingleCard(); // a tap during the reveal ends it at once
    EXPECT_TRUE(form->EndGetTween);
    EXPECT_EQ(form->showIndex, 1);
    form->OnClickShowSingleCard(); // and the next tap reveals the next card without waiting
    EXPECT_FALSE(form->EndGetTween);
    EXPECT_EQ(Remaining(), "0");

    // Without taps the reveal ends and, a second later, the summary follows.
    scene.Frames(40);
    EXPECT_EQ(form->showIndex, 2);
    EXPECT_TRUE(Shown("ChestForm/All_Award"));
    EXPECT_EQ(SummaryItems(), 2);
    EXPECT_TRUE(Shown("ChestForm/All_Award/ClickNext"));
    Press("ChestForm/All_Award/ClickNext"); // everything at once
    EXPECT_FALSE(Shown("ChestForm/All_Award/ClickNext"));
    EXPECT_TRUE(Shown("ChestForm/All_Award/Content/RewardCardItem/Text_Count"));
    Press("ChestForm/All_Award/CloseNext");
    EXPECT_FALSE(IsOpen(UIFormId::ChestForm));

    // A second opening starts again from the drop with no old summary items.
    form = OpenChest();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->showIndex, 0);
    EXPECT_EQ(Remaining(), "2");
    EXPECT_FALSE(Shown("ChestForm/All_Award"));
}

TEST_F(ChestScreenTest, WithoutTapsTheChestPlaysItselfThrough) {
    ChestForm* form = OpenChest();
    ASSERT_TRUE(form);
    scene.Frames(7); // the drop ends 0.84 s after opening
    form->OnClickShowSingleCard();
    scene.Frames(120);
    EXPECT_EQ(form->showIndex, 2);
    EXPECT_TRUE(Shown("ChestForm/All_Award/CloseNext"));
}

} // namespace
} // namespace Kestrune
