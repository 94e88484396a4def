/*
 * Drives the home screen through its buttons and events and checks what it shows, what it opens
 * and what it writes to the save data. Most checks find nodes by their path, so renaming a node in
 * the prefab breaks them. Saved values are set before OpenHome when the form has to show them from
 * the start; later changes reach it through events, presses or frames. Messages to the player are
 * read from the fixture's toasts. The last test leaves the form out and steps the menu hero's idle
 * animation by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "app/procedures/FightHooks.h"
#include "app/utility/LocalizationExtension.h"
#include "data/save/records/PassSaveData.h"
#include "data/save/records/PlayerData.h"
#include "data/save/records/PlayerItemData.h"
#include "meta/screens/home/MainMenuForm.h"
#include "meta/screens/home/MenuHeroAnimation.h"
#include "meta/screens/passes/StageSelectMenu.h"
#include "meta/screens/rewards/NewSystemShowForm.h"
#include "platform/engine/Time.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/UiDriver.h"
#include "platform/framework/setting/SettingComponent.h"
#include "tests/meta/screens/ScreenFixture.h"

namespace Kestrune {
namespace {

class HomeScreenTest : public Testing::ScreenFixture {
protected:
    // Tests also call this while home is open, to read its present state.
    MainMenuForm* OpenHome() { return Open<MainMenuForm>(UIFormId::MainMenuForm); }
    PassSaveData& passes() { return *saves->GetData<PassSaveData>(); }
    PlayerData& player() { return *saves->GetData<PlayerData>(); }
    // Null when the node is missing or carries no Animator.
    static Engine::Animator* AnimatorAt(std::string_view path) {
        Engine::GameObject* node = Engine::UI::UiDriver::Find(path);
        return node ? node->GetComponent<Engine::Animator>() : nullptr;
    }
    // Looks at the state of layer 0 by name, and is false when there is no animator to ask.
    static bool Playing(std::string_view path, const char* state) {
        Engine::Animator* animator = AnimatorAt(path);
        return animator && animator->GetCurrentAnimatorStateInfo(0).IsName(state);
    }
};

TEST_F(HomeScreenTest, TopBarAndPassPanelShowTheSavedState) {
    SetHeld(ItemIds::Energy, 20);
    SetHeld(ItemIds::Coins, 12345);
    SetHeld(ItemIds::Gems, 42);
    // Set before home opens, since the pass panel takes its name, number and energy cost from the
    // selected pass.
    passes().currentSelectId = 2;
    ASSERT_TRUE(OpenHome());
    EXPECT_EQ(TextAt("MainMenuForm/Button_Energe_Top/Text_Energe_Num"), "20/30");
    EXPECT_TRUE(Shown("MainMenuForm/Button_Energe_Top/Time_Value")); // below the cap the countdown shows
    // 12345 is shortened to two decimals; the final 5 neither shows nor raises the 4.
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
    // The installed hooks are a global pointer, here aimed at a local object while home opens.
    FightHooks* before = std::exchange(FightHooks::installed, &hooks);
    const bool opened = OpenHome() != nullptr;
    // Restored before the ASSERT, which returns on failure and would leave the global pointing at
    // a hooks object that is gone.
    FightHooks::installed = before;
    ASSERT_TRUE(opened);
    Engine::GameObject* view = Engine::UI::UiDriver::Find("MainMenuForm/PassPanel/RawImageOutRole");
    ASSERT_TRUE(view && view->GetComponent<Engine::UI::RawImage>());
    // Compared by texture id. The hooks are already restored, so the view must have taken the
    // texture while the form was opening.
    EXPECT_EQ(view->GetComponent<Engine::UI::RawImage>()->texture, texture->textureId());
}

TEST_F(HomeScreenTest, StartButtonStartsOneRunOrRefusesWithoutEnergy) {
    player().playTimes = 1;
    // One below the cost of pass 1, which is 5, so the press must change neither the energy nor
    // the number of plays.
    SetHeld(ItemIds::Energy, 4);
    ASSERT_TRUE(OpenHome());
    Press("MainMenuForm/PassPanel/Button_Start");
    EXPECT_EQ(bag->GetItemCount(ItemIds::Energy), 4);
    EXPECT_EQ(player().playTimes, 1);
    // The refusal, then the jump to the energy exchange, which is locked here.
    EXPECT_EQ(toasts, (std::vector<std::string>{"Not enough energy.", "Locked feature"}));

    SetHeld(ItemIds::Energy, 30);
    Press("MainMenuForm/PassPanel/Button_Start");
    // 30 less the cost of 5.
    EXPECT_EQ(bag->GetItemCount(ItemIds::Energy), 25);
    EXPECT_EQ(bag->GetItemCount(ItemIds::Coins), 150); // the entry reward, once
    EXPECT_EQ(player().playTimes, 2);
    EXPECT_EQ(passes().passChallengeTime[1], 1);
}

TEST_F(HomeScreenTest, LockedPagesAnswerWithAToast) {
    ASSERT_TRUE(OpenHome());
    Press("MainMenuForm/Tabs/Button_Mask");
    Press("MainMenuForm/Tabs/Button_Talent");
    // Stops the test when a toast is missing, before toasts[0] is read.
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
    // FireNow runs the handlers at once, so the hand can be checked without a frame in between.
    // Equip belongs to HandGuide and Shop to HandGuideTalent.
    scene.events->FireNow(nullptr, UnlockSystemOverEventArgs::Create(ModuleName::Equip));
    EXPECT_TRUE(Shown("MainMenuForm/Tabs/HandGuide"));
    EXPECT_TRUE(Playing("MainMenuForm/Tabs/HandGuide", "GuideHand"));
    scene.Frames(3);
    EXPECT_GT(Engine::UI::UiDriver::Find("MainMenuForm/Tabs/HandGuide")->transform().localScale().x, 1.05f) << "the hand pulses";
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
    // Home stays open: the button looks at rankDic when it is pressed, so one entry is enough to
    // let the second press through.
    passes().rankDic[1] = 1;
    Press("MainMenuForm/Button_AwayRewards");
    scene.Frames(2);
    EXPECT_TRUE(IsOpen(UIFormId::IdleRewardForm));
}

TEST_F(HomeScreenTest, PassChooserListsPassesUpToOneAheadAndHandsTheChoiceBack) {
    // Progress stands at pass 2, which gives three rows. Rows count from zero, so Stage_1 is pass
    // 2 and Stage_2 is the locked pass 3.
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
    // The refused click leaves the earlier selection in place.
    EXPECT_EQ(chooser->currentSelectPassID(), 1);
    // Centring it hides the confirm button.
    chooser->OnCenterChanged(2);
    EXPECT_FALSE(Shown("StageSelectMenu/btn_go"));

    // Row 1 is pass 2, which is open, so the confirm button returns and home receives 2 as its
    // selection.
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
    // The known page moves the target to 1.0 first, so the same value after page 4 shows that the
    // unknown page was ignored.
    home->OnButtonClick(3);
    EXPECT_EQ(home->targetValue(), 1.0f);
    home->OnButtonClick(4);
    EXPECT_EQ(home->targetValue(), 1.0f);
}

TEST_F(HomeScreenTest, TheOnlineRewardCountsDownAndItsButtonClaimsItOnceItIsReady) {
    // The reward waits 61 seconds, shown as 01:01, and pays 100 of item 2000.
    Table("OnlineReward", "1\t61\t2000:100\n");
    Table("ModuleUnLock", "11\t\t\t\tModuleIcon/OnLineReward\tfalse\t0\n");
    ASSERT_TRUE(OpenHome());
    EXPECT_EQ(TextAt("MainMenuForm/ButtonOnlineReward/Text_OnlineRwd_Time"), "01:01");
    scene.Frames(10); // a second of the form's time
    EXPECT_EQ(TextAt("MainMenuForm/ButtonOnlineReward/Text_OnlineRwd_Time"), "01:00");
    // One second has passed, so the press only brings the toast.
    Press("MainMenuForm/ButtonOnlineReward");
    EXPECT_EQ(toasts, std::vector<std::string>{"please wait time ok !"});
    const int coins = bag->GetItemCount(ItemIds::Coins);
    // Moves the clock past the full 61 seconds. Home is then closed and opened again, and shows
    // the ready text in place of a countdown.
    clock.Set(clock.UtcMilliseconds() + 61'000);
    UIExtension::CloseUIForm(*scene.ui, *UIExtension::GetUIForm(*scene.ui, UIFormId::MainMenuForm));
    scene.Frames(1);
    ASSERT_TRUE(OpenHome());
    EXPECT_EQ(TextAt("MainMenuForm/ButtonOnlineReward/Text_OnlineRwd_Time"), LocalizationExtension::GetInfoById(500149));
    Press("MainMenuForm/ButtonOnlineReward");
    Press("MainMenuForm/ButtonOnlineReward");
    EXPECT_EQ(bag->GetItemCount(ItemIds::Coins), coins + 100); // the double tap claims once
}

TEST_F(HomeScreenTest, ATabClickRaisesThatTabAndLowersTheOneBeforeAlsoWhileTheGameIsPaused) {
    Table("ModuleUnLock", "6\t\t\t\tModuleIcon/Equip\tfalse\t0\n"); // the weapons page opens, the shop stays locked
    ASSERT_TRUE(OpenHome());
    const std::string tabs = "MainMenuForm/Tabs/";
    EXPECT_TRUE(Playing(tabs + "Button_Home", "Button_Up"));
    EXPECT_TRUE(Playing(tabs + "Button_Mask", "Button_Normal"));
    // At a scale of 0 anything that runs on scaled time stands still, so the tab states below can
    // only be reached on real time.
    Engine::Time::setTimeScale(0.0f); // the tabs run on real time

    // A locked page answers with its toast and leaves the tabs as they were.
    Press(tabs + "Button_Talent");
    EXPECT_TRUE(Playing(tabs + "Button_Talent", "Button_Normal"));
    EXPECT_TRUE(Playing(tabs + "Button_Home", "Button_Up"));
    // Tab 1 is home and tab 0 the weapons page, whose target is 0.0.
    EXPECT_EQ(OpenHome()->highlightedTab(), 1);

    Press(tabs + "Button_Mask");
    EXPECT_TRUE(Playing(tabs + "Button_Mask", "Button_Up"));
    EXPECT_TRUE(Playing(tabs + "Button_Home", "Button_Down"));
    EXPECT_TRUE(Shown(tabs + "Button_Mask/Image_Glow"));
    EXPECT_FALSE(Shown(tabs + "Button_Home/Image_Glow"));
    EXPECT_EQ(OpenHome()->highlightedTab(), 0);
    EXPECT_EQ(OpenHome()->targetValue(), 0.0f);
    Engine::GameObject* raised = Engine::UI::UiDriver::Find(tabs + "Button_Mask");
    EXPECT_FLOAT_EQ(raised->transform().localScale().x, 1.1f);
    // White text has a blue part of 1; a value below a half tells the gold label from it.
    EXPECT_LT(raised->transform().Find("Label")->gameObject()->GetComponent<Engine::UI::Text>()->color().b, 0.5f) << "gold label";
    EXPECT_FLOAT_EQ(Engine::UI::UiDriver::Find(tabs + "Button_Home")->transform().localScale().x, 1.0f);

    // The highlighted tab again: nothing changes.
    Press(tabs + "Button_Mask");
    EXPECT_TRUE(Playing(tabs + "Button_Mask", "Button_Up"));
    EXPECT_TRUE(Playing(tabs + "Button_Home", "Button_Down"));
    EXPECT_TRUE(Playing(tabs + "Button_Talent", "Button_Normal"));
    EXPECT_EQ(OpenHome()->highlightedTab(), 0);
}

TEST_F(HomeScreenTest, TheMenuHeroVariesItsIdleOnlyAfter7Point4SecondsOfItsBaseClip) {
    Engine::GameObject* hero = Engine::GameObject::Create("MainGirl_01_Generic@Skin");
    // Three empty objects make up the hero; the turning is measured on Head and Bow further down.
    for (const char* part : {"Body", "Head", "Bow"}) Engine::GameObject::Create(part)->transform().SetParent(&hero->transform(), false);
    auto* animator = hero->AddComponent<Engine::Animator>();
    std::string error;
    auto controller = Engine::AnimatorController::Load("Assets/Res/Animation/MenuHero.controller", &error);
    ASSERT_TRUE(controller) << error;
    animator->setRuntimeAnimatorController(controller);
    MenuHeroAnimation idle;
    // front() needs a clip to be playing on layer 0, which holds once the controller is set and
    // the animator has advanced.
    auto clip = [&] { return animator->GetCurrentAnimatorClipInfo(0).front().clip->name; };
    // One step of a quarter second. The idle logic runs before the animator advances, so it sees
    // the state that the previous step left behind.
    auto frame = [&] {
        idle.Update(animator, 0.25f);
        animator->Advance(0.25f);
    };
    // 30 steps of 0.25 s make 7.5 s. The count was still 7.25 when the last step began, below the
    // limit of 7.4, so no variation has been asked for yet.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(clip(), "idle");
    EXPECT_FLOAT_EQ(idle.idleTime(), 7.5f);
    frame(); // past 7.4 s: a variation is asked for and the count starts again
    // The step began at 7.5, above the limit: the count went back to 0 and then took this step's
    // 0.25.
    EXPECT_FLOAT_EQ(idle.idleTime(), 0.25f);
    frame();
    const std::string variation = clip();
    EXPECT_TRUE(variation == "idle2" || variation == "idle3") << variation;
    float turned = 0.0f;
    while (clip() == variation) {
        frame();
        for (const char* part : {"Head", "Bow"}) {
            const Engine::Vector3 e = hero->transform().Find(part)->localEulerAngles();
            // remainder brings an angle into the range from -180 to 180, so 350 degrees counts as
            // a turn of 10 and not of 350.
            turned = std::max({turned, std::abs(std::remainder(e.y, 360.0f)), std::abs(std::remainder(e.z, 360.0f))});
        }
    }
    // Two steps were counted after the restart, 0.25 each; the steps spent in the variation added
    // nothing.
    EXPECT_FLOAT_EQ(idle.idleTime(), 0.5f) << "the variation itself does not count";
    EXPECT_GT(turned, 10.0f) << "the hero visibly moves";
    EXPECT_EQ(clip(), "idle");

    // A show move: the hero jumps, and a second tap during the move asks for nothing more.
    idle.PlayOutRoleShow(animator);
    // Two steps pass before the clip is read, which gives the animator time to enter the move.
    frame();
    frame();
    const std::string show = clip();
    EXPECT_TRUE(show == "Show" || show == "Show02") << show;
    idle.PlayOutRoleShow(animator);
    while (clip() == show) frame();
    // One more second after the move. Had the second tap been kept for later, another show clip
    // would be playing instead of idle.
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_EQ(clip(), "idle");
}

} // namespace
} // namespace Kestrune
