/*
 * Runs the game once, from parsed options to process exit code. RunGame first settles the resource
 * root, the data folder, its lock and the save, then builds the backend, the runtime, the device
 * clock and the game's modules, and steps the runtime until something stops it. It then reads the
 * summary from the modules while they are still installed, takes them down, saves the preferences
 * and chooses the exit code. Much of the state is global to the process, so the order of these
 * stages matters.
 */
#include "program/GameRun.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/Game.h"
#include "app/procedures/FatalError.h"
#include "app/procedures/ProPreload.h"
#include "app/sdk/OnlineStatus.h"
#include "app/sdk/SdkHost.h"
#include "app/ui/UiScript.h"
#include "common/random/RandomUtil.h"
#include "data/save/SaveDataComponent.h"
#include "data/save/records/PlayerData.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlMessageScreen.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/runtime/Runtime.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/storage/AtomicFile.h"
#include "platform/engine/storage/FolderLock.h"
#include "platform/engine/storage/StoredPreferences.h"
#include "platform/framework/core/FrameworkEntry.h"
#include "platform/framework/procedure/ProcedureComponent.h"
#include "battle/bullets/BulletsSetup.h"
#include "battle/entities/BattleEntitiesSetup.h"
#include "battle/flow/FlowSetup.h"
#include "battle/progression/ProgressionSetup.h"
#include "battle/progression/shop/ShopRecords.h"
#include "battle/presentation/PresentationSetup.h"
#include "battle/presentation/forms/PassRewards.h"
#include "battle/presentation/hud/MainFightForm.h"
#include "battle/skills/BuffsSetup.h"
#include "battle/skills/SkillsSetup.h"
#include "battle/entities/data/BaseRoleData.h"
#include "meta/controllers/MetaGame.h"
#include "meta/controllers/MetaStartup.h"
#include "meta/screens/MetaScreens.h"
#include "meta/screens/ProgressionScreens.h"
#include "program/Autoplay.h"
#include "program/GameSetup.h"
#include "app/sdk/MetaGameActions.h"
#include "program/MetaSummary.h"
#include "program/RunBackend.h"
#include "program/RunSummary.h"
#include "program/SampleRun.h"
#include "program/SkillAdapters.h"

namespace Program {

namespace {

// The first match wins, and an empty variable counts as unset. A --data-dir is used as given,
// while the others get a subfolder: HOME=/h gives /h/.local/share/kestrune.
std::filesystem::path DataDirectory(const Options& options) {
    if (!options.dataDir.empty()) return options.dataDir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "kestrune";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "kestrune";
    return std::filesystem::current_path() / "kestrune-data";
}

// Ends a run that could not start: the reason is logged and, with --summary, written as the summary's error.
int StopBeforeStart(const Options& options, int exitCode, const std::string& reason) {
    Engine::Log::Error(reason);
    if (options.summary.empty()) return exitCode;
    RunSummary summary;
    summary.seed = options.seed;
    summary.extra["error"] = reason;
    // The result of the write is not needed: the callers already pass a failing exit code.
    summary.WriteTo(options.summary);
    return exitCode;
}

} // namespace

int RunGame(const Options& options, const char* executablePath) {
    // A sample branches off before the data folder is locked or the save is read here.
    if (!options.sample.empty()) return RunSample(options, executablePath);
    // Taken before the setup, so wallMs covers loading and teardown as well as the frames. A
    // steady clock is not moved by changes to the system time.
    auto wallStart = std::chrono::steady_clock::now();
    // The raised state is static and ends the main loop, so one left from before would stop this
    // run before its first frame.
    Kestrune::FatalError::Reset();

    std::filesystem::path root =
        options.resources.empty() ? Engine::Resources::FindDefaultRoot(executablePath)
                                   : std::filesystem::path(options.resources);
    std::error_code ec;
    // Only the default search can give an empty root, because an empty --resources selects that
    // search.
    if (root.empty())
        return StopBeforeStart(options, 1, "No resource root found: build the game, or give one with --resources DIR");
    // The overloads taking `ec` report trouble through it instead of throwing, so it can go into
    // the message.
    if (!std::filesystem::is_directory(root, ec))
        return StopBeforeStart(options, 1,
                               "The resource root " + root.string() + " is not a usable folder" +
                                   (ec ? ": " + ec.message() : std::string()));
    Engine::Resources::SetRoot(root);

    std::filesystem::path dataDir = DataDirectory(options);
    // A folder that already exists is not an error here.
    std::filesystem::create_directories(dataDir, ec);
    if (ec) return StopBeforeStart(options, 1, "Cannot create the data folder " + dataDir.string() + ": " + ec.message());
    std::string lockError;
    // Taken before the temp files are removed and the save is read, so a run that cannot get the
    // lock has touched neither. The local keeps it until RunGame returns, which is after the final
    // Save.
    auto dataLock = Engine::FolderLock::TryLock(dataDir, &lockError);
    if (!dataLock) return StopBeforeStart(options, 1, "Cannot use the data folder: " + lockError);
    const std::filesystem::path saveFile = dataDir / "preferences.json";
    if (int removed = Engine::RemoveStaleTempFiles(saveFile); removed > 0)
        Engine::Log::InfoF("Removed {} temp files of interrupted saves in {}", removed, dataDir.string());
    auto preferences = std::make_unique<Engine::StoredPreferences>(saveFile);
    // A save that cannot be loaded ends the run before Install and the closing Save are reached.
    if (!preferences->loadError().empty())
        return StopBeforeStart(options, 1, "Cannot load the save: " + preferences->loadError());
    Engine::StoredPreferences::Install(std::move(preferences));
    Engine::Random::Shared().InitState(options.seed);
    // The cast keeps only the low 32 bits of the seed: 4294967297 and 1 give RandomUtil the same
    // seed, while InitState above is passed the uncast value.
    Kestrune::RandomUtil::SetSeed(static_cast<int32_t>(options.seed));

    std::unique_ptr<Engine::Backend> backend = OpenBackend(options);
    Engine::RuntimeOptions runtimeOptions = RunOptionsFor(options, *backend);
    // A UI script ends the run itself.
    if (options.frames == 0 && !options.uiScript.empty()) runtimeOptions.maxFrames = 0;
    // Declared after the backend it refers to, so it is destroyed before it.
    Engine::Runtime runtime(*backend, runtimeOptions);

    std::string clockError;
    const char* clockSetting = std::getenv("KESTRUNE_CLOCK");
    // --clock wins over KESTRUNE_CLOCK. The variable may be unset, and the null pointer from
    // getenv must not become a string, so an empty one is passed instead.
    auto deviceClock =
        DeviceClockScope::Install(!options.clock.empty() ? options.clock : clockSetting ? clockSetting : "", &clockError);
    if (!deviceClock) {
        Engine::Log::Error(clockError);
        // The same code as for a usage error on the command line.
        return 2;
    }
    Kestrune::SdkHost::Install({root, dataDir, Kestrune::Game::PlatformServices{}.applicationVersion, options.server});
    auto setup = std::make_unique<GameSetup>(*backend, runtime);
    Kestrune::InstallMetaGame();
    Kestrune::InstallMetaScreens();
    Kestrune::RegisterProgressionScreens();
    Kestrune::InstallBattleEntities();
    Kestrune::InstallBuffs();
    Kestrune::InstallSkills();
    Kestrune::InstallBullets();
    InstallSkillAdapters();
    Kestrune::InstallBattlePresentation();
    Kestrune::InstallBattleFlow();
    Kestrune::InstallBattleProgression();
    // This hook and the two below hand values of the meta game to battle code. Each looks up
    // MetaGame::Current when called instead of keeping a pointer, and answers zero or an empty
    // list when there is none.
    Kestrune::BaseRoleData::heroMaxHpBonus = [] {
        Kestrune::MetaGame* meta = Kestrune::MetaGame::Current();
        return meta ? meta->weapons().GetPropHPmaxValue() : 0.0f;
    };
    Kestrune::MainFightForm::upWeaponTalents = [] {
        std::vector<int> equips;
        if (Kestrune::MetaGame* meta = Kestrune::MetaGame::Current())
            for (const auto& weapon : meta->weapons().GetUpWeaponTalent()) equips.push_back(weapon.Id);
        return equips;
    };
    Kestrune::PassRewards::itemGetMore = [](int itemId) {
        Kestrune::MetaGame* meta = Kestrune::MetaGame::Current();
        return meta ? meta->titanTalents().ItemGetMore(itemId) : 0;
    };
    // Stays null without --autoplay, and the summary then has no autoplay section.
    Autoplay* autoplay = nullptr;
    if (options.autoplay) {
        Engine::GameObject* player = Engine::GameObject::Create("Autoplay");
        // The player has to survive scene changes, because it keeps its counters and its place in
        // the pass table from one run to the next.
        Engine::GameObject::DontDestroyOnLoad(player);
        autoplay = player->AddComponent<Autoplay>();
    }
    Kestrune::UiScriptRunner* uiScript = nullptr;
    if (!options.uiScript.empty()) {
        std::string error;
        // The script gets a way to end the run: the callback refers to the local runtime, so it
        // must not be called after RunGame returns.
        uiScript = Kestrune::StartUiScript(options.uiScript, [&runtime] { runtime.Quit(); }, &error);
        if (!uiScript) {
            setup->Quit();
            Engine::World::Reset();
            return StopBeforeStart(options, 2, error);
        }
    }
    // Connects the framework to the runtime, which passes both elapsed times on through this hook.
    runtime.AddFrameHook([](float elapse, float realElapse) { Framework::FrameworkEntry::Update(elapse, realElapse); });

    InstallStopSignals();
    // The stop conditions are tested before Step, so a request that is already pending costs no
    // further frame. Battle draws are sampled after each step that returns true, and not after the
    // one that ends the loop.
    while (!StopRequested() && !Kestrune::FatalError::raised() && runtime.Step()) {
        Kestrune::SampleBattleDraws();
    }

    RunSummary summary;
    int uiScriptExit = 0;
    if (uiScript) {
        for (const std::string& line : uiScript->messages()) std::printf("%s\n", line.c_str());
        if (!uiScript->finished()) std::printf("ui-script: stopped before its last step\n");
        // Success needs both conditions: a script with 5 checks passed and none failed still gives
        // 1 if it was stopped before its last step.
        uiScriptExit = uiScript->finished() && uiScript->failed() == 0 ? 0 : 1;
        summary.extra["uiScript"] = {{"passed", uiScript->passed()}, {"failed", uiScript->failed()}, {"finished", uiScript->finished()}};
    }
    summary.procedures = Kestrune::Game::procedureTrace();
    // The procedure component or the preload procedure may be absent, and the two counts are then
    // left out.
    if (auto* preload = Kestrune::Game::Procedure ? Kestrune::Game::Procedure->GetProcedure<Kestrune::ProPreload>()
                                                  : nullptr) {
        summary.extra["tablesLoaded"] = preload->tablesLoaded();
        summary.extra["fontsLoaded"] = preload->fontsLoaded();
    }
    if (autoplay)
        summary.extra["autoplay"] = {{"runsStarted", autoplay->runsStarted()}, {"menusReached", autoplay->menusReached()}};
    // Player values are read here because the save data component may not exist, for instance when
    // a run stops very early.
    if (Kestrune::Game::SaveData) {
        const auto* player = Kestrune::Game::SaveData->GetData<Kestrune::PlayerData>();
        summary.extra["player"] = {{"level", player->level}, {"playTimes", player->playTimes},
                                   {"loginDays", player->loginDays}};
        // A null result means there is nothing to report, so the key is omitted instead of being
        // written as null.
        if (nlohmann::ordered_json meta = MetaSummary(); !meta.is_null()) summary.extra["meta"] = std::move(meta);
    }
    // A headless run may end a few milliseconds after its login went out: give the answers a bounded moment.
    if (backend->headless()) Kestrune::MetaGameActions::PushPending();
    // Waits until OnlineStatus is no longer busy, for 2 seconds at most. It has to come before the
    // online summary below, or answers arriving in that time would be missing from it.
    if (backend->headless()) Kestrune::SdkHost::Settle([] { return !Kestrune::OnlineStatus::Busy(); }, std::chrono::seconds(2));
    summary.extra["online"] = Kestrune::OnlineStatus::Summary();
    // The module summaries are collected before the uninstall calls below, which take away the
    // modules they describe.
    summary.extra["entities"] = Kestrune::BattleEntitiesSummary();
    summary.extra["damage"] = Kestrune::BattleDamageSummary();
    summary.extra["pickups"] = Kestrune::BattlePickupsSummary();
    summary.extra["buffs"] = Kestrune::BuffsSummary();
    summary.extra["bullets"] = Kestrune::BulletsSummary();
    summary.extra["enemySkills"] = Kestrune::EnemySkillsSummary();
    Kestrune::AddBattleFlowSummary(summary.extra);
    summary.extra["weapons"] = Kestrune::WeaponsSummary();
    summary.extra["shop"] = Kestrune::ShopSummary();
    summary.extra["cards"] = Kestrune::CardsSummary();
    summary.extra["draw"] = Kestrune::BattleDrawSummary();
    Kestrune::UninstallBattlePresentation();
    Kestrune::UninstallBullets();
    // Cleared before the meta game is uninstalled, so battle code no longer calls into it during
    // the rest of the teardown.
    Kestrune::BaseRoleData::heroMaxHpBonus = nullptr;
    Kestrune::UninstallBattleProgression();
    Kestrune::UninstallBattleFlow();
    Kestrune::UninstallBattleEntities();
    Kestrune::UninstallBuffs();
    UninstallSkillAdapters();
    Kestrune::UninstallSkills();
    Kestrune::UninstallMetaGame();
    setup->Quit();
    // Saved after the modules and the setup have quit, so that preferences they change on the way
    // out are written too. The outcome is read from saveError further down.
    Engine::StoredPreferences::Current().Save();
    Engine::World::Reset();

    // The runtime is still alive after the teardown, so its counters can be read this late.
    summary.frames = runtime.framesRun();
    summary.simSeconds = runtime.simulatedSeconds();
    summary.seed = options.seed;
    summary.backend = backend->name();
    summary.wallMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - wallStart)
                         .count();
    int exitCode = uiScriptExit;
    // Null when the run has no SDL window; errors then go to stderr and the summary without a
    // message screen.
    auto* window = dynamic_cast<Backend::SdlBackend*>(backend.get());
    // A fatal error takes precedence over a failed save, and either replaces the script's result:
    // a failed script check (1) together with a fatal error exits with 3.
    if (Kestrune::FatalError::raised()) {
        summary.extra["error"] = Kestrune::FatalError::message();
        std::fprintf(stderr, "Kestrune cannot start: %s\n", Kestrune::FatalError::message().c_str());
        if (window) Backend::ShowMessageUntilClosed(*window, "Kestrune cannot start", Kestrune::FatalError::message());
        exitCode = 3;
    } else if (const std::string& saveError = Engine::StoredPreferences::Current().saveError(); !saveError.empty()) {
        // The last good save is still on disk; this run's progress is not.
        std::string message = "The progress of this run could not be saved: " + saveError;
        summary.extra["error"] = message;
        std::fprintf(stderr, "Kestrune: %s\n", message.c_str());
        if (window) Backend::ShowMessageUntilClosed(*window, "Kestrune could not save", message);
        exitCode = 1;
    }
    // Written last, so that it includes any error set just above. A failed write only turns 0 into
    // 1; an exit code of 3 stays 3.
    if (!options.summary.empty() && !summary.WriteTo(options.summary) && exitCode == 0) exitCode = 1;
    return exitCode;
}

} // namespace Program
