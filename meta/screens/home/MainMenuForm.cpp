/*
 * Runs the home screen. OnInit finds the widgets and tabs, OnOpen subscribes to events and fills
 * everything in, OnUpdate advances the timers and OnClose unsubscribes. Three page switches
 * (ChangeGold, ChangeMainMenuForm, ChangeZhenhux) open and close the weapon and shop forms around
 * the home page, while the Open methods bring up further forms, many behind an unlock check.
 * OpenRemembered stores the serial of the form it opened, and OnFormClosed uses it to refresh the
 * selected pass. Unlock events travel through OnModuleUnLock to DoUnLockModule, which updates the
 * lock overlays.
 */
#include "meta/screens/home/MainMenuForm.h"

#include <algorithm>

#include "app/Game.h"
#include "app/procedures/FightHooks.h"
#include "app/procedures/ProMenu.h"
#include "app/sound/SoundManager.h"
#include "app/text/FormatUtils.h"
#include "app/ui/UIExtension.h"
#include "app/utility/LocalizationExtension.h"
#include "common/events/ItemEvents.h"
#include "common/events/MetaEvents.h"
#include "common/events/ToastEventArgs.h"
#include "data/items/DataUtils.h"
#include "data/modules/DataModuleManager.h"
#include "data/modules/InventoryDataModule.h"
#include "data/save/SaveDataComponent.h"
#include "data/save/records/PassAfkData.h"
#include "data/save/records/PassSaveData.h"
#include "data/save/records/PlayerData.h"
#include "data/save/records/PlayerItemData.h"
#include "data/tables/DataTable_Pass.h"
#include "data/tables/DataTable_ModuleUnLock.h"
#include "data/tables/DataTable_PlayerLevel.h"
#include "meta/controllers/MetaGame.h"
#include "meta/controllers/MetaAccess.h"
#include "meta/controllers/clock/ClientTime.h"
#include "meta/controllers/idle/OnlineRewardCtrl.h"
#include "meta/controllers/mail/EmailBoxCtrl.h"
#include "meta/controllers/passes/RunStartCtrl.h"
#include "meta/controllers/shop/ShopCtrl.h"
#include "meta/controllers/unlocks/ModuleMgr.h"
#include "meta/screens/ScreenNodes.h"
#include "meta/screens/home/SevenDayLoginEnter.h"
#include "meta/screens/home/TaiTanView.h"
#include "meta/screens/home/UIUnlockItemGo.h"
#include "meta/screens/passes/ChallengeForms.h"
#include "meta/screens/rewards/NewSystemShowForm.h"
#include "meta/controllers/quests/ActivityEvents.h"
#include "platform/engine/Log.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Scrollbar.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/debugger/DebuggerComponent.h"
#include "platform/framework/event/EventComponent.h"
#include "platform/framework/ui/UIComponent.h"
#include "platform/framework/ui/UIFormEvents.h"
#include "platform/framework/setting/SettingComponent.h"
#include "sdk/services/analytics/VyxUtils.h"

namespace Kestrune {

namespace {

using Framework::EventHandler;

constexpr int kPageSound = 1114;
constexpr int kTalentCores = 8000;
constexpr int kKeys = 9000;
constexpr int kIdleMaxTimeParam = 1030;
// The tutorial hands of the weapons and shop tabs: their stored preferences and guide ids.
constexpr const char* kWeaponGuideKey = "WeaponUseState";
// A settings key, although a node of the screen has the same name.
constexpr const char* kShopGuideKey = "HandGuideTalent";
// OnUnlockSystemOver reports kGuideShown when a hand appears; opening the page it points to
// reports kGuideDone.
constexpr int kWeaponGuide = 3, kShopGuide = 4, kGuideShown = 1, kGuideDone = 2;
constexpr const char* kGuideHandState = "GuideHand";
// The bottom tabs in order, with the page target of each and the feature its page needs (Fight: none).
struct Tab {
    // Both the node's name in the layout and the key by which OnClickFunction recognises the
    // clicked object.
    const char* name;
    float target;
    ModuleName feature;
};
constexpr Tab kTabs[] = {{"Button_Mask", 0.0f, ModuleName::Equip},
                         {"Button_Home", 0.5f, ModuleName::Fight},
                         {"Button_Talent", 1.0f, ModuleName::Shop}};

InventoryDataModule* Bag() {
    return Game::DataModule ? Game::DataModule->GetDataModule<InventoryDataModule>() : nullptr;
}
int Held(int itemId) {
    InventoryDataModule* bag = Bag();
    return bag ? bag->GetItemCount(itemId) : 0;
}

} // namespace

// The pass id has to be read from the save before RefreshCurrentData runs, which looks the pass
// row up by it.
void MainMenuForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    if (Game::SaveData) m_CurrentSelect = Game::SaveData->GetData<PassSaveData>()->currentSelectId;
    // The cast gives null when userData holds something else, and m_ProMenu then keeps its value.
    if (const auto* menu = std::any_cast<ProMenu*>(&userData)) m_ProMenu = *menu;
    energyText_ = Screens::NodeComponent<Engine::UI::Text>(gameObject(), "Text_Energe_Num");
    energyTime_ = Screens::NodeComponent<Engine::UI::Text>(gameObject(), "Time_Value");
    levelBar_ = Screens::NodeComponent<Engine::UI::Slider>(gameObject(), "PlayerLevel");
    m_TaiTanView = Screens::NodeComponent<TaiTanView>(gameObject(), "TaiTanView");
    HandGuide = Screens::Node(gameObject(), "HandGuide");
    HandGuideTalent = Screens::Node(gameObject(), "HandGuideTalent");
    auto* hero = Screens::NodeComponent<Engine::UI::RawImage>(gameObject(), "RawImageOutRole");
    // Each link of this chain may be absent; the image then keeps the texture it has.
    if (hero && FightHooks::installed && FightHooks::installed->mainMenuTexture)
        if (auto texture = FightHooks::installed->mainMenuTexture()) hero->texture = texture->textureId();
    Screens::SetActive(Screens::Node(gameObject(), "Background"), !isEndlessGame);
    Screens::SetActive(Screens::Node(gameObject(), "EndlessBackGround"), isEndlessGame);
    RefreshCurrentData();
    BuildTabs();
    onlineRewardText = Screens::NodeComponent<Engine::UI::Text>(gameObject(), "Text_OnlineRwd_Time");
    if (Game::SaveData) OnlineRewardCtrl::Init();
}

// Subscribing comes before the steps that open or close forms, so that OnFormOpened and
// OnFormClosed can hear them. ChangeMainMenuForm closes the talent line, shop and weapon forms but
// not the challenge list, so a list reopened just before it stays.
void MainMenuForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    if (const auto* menu = std::any_cast<ProMenu*>(&userData)) m_ProMenu = *menu;
    Subscribe(true);
    RefreshTopData();
    SetLockOverlays();
    // Back from a challenge run: the challenge list again.
    if (ChallengeBattleForm::lastBattleIsFromChallenge) OpenChallengeForm();
    if (MetaGame* meta = MetaGame::Current()) meta->weapons().RefreshRedDot();
    ChangeMainMenuForm();
    EmailBoxCtrl::Instance().InitData();
    InitActivityEntries();
    ResetOnlineReward();
    RefreshIdleRewardState();
}

// Takes over the state of the online reward: how many seconds have passed and how many are needed.
// Once the rewards are over, onlineOver also stops UpdateOnLineReward. With 40 passed of 300 the
// label counts down from 260.
void MainMenuForm::ResetOnlineReward() {
    if (!Game::SaveData) return;
    const OnlineRewardCtrl::Due due = OnlineRewardCtrl::Current();
    onlineGetIndex = due.index;
    onlineOver = due.over;
    if (due.over) {
        Screens::SetText(onlineRewardText, LocalizationExtension::GetInfoById(OnlineRewardCtrl::kOverText));
        Engine::Log::Info("Online Reward Is Over");
        return;
    }
    onlineRewardTimeSpan = due.passed;
    onLineTimeUnit = due.seconds;
    RefreshOnlineRwdTip();
}

// Collects frame time and moves the label about once a second. The counter serves the display
// only: GetOnlineReward asks OnlineRewardCtrl::Claim, which is not given this value.
void MainMenuForm::UpdateOnLineReward(float delayTime) {
    if (onlineOver || !onlineRewardText) return;
    onlineLifeTime += delayTime;
    if (onlineLifeTime < 1.0f) return;
    onlineLifeTime = 0.0f;
    ++onlineRewardTimeSpan;
    RefreshOnlineRwdTip();
}

void MainMenuForm::RefreshOnlineRwdTip() {
    Screens::SetText(onlineRewardText, onlineRewardTimeSpan >= onLineTimeUnit
                                           ? LocalizationExtension::GetInfoById(OnlineRewardCtrl::kReadyText)
                                           : OnlineRewardCtrl::Countdown(onLineTimeUnit - onlineRewardTimeSpan));
}

// A grant changes which reward is due, so the local countdown is loaded anew; the refusals only
// tell the player why.
void MainMenuForm::GetOnlineReward() {
    switch (OnlineRewardCtrl::Claim()) {
    case OnlineRewardCtrl::ClaimResult::Locked: return ToastNow(kLockedText);
    case OnlineRewardCtrl::ClaimResult::Over: return ToastTextNow("This system is over !");
    case OnlineRewardCtrl::ClaimResult::Waiting: return ToastTextNow("please wait time ok !");
    case OnlineRewardCtrl::ClaimResult::Granted: ResetOnlineReward(); break;
    }
}

void MainMenuForm::ToastTextNow(const std::string& text) {
    if (Game::Event) Game::Event->FireNow(this, ToastEventArgs::CreateMessage(text));
}

// Shows one of three icons for how far the idle reward has filled. A third of the maximum is one
// step: with a maximum of 300 a span of 250 gives 250 / 100 = 2, the third icon, and the cap holds
// any longer span there. A step of 0 is caught before the division, and a negative span hides all
// three.
void MainMenuForm::RefreshIdleRewardState() {
    if (!Game::SaveData) return;
    const int step = static_cast<int>(Meta::GameParamFloat(kIdleMaxTimeParam) / 3.0f);
    const int span = Game::SaveData->GetData<PassIdleRwdData>()->GetLastTimeSpan();
    const int index = step > 0 ? std::min(span / step, 2) : 0;
    for (int i = 0; i < 3; ++i)
        Screens::SetActive(Screens::Node(gameObject(), "IdleReward_Icon" + std::to_string(i + 1)), span >= 0 && i == index);
    if (MetaGame* meta = MetaGame::Current()) meta->redDots().Refresh(RedDotType::IdleReward);
}

// Runs at each open and again on the refresh event, so the entries are initialised repeatedly.
// Either node may be missing.
void MainMenuForm::InitActivityEntries() {
    if (auto* login = Screens::NodeComponent<SevenDayLoginEnter>(gameObject(), "SevenDayLoginActivity"))
        login->InitActivityData("CreatRoleLogin");
    if (auto* task = Screens::NodeComponent<SevenDayLoginEnter>(gameObject(), "SevenDayTaskActivity"))
        task->InitActivityData("CreatRoleTask");
}

void MainMenuForm::OnRefreshActivityEnter(const void*, Framework::GameEventArgs&) { InitActivityEntries(); }

void MainMenuForm::OnClose(bool isShutdown, const std::any& userData) {
    // The handlers are bound to this object, so they go before the base class closes the form.
    Subscribe(false);
    UGuiForm::OnClose(isShutdown, userData);
}

void MainMenuForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    // At 0 the text is left alone; RefreshTopData decides whether the label is visible.
    if (int seconds = ClientTime::Instance()->GetEnergyLeftTime(); seconds != 0)
        Screens::SetText(energyTime_, FormatUtils::TimeFormat(seconds));
    heroAnimation_.Update(HeroAnimator(), elapseSeconds);
    UpdateOnLineReward(elapseSeconds);
}

Engine::Animator* MainMenuForm::HeroAnimator() const { return m_ProMenu ? m_ProMenu->heroAnimator() : nullptr; }

void MainMenuForm::PlayOutRoleShow() { heroAnimation_.PlayOutRoleShow(HeroAnimator()); }

// A tab missing from the layout is skipped, so positions in mButtonList can differ from those in
// kTabs; currentPage indexes mButtonList.
void MainMenuForm::BuildTabs() {
    mButtonList.clear();
    for (const Tab& entry : kTabs) {
        Engine::GameObject* tab = Screens::Node(gameObject(), entry.name);
        if (!tab) continue;
        mButtonList.push_back(tab);
        if (auto* button = tab->GetComponent<Engine::UI::Button>()) button->onClick.AddListener([this, tab] { OnClickFunction(tab); });
    }
    Screens::PlayState(Screens::Node(gameObject(), "Button_Home"), "Button_Up");
}

// Sets the page target first and the look of the tabs second. An object that matches no tab
// changes neither, since OnButtomButtonShow does not find it either.
void MainMenuForm::OnClickFunction(Engine::GameObject* obj) {
    if (!obj) return;
    for (const Tab& tab : kTabs) {
        if (obj->name() != tab.name) continue;
        // A locked page does not open: its tab stays as it was.
        if (tab.feature != ModuleName::Fight && !Unlocked(static_cast<int>(tab.feature))) return;
        mTargetValue = tab.target;
    }
    OnButtomButtonShow(obj);
}

void MainMenuForm::OnButtomButtonShow(Engine::GameObject* obj) {
    auto clicked = std::find_if(mButtonList.begin(), mButtonList.end(), [obj](Engine::GameObject* tab) { return tab->name() == obj->name(); });
    // An object outside the list gives a page equal to the list size, which the next test rejects
    // along with a repeated click on the current tab.
    const int page = static_cast<int>(clicked - mButtonList.begin());
    if (clicked == mButtonList.end() || page == currentPage) return;
    Screens::PlayState(*clicked, "Button_Up");
    Screens::SetActive(Screens::Node(*clicked, "Image_Glow"), true);
    if (currentPage >= 0 && currentPage < static_cast<int>(mButtonList.size())) {
        Engine::GameObject* previous = mButtonList[static_cast<size_t>(currentPage)];
        Screens::PlayState(previous, "Button_Down");
        Screens::SetActive(Screens::Node(previous, "Image_Glow"), false);
    }
    currentPage = page;
}

// One list serves both directions, so each handler added at open is removed at close. A new event
// belongs in this list, not beside it.
void MainMenuForm::Subscribe(bool on) {
    if (!Game::Event) return;
    auto apply = [on](int id, const EventHandler& handler) {
        if (on)
            Game::Event->SafeSubscribe(id, handler);
        else
            Game::Event->SafeUnsubscribe(id, handler);
    };
    apply(OnItemDataChangedEventArgs::EventId(), EventHandler::Bind<&MainMenuForm::OnItemChanged>(this));
    apply(Framework::CloseUIFormCompleteEventArgs::EventId(), EventHandler::Bind<&MainMenuForm::OnFormClosed>(this));
    apply(Framework::OpenUIFormSuccessEventArgs::EventId(), EventHandler::Bind<&MainMenuForm::OnFormOpened>(this));
    apply(OnModuleUnLockEventArgs::EventId(), EventHandler::Bind<&MainMenuForm::OnModuleUnLock>(this));
    apply(OnTaiTanDataChangedEventArgs::EventId(), EventHandler::Bind<&MainMenuForm::OnTopDataChanged>(this));
    apply(OnPlayerUpLevelEventArgs::EventId(), EventHandler::Bind<&MainMenuForm::OnTopDataChanged>(this));
    // Before :: the language looks only for types and namespaces, so the first name is the event
    // class and not the handler that shares it.
    apply(OnRefreshActivityEnter::EventId(), EventHandler::Bind<&MainMenuForm::OnRefreshActivityEnter>(this));
    apply(UnlockSystemOverEventArgs::EventId(), EventHandler::Bind<&MainMenuForm::OnUnlockSystemOver>(this));
}

void MainMenuForm::OnItemChanged(const void*, Framework::GameEventArgs&) {
    RefreshTopData();
    if (MetaGame* meta = MetaGame::Current()) meta->weapons().RefreshRedDot();
}

void MainMenuForm::OnTopDataChanged(const void*, Framework::GameEventArgs&) { RefreshTopData(); }

// Only the form last opened through OpenRemembered causes the pass data to be read again, yet
// every closing form may free the way for a waiting unlock.
void MainMenuForm::OnFormClosed(const void*, Framework::GameEventArgs& e) {
    auto* args = e.As<Framework::CloseUIFormCompleteEventArgs>();
    if (args && m_OpenUIID && *m_OpenUIID == args->serialId) RefreshCurrentData();
    CheckIsActive();
}

void MainMenuForm::OnFormOpened(const void*, Framework::GameEventArgs&) { CheckIsActive(); }

// Holds unlocks back while any form is open in the Popup group. A missing group counts as empty.
void MainMenuForm::CheckIsActive() {
    Framework::UIComponent* ui = UIExtension::Manager();
    Framework::UIGroup* popups = ui ? ui->GetUIGroup("Popup") : nullptr;
    if (popups && popups->UIFormCount() > 0) return;
    ModuleMgr::Instance().ReadyUnLockModule();
}

void MainMenuForm::OnModuleUnLock(const void*, Framework::GameEventArgs& e) {
    auto* args = e.As<OnModuleUnLockEventArgs>();
    if (!args) return;
    const auto* table = Game::DataTable ? Game::DataTable->GetDataTable<DataTable_ModuleUnLock>() : nullptr;
    const DataTable_ModuleUnLock* row = table ? table->GetDataRow(static_cast<int>(args->moduleName)) : nullptr;
    // With the animation flag set, the presentation comes first and the unlock follows in the
    // callback; without the flag or a table row the unlock is immediate.
    if (row && row->UnLockAnimation())
        // The home screen may be closed by the time the presentation closes: the open one completes it.
        NewSystemShowForm::AddNewSystem(args->moduleName, [](ModuleName module) {
            // Without an open home screen the module is unlocked directly, and SetLockOverlays in
            // OnOpen brings the overlays up to date next time.
            Framework::UIComponent* ui = UIExtension::Manager();
            if (auto* home = ui ? dynamic_cast<MainMenuForm*>(UIExtension::GetUIForm(*ui, UIFormId::MainMenuForm)) : nullptr)
                home->DoUnLockModule(module);
            else
                ModuleMgr::Instance().DoUnLockModule(static_cast<int>(module), true);
        });
    else
        DoUnLockModule(args->moduleName);
}

void MainMenuForm::OnUnlockSystemOver(const void*, Framework::GameEventArgs& e) {
    auto* args = e.As<UnlockSystemOverEventArgs>();
    if (!args) return;
    // OldCoin carries the module here. Only the weapons and shop modules have a guiding hand.
    const bool weapons = args->OldCoin == ModuleName::Equip;
    if (!weapons && args->OldCoin != ModuleName::Shop) return;
    Engine::GameObject* hand = weapons ? HandGuide : HandGuideTalent;
    // An empty stored value means the hand is still wanted, and so does a missing settings
    // component.
    const bool show = !Game::Setting || Game::Setting->GetString(weapons ? kWeaponGuideKey : kShopGuideKey).empty();
    Screens::SetActive(hand, show);
    if (!show) return;
    Screens::PlayState(hand, kGuideHandState);
    Plovy::Analytics::VyxUtils::TraceGuide(weapons ? kWeaponGuide : kShopGuide, kGuideShown);
}

void MainMenuForm::DoUnLockModule(ModuleName module) {
    // The overlays are walked only when the manager reports success.
    if (ModuleMgr::Instance().DoUnLockModule(static_cast<int>(module), true)) SetLockOverlays();
}

void MainMenuForm::SetLockOverlays() {
    std::vector<UIUnlockItemGo*> overlays;
    gameObject()->GetComponentsInChildren<UIUnlockItemGo>(overlays, true);
    for (UIUnlockItemGo* overlay : overlays) overlay->SetState();
}

void MainMenuForm::RefreshTopData() {
    energyLimit_ = ClientTime::EnergyCap();
    const int energy = Held(ItemIds::Energy);
    Screens::SetText(energyText_, DataUtils::GetItemCountFormat(energy) + "/" + std::to_string(energyLimit_));
    // Full or overfull energy, say 30/30 or 35/30, hides the countdown and stops recovery; at
    // 29/30 the countdown shows.
    if (energy < energyLimit_) {
        Screens::SetActive(energyTime_ ? energyTime_->gameObject() : nullptr, true);
    } else {
        Screens::SetActive(energyTime_ ? energyTime_->gameObject() : nullptr, false);
        ClientTime::Instance()->StopRecoverEnergy();
    }
    auto count = [this](const char* node, int itemId) {
        Screens::SetText(Screens::NodeComponent<Engine::UI::Text>(gameObject(), node), DataUtils::GetItemCountFormat(Held(itemId)));
    };
    count("Text_Gem_Num", ItemIds::Gems);
    count("Text_Gem_Core", kTalentCores);
    count("Text_Gold_Num", ItemIds::Coins);
    count("Text_Key_Core", kKeys);
    // The item counts above come from the inventory and need no save; the level below does.
    if (!Game::SaveData) return;
    const auto* player = Game::SaveData->GetData<PlayerData>();
    Screens::SetText(Screens::NodeComponent<Engine::UI::Text>(gameObject(), "level_text"), std::to_string(player->level));
    const auto* levels = Game::DataTable ? Game::DataTable->GetDataTable<DataTable_PlayerLevel>() : nullptr;
    const DataTable_PlayerLevel* level = levels ? levels->GetDataRow(player->level) : nullptr;
    // A required amount of 0 would divide by zero, so the bar then keeps its place. 50 of 200
    // fills it to 0.25, and no change listener is called.
    if (levelBar_ && level && level->Exp() > 0)
        levelBar_->SetValueWithoutNotify(static_cast<float>(player->GetCurrentLevelExp()) / static_cast<float>(level->Exp()));
}

// m_Data points at a table row and is not owned. An unknown pass id makes it null and leaves the
// old labels standing; OpenPassBuff tests for that.
void MainMenuForm::RefreshCurrentData() {
    const auto* passes = Game::DataTable ? Game::DataTable->GetDataTable<DataTable_Pass>() : nullptr;
    m_Data = passes ? passes->GetDataRow(m_CurrentSelect) : nullptr;
    if (!m_Data) return;
    auto text = [this](const char* node, std::string value) {
        Screens::SetText(Screens::NodeComponent<Engine::UI::Text>(gameObject(), node), std::move(value));
    };
    text("Text_Pass_Name", LocalizationExtension::GetInfoById(m_Data->PassName()));
    // The pattern is localised text known only at run time, hence fmt::runtime. Each translation
    // must be a valid pattern for one argument, since fmt throws on a malformed one.
    text("Text_Pass_Index", fmt::format(fmt::runtime(LocalizationExtension::GetInfoById(kPassIndexText)), m_CurrentSelect));
    text("Text_EnergyCost", "x" + std::to_string(m_Data->EnergyCost()));
}

void MainMenuForm::ToastNow(int textId) {
    if (Game::Event) Game::Event->FireNow(this, ToastEventArgs::CreateMessageById(textId));
}

bool MainMenuForm::Unlocked(int module) const { return ModuleMgr::Instance().CheckIsUnLock(module); }

void MainMenuForm::OpenRemembered(int formId, std::any userData) {
    Framework::UIComponent* ui = UIExtension::Manager();
    if (!ui) return;
    // A failed open leaves the earlier serial in place; a successful one replaces it, so only the
    // latest form is remembered.
    if (std::optional<int> serial = UIExtension::OpenUIForm(*ui, formId, std::move(userData))) m_OpenUIID = serial;
}

void MainMenuForm::CloseIfOpen(int formId) {
    Framework::UIComponent* ui = UIExtension::Manager();
    if (UGuiForm* form = ui ? UIExtension::GetUIForm(*ui, formId) : nullptr) UIExtension::CloseUIForm(*ui, *form);
}

// The selection travels in a std::any, so a receiving form must ask for exactly the type of
// m_CurrentSelect.
void MainMenuForm::OpenSettingForm() { OpenRemembered(static_cast<int>(UIFormId::SettingForm), m_CurrentSelect); }
void MainMenuForm::OpenEmailBoxForm() { OpenRemembered(static_cast<int>(UIFormId::EmailBoxForm), m_CurrentSelect); }
void MainMenuForm::OpenEnergyExchangeForm() {
    OpenRemembered(static_cast<int>(UIFormId::EnergyExchangeForm), m_CurrentSelect);
}
void MainMenuForm::OpenCommonTextForm() { OpenRemembered(static_cast<int>(UIFormId::CommonText), m_CurrentSelect); }

void MainMenuForm::OpenIdleRewardsForm() {
    if (!Unlocked(static_cast<int>(ModuleName::IdleReward))) return ToastNow(kLockedText);
    OpenRemembered(static_cast<int>(UIFormId::IdleRewardsForm), m_CurrentSelect);
}

// Not the same as OpenIdleRewardsForm: this one opens a different form id and is gated by
// AfkIsOpen in the save instead of by the module manager. Without a save it counts as locked.
void MainMenuForm::OpenIdleRewardForm() {
    if (!Game::SaveData || !Game::SaveData->GetData<PassSaveData>()->AfkIsOpen())
        return ToastTextNow("This system is not unlocked !");
    OpenRemembered(static_cast<int>(UIFormId::IdleRewardForm), m_CurrentSelect);
}

// Opened without OpenRemembered, so its serial is not stored for the refresh in OnFormClosed.
void MainMenuForm::OpenSevenDayLogin() {
    if (Framework::UIComponent* ui = UIExtension::Manager()) UIExtension::OpenUIForm(*ui, UIFormId::LoginSevenDayForm);
}

void MainMenuForm::OpenSevenDayTask() {
    if (Framework::UIComponent* ui = UIExtension::Manager()) UIExtension::OpenUIForm(*ui, UIFormId::SevenDayQuestForm);
}

void MainMenuForm::OpenMissionForm() {
    if (!Unlocked(static_cast<int>(ModuleName::Task))) return ToastNow(kLockedText);
    OpenRemembered(static_cast<int>(UIFormId::MissionForm), m_CurrentSelect);
}

void MainMenuForm::OpenTalentForm() {
    if (!Unlocked(static_cast<int>(ModuleName::Talent))) return ToastNow(kLockedText);
    OpenRemembered(static_cast<int>(UIFormId::TalentForm), m_CurrentSelect);
}

void MainMenuForm::OpenSkillForm() {
    if (!Unlocked(static_cast<int>(ModuleName::Skill))) return ToastNow(kLockedText);
    OpenRemembered(static_cast<int>(UIFormId::SkillForm), m_CurrentSelect);
}

// Shares the Talent module with OpenTalentForm and OpenTalentLineForm; the three differ only in
// the form they open.
void MainMenuForm::OpenFightTalentForm() {
    if (!Unlocked(static_cast<int>(ModuleName::Talent))) return ToastNow(kLockedText);
    OpenRemembered(static_cast<int>(UIFormId::TalentDetailsForm), m_CurrentSelect);
}

void MainMenuForm::OpenTalentLineForm() {
    if (!Unlocked(static_cast<int>(ModuleName::Talent))) return ToastNow(kLockedText);
    OpenRemembered(static_cast<int>(UIFormId::TalentLineForm), m_CurrentSelect);
}

void MainMenuForm::OpenChallengeForm() {
    // Cleared before the unlock check, so that even a refused call does not make the next OnOpen
    // try again.
    ChallengeBattleForm::lastBattleIsFromChallenge = false;
    if (!Unlocked(static_cast<int>(ModuleName::Challenge))) return ToastNow(kLockedText);
    OpenRemembered(static_cast<int>(UIFormId::ChallengeForm), m_ProMenu);
}

void MainMenuForm::OpenGMFrom() {
    Framework::UIComponent* ui = UIExtension::Manager();
    if (ui && Framework::DebuggerComponent::IsActiveWindow()) UIExtension::OpenUIForm(*ui, UIFormId::GMForm, m_CurrentSelect);
}

void MainMenuForm::ChangeStage() {
    // The payload goes by position, selection first and endless flag second, so the order is part
    // of the contract with the form.
    OpenRemembered(static_cast<int>(UIFormId::StageSelectMenu), std::vector<std::any>{m_CurrentSelect, isEndlessGame});
}

void MainMenuForm::OpenPassBuff() {
    Framework::UIComponent* ui = UIExtension::Manager();
    if (ui && m_Data && m_Data->PassBuffId() > 0) UIExtension::OpenUIForm(*ui, UIFormId::BuffTips, m_Data);
}

void MainMenuForm::StartGame() {
    // The local copy lets the run callback capture the menu pointer instead of this form, so it
    // does not depend on the form still being there.
    ProMenu* menu = m_ProMenu;
    RunStartCtrl::StartGame(
        m_CurrentSelect, isEndlessGame,
        [] {
            // Looked up when called rather than captured; without a MetaGame the weapon count is
            // 0.
            MetaGame* meta = MetaGame::Current();
            return meta ? static_cast<int>(meta->weapons().GetUpWeaponList().size()) : 0;
        },
        [menu](const RunStartCtrl::Run& run) {
            if (menu) menu->GotoFightRunProcedure(run.passId, run.stageId, run.isEndlessMode, false);
        });
}

// The values 1 to 3 lead to the same targets as kTabs; others are logged and leave the target
// unchanged.
void MainMenuForm::OnButtonClick(int value) {
    switch (value) {
    case 1: mTargetValue = 0.0f; break;
    case 2: mTargetValue = 0.5f; break;
    case 3: mTargetValue = 1.0f; break;
    default: Engine::Log::Error("!!!!!"); break;
    }
}

// Positions are 1 for weapons, 2 for home and 3 for the shop. A repeated one returns early, so
// going home while already there makes no sound.
void MainMenuForm::ChangePos(int pos) {
    if (pos == m_currentPos) return;
    if (Game::Sound) SoundManager::PlaySound(*Game::Sound, kPageSound);
    m_currentPos = pos;
}

// Opens the weapons page, whatever the name suggests. The unlock check precedes every change, so a
// locked page leaves the current one intact. The shop form is closed before the weapon form opens,
// and the settings and mail buttons hidden here return in ChangeMainMenuForm.
void MainMenuForm::ChangeGold() {
    if (!Unlocked(static_cast<int>(ModuleName::Equip))) return ToastNow(kLockedText);
    ChangePos(1);
    if (m_TaiTanView) {
        m_TaiTanView->ShowType(1);
        m_TaiTanView->CloseView();
    }
    CloseIfOpen(static_cast<int>(UIFormId::ShopForm));
    if (Framework::UIComponent* ui = UIExtension::Manager()) UIExtension::OpenUIForm(*ui, UIFormId::WeaponForm);
    Screens::SetActive(HandGuide, false);
    Plovy::Analytics::VyxUtils::TraceGuide(kWeaponGuide, kGuideDone);
    Screens::SetActive(Screens::Node(gameObject(), "Button_Core_Top"), false);
    Screens::SetActive(Screens::Node(gameObject(), "Button_Setting"), false);
    Screens::SetActive(Screens::Node(gameObject(), "Button_Mail"), false);
}

// Returns to the home page; OnOpen also uses it to set the starting state. It needs no unlock
// check and closes whichever page form is still open.
void MainMenuForm::ChangeMainMenuForm() {
    ChangePos(2);
    if (m_TaiTanView) {
        m_TaiTanView->ShowType(2);
        m_TaiTanView->CloseView();
    }
    CloseIfOpen(static_cast<int>(UIFormId::TalentLineForm));
    CloseIfOpen(static_cast<int>(UIFormId::ShopForm));
    CloseIfOpen(static_cast<int>(UIFormId::WeaponForm));
    Screens::SetActive(Screens::Node(gameObject(), "Button_Core_Top"), false);
    Screens::SetActive(Screens::Node(gameObject(), "Button_Setting"), true);
    Screens::SetActive(Screens::Node(gameObject(), "Button_Mail"), true);
}

// Opens the shop page as the counterpart of ChangeGold: the weapon form closes, the shop form
// opens and the shop's hand goes away. Unlike the other two switches it does not call CloseView on
// m_TaiTanView.
void MainMenuForm::ChangeZhenhux() {
    if (!Unlocked(static_cast<int>(ModuleName::Shop))) return ToastNow(kLockedText);
    ChangePos(3);
    if (m_TaiTanView) m_TaiTanView->ShowType(3);
    CloseIfOpen(static_cast<int>(UIFormId::WeaponForm));
    if (Framework::UIComponent* ui = UIExtension::Manager()) UIExtension::OpenUIForm(*ui, UIFormId::ShopForm);
    Screens::SetActive(HandGuideTalent, false);
    Plovy::Analytics::VyxUtils::TraceGuide(kShopGuide, kGuideDone);
    Screens::SetActive(Screens::Node(gameObject(), "Button_Core_Top"), false);
    Screens::SetActive(Screens::Node(gameObject(), "Button_Setting"), false);
    Screens::SetActive(Screens::Node(gameObject(), "Button_Mail"), false);
}

} // namespace Kestrune
