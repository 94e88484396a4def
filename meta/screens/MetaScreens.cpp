/*
 * Fills two name tables at start-up: ComponentRegistry, which ties a component type to the name a
 * form template uses for it, and UIActions, which ties a "Type.Method" string to the code a button
 * runs. InstallMetaScreens drives it, calling one helper per screen group. Those helpers only
 * record names and build no form. One piece of work is put off: the preload step that hands the
 * player record to g_playerLevels, the single object with state here. The strings are matched at
 * run time, so the compiler cannot notice one that no longer agrees with the templates.
 */
#include "meta/screens/MetaScreens.h"

#include "app/Game.h"
#include "app/procedures/PreloadSteps.h"
#include "data/save/SaveDataComponent.h"
#include "meta/controllers/player/PlayerLevelCtrl.h"
#include "meta/screens/chest/ChestForm.h"
#include "meta/screens/chest/EquipItemView.h"
#include "meta/screens/home/MainMenuForm.h"
#include "meta/screens/home/SevenDayLoginEnter.h"
#include "meta/screens/home/TaiTanView.h"
#include "meta/screens/home/UIUnlockItemGo.h"
#include "meta/screens/mail/EmailBoxForm.h"
#include "meta/screens/mail/EnergyExchangeForm.h"
#include "meta/screens/missions/LoginSevenDayForm.h"
#include "meta/screens/passes/ChallengeForms.h"
#include "meta/screens/passes/StageSelectMenu.h"
#include "meta/screens/rewards/IdleRewardForm.h"
#include "meta/screens/rewards/IdleRewardsForm.h"
#include "meta/screens/rewards/LoadingForm.h"
#include "meta/screens/rewards/OnlineTimeRewardsForm.h"
#include "meta/screens/rewards/NewSystemShowForm.h"
#include "meta/screens/rewards/RewardShowForm.h"
#include "meta/screens/rewards/SettingForm.h"
#include "meta/screens/shop/ShopForm.h"
#include "meta/screens/shop/ShopViews.h"
#include "meta/screens/weapons/WeaponPopups.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/ui/UIActions.h"

namespace Kestrune {

namespace {

using Engine::ComponentRegistry;
using Engine::UI::UIActions;

// Names the home screen and the panels reached from it. The pattern repeated below is a component
// name first, then the actions of that component. Renaming a C++ method breaks the build at its
// method pointer, but the quoted name beside it is plain text: change it and a template still
// holding the old string no longer finds the action. For example, "TaiTanView.CloseView" leads to
// TaiTanView::CloseView only because this line pairs the two.
void RegisterHome() {
    ComponentRegistry::Register<MainMenuForm>("MainMenuForm");
    ComponentRegistry::Register<UIUnlockItemGo>("UIUnlockItemGo");
    ComponentRegistry::Register<SevenDayLoginEnter>("SevenDayLoginEnter");
    ComponentRegistry::Register<TaiTanView>("TaiTanView");
    ComponentRegistry::Register<TaiTanItem>("TaiTanItem");
    UIActions::RegisterMethod<TaiTanItem, &TaiTanItem::UpDataTalent>("TaiTanItem.UpDataTalent");
    UIActions::RegisterMethod<TaiTanView, &TaiTanView::CloseView>("TaiTanView.CloseView");
    // The panel's openers sit outside it on the home screen: they reach the view of their form.
    UIActions::Register("TaiTanView.ShowTalentData", [](Engine::GameObject& source, const nlohmann::json& arg) {
        // Goes up from the clicked object to the MainMenuForm, then asks that form for its view,
        // because an opener is not a child of the panel it opens. An opener moved out of the
        // MainMenuForm hierarchy would find no form and the click would do nothing.
        auto* home = Engine::UI::GetComponentInParent<MainMenuForm>(&source);
        // Both steps may yield null: no form above the source, or a form without a view. Either
        // way the action ends quietly. The template argument counts only when it is a JSON
        // integer, so 3 calls ShowTalentData(3), while 2.5, the string "3" or an absent value all
        // call ShowTalentData(0). Negative integers are passed on unchanged.
        if (TaiTanView* view = home ? home->taiTanView() : nullptr)
            view->ShowTalentData(arg.is_number_integer() ? arg.get<int>() : 0);
    });
    // The buttons of the main menu share the prefix "MainMenuForm.", so the part after the dot has
    // to be unique within this form. OpenIdleRewardsForm and OpenIdleRewardForm differ by one
    // letter and are separate actions, as are the two form types registered in RegisterPopups.
    UIActions::RegisterMethod<MainMenuForm, &MainMenuForm::StartGame>("MainMenuForm.StartGame");
    UIActions::RegisterMethod<MainMenuForm, &MainMenuForm::ChangeStage>("MainMenuForm.ChangeStage");
    UIActions::RegisterMethod<MainMenuForm, &MainMenuForm::OpenPassBuff>("MainMenuForm.OpenPassBuff");
    UIActions::RegisterMethod<MainMenuForm, &MainMenuForm::OpenSettingForm>("MainMenuForm.OpenSettingForm");
    UIActions::RegisterMethod<MainMenuForm, &MainMenuForm::OpenEmailBoxForm>("MainMenuForm.OpenEmailBoxForm");
    UIActions::RegisterMethod<MainMenuForm, &MainMenuForm::OpenEnergyExchangeForm>("MainMenuForm.OpenEnergyExchangeForm");
    UIActions::RegisterMethod<MainMenuForm, &MainMenuForm::OpenMissionForm>("MainMenuForm.OpenMissionForm");
    UIActions::RegisterMethod<MainMenuForm, &MainMenuForm::OpenTalentForm>("MainMenuForm.OpenTalentForm");
    UIActions::RegisterMethod<MainMenuForm, &MainMenuForm::OpenSkillForm>("MainMenuForm.OpenSkillForm");
    UIActions::RegisterMethod<MainMenuForm, &MainMenuForm::OpenFightTalentForm>("MainMenuForm.OpenFightTalentForm");
    UIActions::RegisterMethod<MainMenuForm, &MainMenuForm::OpenTalentLineForm>("MainMenuForm.OpenTalentLineForm");
    UIActions::RegisterMethod<MainMenuForm, &MainMenuForm::GetOnlineReward>("MainMenuForm.GetOnlineReward");
    UIActions::RegisterMethod<MainMenuForm, &MainMenuForm::OpenIdleRewardsForm>("MainMenuForm.OpenIdleRewardsForm");
    UIActions::RegisterMethod<MainMenuForm, &MainMenuForm::OpenIdleRewardForm>("MainMenuForm.OpenIdleRewardForm");
    UIActions::RegisterMethod<MainMenuForm, &MainMenuForm::OpenSevenDayLogin>("MainMenuForm.OpenSevenDayLogin");
    // The seven-day login form sits among the menu's actions but is a form of its own. Claiming is
    // bound to LoginSevenDayItem rather than to the form, so the button acts on the item it
    // belongs to.
    ComponentRegistry::Register<LoginSevenDayForm>("LoginSevenDayForm");
    ComponentRegistry::Register<LoginSevenDayItem>("LoginSevenDayItem");
    UIActions::RegisterMethod<LoginSevenDayItem, &LoginSevenDayItem::GetReward>("LoginSevenDayItem.GetReward");
    UIActions::RegisterMethod<MainMenuForm, &MainMenuForm::OpenSevenDayTask>("MainMenuForm.OpenSevenDayTask");
    UIActions::RegisterMethod<MainMenuForm, &MainMenuForm::OpenChallengeForm>("MainMenuForm.OpenChallengeForm");
    UIActions::RegisterMethod<MainMenuForm, &MainMenuForm::OpenGMFrom>("MainMenuForm.OpenGMFrom");
    UIActions::RegisterMethod<MainMenuForm, &MainMenuForm::ChangeGold>("MainMenuForm.ChangeGold");
    UIActions::RegisterMethod<MainMenuForm, &MainMenuForm::ChangeMainMenuForm>("MainMenuForm.ChangeMainMenuForm");
    UIActions::RegisterMethod<MainMenuForm, &MainMenuForm::ChangeZhenhux>("MainMenuForm.ChangeZhenhux");
    UIActions::RegisterMethod<MainMenuForm, &MainMenuForm::PlayOutRoleShow>("MainMenuForm.PlayOutRoleShow");
}

// Names the energy exchange and mailbox forms. Mail actions are split over three types: accepting
// and deleting in bulk belong to EmailBoxForm, opening one entry to EmailItem, and claiming to
// MailDetailForm. A button therefore needs the prefix of the type that owns the method;
// "EmailBoxForm.Claim", for instance, is not a registered name.
void RegisterMail() {
    ComponentRegistry::Register<EnergyExchangeForm>("EnergyExchangeForm");
    UIActions::RegisterMethod<EnergyExchangeForm, &EnergyExchangeForm::ExchangeByGem>("EnergyExchangeForm.ExchangeByGem");
    UIActions::RegisterMethod<EnergyExchangeForm, &EnergyExchangeForm::ExchangeByAds>("EnergyExchangeForm.ExchangeByAds");
    ComponentRegistry::Register<EmailBoxForm>("EmailBoxForm");
    ComponentRegistry::Register<EmailItem>("EmailItem");
    ComponentRegistry::Register<MailDetailForm>("MailDetailForm");
    UIActions::RegisterMethod<EmailBoxForm, &EmailBoxForm::AcceptAll>("EmailBoxForm.AcceptAll");
    UIActions::RegisterMethod<EmailBoxForm, &EmailBoxForm::DeleteAll>("EmailBoxForm.DeleteAll");
    UIActions::RegisterMethod<EmailItem, &EmailItem::OnClickOpenData>("EmailItem.OnClickOpenData");
    UIActions::RegisterMethod<MailDetailForm, &MailDetailForm::Claim>("MailDetailForm.Claim");
}

// Names the stage selection and challenge screens. ChallengeForm and ChallengePassItem get a
// component name but no action here, since the clicks are handled by ChallengePassGo and
// ChallengeBattleForm. The lower-case start of "StageItem.onItemClick" follows the method's own
// spelling and is part of the key, so a template has to use the same case.
void RegisterPasses() {
    ComponentRegistry::Register<StageSelectMenu>("StageSelectMenu");
    ComponentRegistry::Register<StageItem>("StageItem");
    UIActions::RegisterMethod<StageSelectMenu, &StageSelectMenu::SelectStage>("StageSelectMenu.SelectStage");
    UIActions::RegisterMethod<StageItem, &StageItem::onItemClick>("StageItem.onItemClick");
    ComponentRegistry::Register<ChallengeForm>("ChallengeForm");
    ComponentRegistry::Register<ChallengePassItem>("ChallengePassItem");
    ComponentRegistry::Register<ChallengePassGo>("ChallengePassGo");
    ComponentRegistry::Register<ChallengeBattleForm>("ChallengeBattleForm");
    UIActions::RegisterMethod<ChallengePassGo, &ChallengePassGo::OnClick>("ChallengePassGo.OnClick");
    UIActions::RegisterMethod<ChallengeBattleForm, &ChallengeBattleForm::Enter>("ChallengeBattleForm.Enter");
}

// Names the shop together with the chest forms. Purchases are bound on three different types:
// ShopTipsBuyForm, ShopItem and ShopChestItem. The last has separate actions for buying by video
// and by the ordinary button, so the template's choice of string decides which path runs.
void RegisterShop() {
    ComponentRegistry::Register<ShopForm>("ShopForm");
    ComponentRegistry::Register<ShopTipsBuyForm>("ShopTipsBuyForm");
    ComponentRegistry::Register<DailyShopItemView>("DailyShopItemView");
    ComponentRegistry::Register<ShopItem>("ShopItem");
    ComponentRegistry::Register<ShopChestItem>("ShopChestItem");
    UIActions::RegisterMethod<ShopTipsBuyForm, &ShopTipsBuyForm::Buy>("ShopTipsBuyForm.Buy");
    UIActions::RegisterMethod<ShopItem, &ShopItem::ClickBuy>("ShopItem.ClickBuy");
    UIActions::RegisterMethod<ShopChestItem, &ShopChestItem::WatchVideoBuy>("ShopChestItem.WatchVideoBuy");
    UIActions::RegisterMethod<ShopChestItem, &ShopChestItem::OnBuyClick>("ShopChestItem.OnBuyClick");
    ComponentRegistry::Register<ChestForm>("ChestForm");
    ComponentRegistry::Register<EquipItemView>("EquipItemView");
    UIActions::RegisterMethod<ChestForm, &ChestForm::OnClickShowSingleCard>("ChestForm.OnClickShowSingleCard");
    UIActions::RegisterMethod<ChestForm, &ChestForm::ClickShowReward>("ChestForm.ClickShowReward");
}

// Static storage keeps this object alive after InstallMetaScreens returns and after the preload
// step has run. A local variable would be gone by the time the step executes. The step's lambda
// captures nothing and reaches the object by name.
PlayerLevelCtrl g_playerLevels;

// Names the loading, reward, level-up, settings and idle reward forms. Several of them, such as
// LoadingForm and RewardShowForm, have a component name only, with no button action bound here.
void RegisterPopups() {
    ComponentRegistry::Register<LoadingForm>("LoadingForm");
    ComponentRegistry::Register<RewardShowForm>("RewardShowForm");
    ComponentRegistry::Register<NewSystemShowForm>("NewSystemShowForm");
    ComponentRegistry::Register<LoadingLockForm>("LoadingLockForm");
    ComponentRegistry::Register<OnlineTimeRewardsForm>("OnlineTimeRewardsForm");
    UIActions::RegisterMethod<OnlineTimeRewardsForm, &OnlineTimeRewardsForm::WatchVideo>("OnlineTimeRewardsForm.WatchVideo");
    ComponentRegistry::Register<PlayerLevelUpForm>("PlayerLevelUpForm");
    ComponentRegistry::Register<SettingForm>("SettingForm");
    // The setters go through RegisterIntMethod, while the actions from ShowLanguage onwards use
    // the plain RegisterMethod. Pick the variant by the handler's parameters when adding a
    // setting: an option that must tell the handler which value was chosen belongs with this
    // group.
    UIActions::RegisterIntMethod<SettingForm, &SettingForm::SetQuality>("SettingForm.SetQuality");
    UIActions::RegisterIntMethod<SettingForm, &SettingForm::SetMusic>("SettingForm.SetMusic");
    UIActions::RegisterIntMethod<SettingForm, &SettingForm::SetShake>("SettingForm.SetShake");
    UIActions::RegisterIntMethod<SettingForm, &SettingForm::SetSoundEffect>("SettingForm.SetSoundEffect");
    UIActions::RegisterIntMethod<SettingForm, &SettingForm::SetPanelLanguage>("SettingForm.SetPanelLanguage");
    UIActions::RegisterMethod<SettingForm, &SettingForm::ShowLanguage>("SettingForm.ShowLanguage");
    UIActions::RegisterMethod<SettingForm, &SettingForm::HideLanguage>("SettingForm.HideLanguage");
    UIActions::RegisterMethod<SettingForm, &SettingForm::CloseResert>("SettingForm.CloseResert");
    UIActions::RegisterMethod<SettingForm, &SettingForm::ResertGame>("SettingForm.ResertGame");
    // Three similar names are in play from here on: IdleRewardsForm, FastIdleRewardsForm and
    // IdleRewardForm. They are separate types with their own actions, so dropping or adding the
    // "s" in a template string points at another form.
    ComponentRegistry::Register<IdleRewardsForm>("IdleRewardsForm");
    ComponentRegistry::Register<FastIdleRewardsForm>("FastIdleRewardsForm");
    UIActions::RegisterMethod<IdleRewardsForm, &IdleRewardsForm::BtnGetReward>("IdleRewardsForm.BtnGetReward");
    UIActions::RegisterMethod<IdleRewardsForm, &IdleRewardsForm::BtnGetRewardDouble>("IdleRewardsForm.BtnGetRewardDouble");
    UIActions::RegisterMethod<IdleRewardsForm, &IdleRewardsForm::GetFastReward>("IdleRewardsForm.GetFastReward");
    UIActions::RegisterMethod<FastIdleRewardsForm, &FastIdleRewardsForm::BuyReward>("FastIdleRewardsForm.BuyReward");
    UIActions::RegisterMethod<FastIdleRewardsForm, &FastIdleRewardsForm::WatchVideoReward>("FastIdleRewardsForm.WatchVideoReward");
    ComponentRegistry::Register<IdleRewardForm>("IdleRewardForm");
    // A different key from the "StageItem" registered in RegisterPasses, so the two widgets do not
    // replace each other in the registry.
    ComponentRegistry::Register<StageItemBase>("StageItemBase");
    UIActions::RegisterMethod<StageItemBase, &StageItemBase::OnClicked>("StageItemBase.OnClicked");
    UIActions::RegisterMethod<IdleRewardForm, &IdleRewardForm::PickAllReward>("IdleRewardForm.PickAllReward");
    UIActions::RegisterMethod<IdleRewardForm, &IdleRewardForm::QuickReward>("IdleRewardForm.QuickReward");
    UIActions::RegisterMethod<IdleRewardForm, &IdleRewardForm::QuickReward_Ok>("IdleRewardForm.QuickReward_Ok");
    UIActions::RegisterMethod<IdleRewardForm, &IdleRewardForm::QuickReward_Cancle>("IdleRewardForm.QuickReward_Cancle");
    UIActions::RegisterMethod<IdleRewardForm, &IdleRewardForm::CloseTip>("IdleRewardForm.CloseTip");
}

// These forms need only a component name here, as no button action is bound for them.
void RegisterWeaponPopups() {
    ComponentRegistry::Register<WeaponUnlockShowForm>("WeaponUnlockShowForm");
    ComponentRegistry::Register<WeaponBreakShowForm>("WeaponBreakShowForm");
    ComponentRegistry::Register<WeaponShowForm>("WeaponShowForm");
}

} // namespace

// Queues the level rules step, then fills the name tables at once. The helpers share no component
// or action name, so their order among themselves does not matter. What matters is that the whole
// call comes before a template using these names is built, and before the preload steps are run,
// or the step would come too late.
void InstallMetaScreens() {
    // After the activities: the account level's rules join the live player record.
    PreloadSteps::Register(PreloadSteps::Activities + 1, "PlayerLevelCtrl.Install", [] {
        // Evaluated when the step runs, not when it is registered, so it sees the save data as it
        // stands at that point of the preload. Without a save component the step does nothing and
        // the player record stays without its level rules. The record is passed by reference, so
        // Install works on the live one and not on a copy.
        if (Game::SaveData) g_playerLevels.Install(*Game::SaveData->GetData<PlayerData>());
    });
    RegisterHome();
    RegisterMail();
    RegisterPasses();
    RegisterPopups();
    RegisterWeaponPopups();
    RegisterShop();
}

} // namespace Kestrune
