/*
 * Installs the meta-game into the application and registers its start-up steps. InstallMetaGame
 * sets the bag hooks, analytics callbacks, console commands and mail service, but builds no
 * controllers. Those are created later, when the MissionQuests preload step runs CreateMetaGame;
 * steps that need them reach them through WithMetaGame and do nothing if creation did not happen.
 * UninstallMetaGame removes the callbacks and hooks and destroys the controllers.
 */
#include "meta/controllers/MetaStartup.h"

#include "app/Game.h"
#include "app/procedures/PreloadSteps.h"
#include "app/sdk/GameAnalytics.h"
#include "app/sdk/PlovySDK.h"
#include "data/modules/DataModuleManager.h"
#include "data/modules/InventoryDataModule.h"
#include "data/save/SaveDataComponent.h"
#include "data/save/records/MetaRecords.h"
#include "app/ui/GMForm.h"
#include "meta/controllers/MetaAnalyticsReads.h"
#include "meta/controllers/MetaBagHooks.h"
#include "meta/controllers/MetaGMCommands.h"
#include "meta/controllers/MetaGame.h"
#include "meta/controllers/reddot/RedDotView.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "meta/controllers/clock/ClientTime.h"
#include "meta/controllers/clock/EnergyExchangeCtrl.h"
#include "meta/controllers/mail/EmailBoxCtrl.h"
#include "meta/controllers/mail/MailService.h"
#include "meta/controllers/quests/ActivityManager.h"
#include "meta/controllers/shop/ShopCtrl.h"
#include "meta/controllers/unlocks/ModuleMgr.h"
#include "platform/framework/setting/SettingComponent.h"

namespace Kestrune {

namespace {

// Stored setting of the debug console; it also raises every in-fight talent once on a new save.
constexpr const char* kDebugConsoleSetting = "Debug.Console";

// The badge gates of talents and equipment: the feature's unlock conditions pass now.
bool FeatureConditionsMet(ModuleName module) { return ModuleMgr::Instance().CheckIsUnLock(module); }

void CreateMetaGame() {
    auto* bag = Game::DataModule ? Game::DataModule->GetDataModule<InventoryDataModule>() : nullptr;
    // Without all of these services no MetaGame is made. The context keeps references to them, so
    // they must also outlive the controllers.
    if (!Game::DataTable || !Game::Event || !Game::SaveData || !bag) return;
    // Only the stored value 1 turns debug on; a missing setting, a missing setting component or a
    // value such as 2 leaves it off.
    const bool debug = Game::Setting && Game::Setting->GetInt(kDebugConsoleSetting, 0) == 1;
    MetaGame::Create({*Game::DataTable, *Game::Event, *Game::SaveData, *bag, FeatureConditionsMet}, debug).quests().InitData();
    // Must follow Create, because only then are the new badge registry and the new hooks the
    // current ones.
    EmailBoxCtrl::Instance().OnBadgeTreeCreated();
}

// Runs the step on the running game, or skips it when CreateMetaGame returned early, so preloading
// can go on without the controllers.
template <typename Step>
void WithMetaGame(Step step) {
    if (MetaGame* game = MetaGame::Current()) step(*game);
}

// Has static lifetime because the Game registry keeps only a raw pointer to it. It holds no state,
// so the same object serves every install.
MetaBagHooks g_bagHooks;

} // namespace

void InstallMetaGame() {
    // Clearing first keeps a repeated install from registering the steps twice. It also removes
    // steps registered by others, so those have to be added after this call.
    PreloadSteps::Clear();
    RegisterMetaStartup();
    Game::MetaBagHooks = &g_bagHooks;
    InstallMetaAnalyticsReads();
    GMForm::SetCommands(std::make_shared<MetaGMCommands>());
    Engine::ComponentRegistry::Register<RedDotView>("RedDotView");
    MailService::Install(std::make_shared<SdkMailService>());
    // The mail list is loaded when the SDK calls this loader, not by a preload step.
    PlovySDK::SetMailListLoader([] { EmailBoxCtrl::Instance().InitData(); });
}

// Call this while the save component still exists, since destroying the controllers unbinds the
// save records. The mail loader and analytics callbacks are taken out before the controllers go.
void UninstallMetaGame() {
    PlovySDK::SetMailListLoader(nullptr);
    MailService::Install(nullptr);
    EmailBoxCtrl::Instance().Reset();
    GameAnalytics::SetMetaReads({});
    MetaGame::Shutdown();
    Game::MetaBagHooks = nullptr;
    PreloadSteps::Clear();
}

void RegisterMetaStartup() {
    // This step creates the MetaGame as well as loading the quests, so every step that uses
    // WithMetaGame has to run after it.
    PreloadSteps::Register(PreloadSteps::MissionQuests, "MissionQuestCtrl.InitData", CreateMetaGame);
    PreloadSteps::Register(PreloadSteps::TitanTalents, "TaiTanTalentCtrl.InitData",
                           [] { WithMetaGame([](MetaGame& g) { g.titanTalents().InitData(); }); });
    PreloadSteps::Register(PreloadSteps::Weapons, "WeaponCtrl.InitData",
                           [] { WithMetaGame([](MetaGame& g) { g.weapons().InitData(); }); });
    // Like the shop, clock, unlock and activity steps, this works on a singleton and runs even
    // when no MetaGame was created.
    PreloadSteps::Register(PreloadSteps::EnergyExchange, "EnergyExchangeCtrl.InitData",
                           [] { EnergyExchangeCtrl::Instance().InitData(); });
    PreloadSteps::Register(PreloadSteps::Shop, "ShopCtrl.Init", [] { ShopCtrl::Instance().Init(); });
    PreloadSteps::Register(PreloadSteps::ClientTime, "ClientTime.StartTimeTick",
                           [] { ClientTime::Instance()->StartTimeTick(); });
    PreloadSteps::Register(PreloadSteps::RedDots, "RedDotManger.InitRedDot", [] {
        WithMetaGame([](MetaGame& g) {
            // The badge tree is set up only when the resource component is there; otherwise the
            // step passes without it.
            if (Game::Resource) g.redDots().InitRedDot(*Game::Resource);
        });
    });
    PreloadSteps::Register(PreloadSteps::FightTalents, "GamePlayTalentMgr.Initialize",
                           [] { WithMetaGame([](MetaGame& g) { g.fightTalents().Initialize(); }); });
    PreloadSteps::Register(PreloadSteps::Unlocks, "ModuleMgr.Init", [] { ModuleMgr::Instance().Init(); });
    PreloadSteps::Register(PreloadSteps::Activities, "ActivityManager.Initialize",
                           [] { ActivityManager::Instance().Initialize(); });
    // Sets up and then refreshes the idle-reward badge, whose tests come from the save record and
    // are registered through MetaRecordRules.
    PreloadSteps::Register(PreloadSteps::IdleRewardRedDot, "PassIdleRwdData.InitRedDot",
                           [] { WithMetaGame([](MetaGame& g) { g.InitIdleRewardRedDot(); }); });
}

} // namespace Kestrune
