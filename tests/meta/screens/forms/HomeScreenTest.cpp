#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "app/procedures/FightHooks.h"
#include "app/utility/LocalizationExtension.h"
#include "data/save/records/PassSaveData.h"
#include "data/save/records/PlayerData.h"
#include "data/save/records/PlayerItemData.h"
#include "meta/screens/home/MainMenuForm.h"
#include "meta/screens/passes/StageSelectMenu.h"
#include "meta/screens/rewards/NewSystemShowForm.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/UiDriver.h"
#include "platform/framework/setting/SettingComponent.h"
#include "tests/meta/screens/ScreenFixture.h"

namespace Kestrune {
namespace {

class HomeScreenTest : public Testing::ScreenFixture {
protected:
    MainMenuForm* OpenHome() { return Open<MainMenuForm>(UIFormId::MainMenuForm); }
    PassSaveData& passes() { return *saves->GetData<PassSaveData>(); }
    PlayerData& player() { return *saves->GetData<PlayerData>(); }
};

TEST_F(HomeScreenTest, TopBarAndPassPanelShowTheSavedState) {
    SetHeld(ItemIds::Energy, 20);
    SetHeld(ItemIds::Coins, 12345);
    SetHeld(ItemIds::Gems, 42);
    passes().currentSelectId = 2;
    ASSERT_TRUE(OpenHome());
    EXPECT_EQ(TextAt("MainMenuForm/Button_Energe_Top/Text_Energe_Num"), "20/30");
    EXPECT_TRUE(Shown("MainMenuForm/Button_Energe_Top/Time_Value")); // below the cap the countdown shows
    EXPECT_EQ(TextAt("MainMenuForm/Button_Gold_Top/Text_Gold_Num"), "12.34K");
    EXPECT_EQ(TextAt("MainMenuForm/Button_Gem_Top/Text_Gem_Num"), "42");
    EXPECT_EQ(TextAt("MainMenuForm/PlayerInfo/level_text"), "1");
    EXPECT_EQ(TextAt("MainMenuForm/PassPanel/Text_Pass_Name"), "Red Canyon");
    EXPECT_EQ(TextAt("MainMenuForm/PassPanel/Text_Pass_Index"), "Pass 2");
    EXPECT_EQ(TextAt("MainMenuForm/PassPanel/Button_Start/Text_EnergyCost"), "x6");

    // An item change redraws the bar; at the cap the countdown hides.
    SetHeld(ItemIds::Energy, 30);
    scene.Frames(1);
    EXPECT_EQ(TextAt("MainMenuForm/Button_Energe_Top/Text_Energe_Num"), "30/30");
    EXPECT_FALSE(Shown("MainMenuForm/Button_Energe_Top/Time_Value"));
}

TEST_F(HomeScreenTest, TheHeroViewShowsTheMainMenuTexture) {
    const auto texture = Engine::Render::RenderTexture::Create(720, 1280);
    FightHooks hooks;
    hooks.mainMenuTexture = [texture] { return texture; };
    FightHooks* before = std::exchange(FightHooks::installed, &hooks);
    const bool opened = OpenHome() != nullptr;
    FightHooks::installed = before;
    ASSERT_TRUE(opened);
    Engine::GameObject* view = Engine::UI::UiDriver::Find("MainMenuForm/PassPanel/RawImageOutRole");
    ASSERT_TRUE(view && view->GetComponent<Engine::UI::RawImage>());
    EXPECT_EQ(view->GetComponent<Engine::UI::RawImage>()->texture, texture->textureId());
}

TEST_F(HomeScreenTest, StartButtonStartsOneRunOrRefusesWithoutEnergy) {
    player().playTimes = 1;
    SetHeld(ItemIds::Energy, 4);
    ASSERT_TRUE(OpenHome());
    Press("MainMenuForm/PassPanel/Button_Start");
    EXPECT_EQ(bag->GetItemCount(ItemIds::Energy), 4);
    EXPECT_EQ(player().playTimes, 1);
    // The refusal, then the jump to the energy exchange, which is locked here.
    EXPECT_EQ(toasts, (std::vector<std::string>{"Not enough energy.", "Locked feature"}));

    SetHeld(ItemIds::Energy, 30);
    Press("MainMenuForm/PassPanel/Button_Start");
    EXPECT_EQ(bag->GetItemCount(ItemIds::Energy), 25);
    EXPECT_EQ(bag->GetItemCount(ItemIds::Coins), 150); // the entry reward, once
    EXPECT_EQ(player().playTimes, 2);
    EXPECT_EQ(passes().passChallengeTime[1], 1);
}

TEST_F(HomeScreenTest, LockedPagesAnswerWithAToast) {
    ASSERT_TRUE(OpenHome());
    Press("MainMenuForm/Tabs/Button_Mask");
    Press("MainMenuForm/Tabs/Button_Talent");
    ASSERT_EQ(toasts.size(), 2u);
    EXPECT_EQ(toasts[0], "Locked");
    EXPECT_TRUE(Shown("MainMenuForm/Tabs/Button_Mask/Locked"));
    EXPECT_EQ(OpenHome()->currentPos(), 2);
}

TEST_F(HomeScreenTest, APresentedFeatureShowsItsTutorialHandUntilItsGuideWasSeen) {
    auto setting = std::make_unique<Framework::SettingComponent>(prefs.get());
    Game::Setting = setting.get();
    ASSERT_TRUE(OpenHome());
    EXPECT_FALSE(Shown("MainMenuForm/Tabs/HandGuide"));
    scene.events->FireNow(nullptr, UnlockSystemOverEventArgs::Create(ModuleName::Equip));
    EXPECT_TRUE(Shown("MainMenuForm/Tabs/HandGuide"));
    EXPECT_FALSE(Shown("MainMenuForm/Tabs/HandGuideTalent"));
    scene.events->FireNow(nullptr, UnlockSystemOverEventArgs::Create(ModuleName::Shop));
    EXPECT_TRUE(Shown("MainMenuForm/Tabs/HandGuideTalent"));
    // The weapon list's first locked row stored its guide: the weapons' hand stays away.
    setting->SetString("WeaponUseState", "Over");
    scene.events->FireNow(nullptr, UnlockSystemOverEventArgs::Create(ModuleName::Equip));
    EXPECT_FALSE(Shown("MainMenuForm/Tabs/HandGuide"));
}

TEST_F(HomeScreenTest, TheAwayRewardsOpenOnceAPassHasBeenReached) {
    passes().rankDic.clear();
    ASSERT_TRUE(OpenHome());
    Press("MainMenuForm/Button_AwayRewards");
    EXPECT_EQ(toasts, std::vector<std::string>{"This system is not unlocked !"});
    EXPECT_FALSE(IsOpen(UIFormId::IdleRewardForm));
    passes().rankDic[1] = 1;
    Press("MainMenuForm/Button_AwayRewards");
    scene.Frames(2);
    EXPECT_TRUE(IsOpen(UIFormId::IdleRewardForm));
}

TEST_F(HomeScreenTest, PassChooserListsPassesUpToOneAheadAndHandsTheChoiceBack) {
    passes().currentPassId = 2;
    MainMenuForm* home = OpenHome();
    ASSERT_TRUE(home);
    Press("MainMenuForm/PassPanel/Button_ChangeStage");
    auto* chooser = dynamic_cast<StageSelectMenu*>(UIExtension::GetUIForm(*scene.ui, UIFormId::StageSelectMenu));
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->rowCount(), 3); // passes 1 and 2, and 3 one beyond the progress
    const std::string rows = "StageSelectMenu/Carousel/Viewport/Content/";
    EXPECT_EQ(TextAt(rows + "Stage_1/Text_LevelName"), "Red Canyon");
    EXPECT_EQ(TextAt(rows + "Stage_2/Text_Pass_Index"), "Pass 3");
    EXPECT_TRUE(Shown(rows + "Stage_2/m_lock"));
    EXPECT_FALSE(Shown(rows + "Stage_1/m_lock"));

    // A pass beyond the progress answers with the pass to clear first.
    chooser->OnClickItem(2);
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back(), "Clear pass 2 first.");
    EXPECT_EQ(chooser->currentSelectPassID(), 1);
    // Centring it hides the confirm button.
    chooser->OnCenterChanged(2);
    EXPECT_FALSE(Shown("StageSelectMenu/btn_go"));

    chooser->OnClickItem(1);
    EXPECT_TRUE(Shown("StageSelectMenu/btn_go"));
    Press("StageSelectMenu/btn_go");
    EXPECT_FALSE(IsOpen(UIFormId::StageSelectMenu));
    EXPECT_EQ(home->currentSelect(), 2);
    EXPECT_EQ(home->targetValue(), 0.5f);
    EXPECT_EQ(TextAt("MainMenuForm/PassPanel/Text_Pass_Name"), "Red Canyon");
    EXPECT_EQ(TextAt("MainMenuForm/PassPanel/Button_Start/Text_EnergyCost"), "x6");
}

TEST_F(HomeScreenTest, PageTargetsAndTheLogOfAnUnknownPage) {
    MainMenuForm* home = OpenHome();
    ASSERT_TRUE(home);
    home->OnButtonClick(3);
    EXPECT_EQ(home->targetValue(), 1.0f);
    home->OnButtonClick(4);
    EXPECT_EQ(home->targetValue(), 1.0f);
}

TEST_F(HomeScreenTest, TheOnlineRewardCountsDownAndItsButtonClaimsItOnceItIsReady) {
    Table("OnlineReward", "1\t61\t2000:100\n");
    Table("ModuleUnLock", "11\t\t\t\tModuleIcon/OnLineReward\tfalse\t0\n");
    ASSERT_TRUE(OpenHome());
    EXPECT_EQ(TextAt("MainMenuForm/ButtonOnlineReward/Text_OnlineRwd_Time"), "01:01");
    scene.Frames(10); // a second of the form's time
    EXPECT_EQ(TextAt("MainMenuForm/ButtonOnlineReward/Text_OnlineRwd_Time"), "01:00");
    Press("MainMenuForm/ButtonOnlineReward");
    EXPECT_EQ(toasts, std::vector<std::string>{"please wait time ok !"});
    const int coins = bag->GetItemCount(ItemIds::Coins);
    clock.Set(clock.UtcMilliseconds() + 61'000);
    UIExtension::CloseUIForm(*scene.ui, *UIExtension::GetUIForm(*scene.ui, UIFormId::MainMenuForm));
    scene.Frames(1);
    ASSERT_TRUE(OpenHome());
    EXPECT_EQ(TextAt("MainMenuForm/ButtonOnlineReward/Text_OnlineRwd_Time"), LocalizationExtension::GetInfoById(500149));
    Press("MainMenuForm/ButtonOnlineReward");
    Press("MainMenuForm/ButtonOnlineReward");
    EXPECT_EQ(bag->GetItemCount(ItemIds::Coins), coins + 100); // the double tap claims once
}

} // namespace
} // namespace Kestrune
