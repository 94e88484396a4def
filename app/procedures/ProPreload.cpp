/*
 * Takes start-up from the first table request to the first playable state. A map of named flags is
 * the gate: each requested table or font enters it as false, the load callbacks turn it true, and
 * OnUpdate goes on only when no false entry is left. Tables must come first because the font is
 * looked up in one of them, and fonts add their own flags to the same map, so the gate closes
 * again before the game is initialised. Failed loads raise FatalError, which makes OnUpdate return
 * at once.
 */
#include "app/procedures/ProPreload.h"

#include <algorithm>
#include <memory>

#include "app/Game.h"
#include "app/ads/AdsManager.h"
#include "app/procedures/ProChangeScene.h"
#include "app/procedures/FatalError.h"
#include "app/procedures/FightHooks.h"
#include "app/pools/EntityPoolPreload.h"
#include "app/procedures/PreloadSteps.h"
#include "app/ui/UGuiForm.h"
#include "app/ui/UIExtension.h"
#include "app/ui/UIFormId.h"
#include "app/utility/AssetUtility.h"
#include "data/config/ScriptableAssetManager.h"
#include "data/modules/DataModuleManager.h"
#include "data/modules/InventoryDataModule.h"
#include "data/save/SaveDataComponent.h"
#include "data/save/records/GuideData.h"
#include "data/save/records/PassSaveData.h"
#include "data/save/records/PlayerData.h"
#include "data/tables/DataTableExtension.h"
#include "data/tables/DataTables.h"
#include "data/tables/TableSchema.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/FontFile.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/datatable/LoadDataTableEventArgs.h"
#include "platform/framework/event/EventComponent.h"
#include "platform/framework/localization/LocalizationComponent.h"
#include "platform/framework/resource/ResourceComponent.h"
#include "platform/framework/setting/SettingComponent.h"
#include "sdk/services/analytics/VyxAnalytics.h"
#include "sdk/services/analytics/VyxUtils.h"

namespace Kestrune {

using Framework::EventHandler;
using Framework::LoadDataTableFailureEventArgs;
using Framework::LoadDataTableSuccessEventArgs;

void ProPreload::OnEnter(ProcedureOwner& owner) {
    ProBase::OnEnter(owner);
    // Both handlers are subscribed before the first request, since a load that finishes early
    // would otherwise go unnoticed.
    Game::Event->Subscribe(LoadDataTableSuccessEventArgs::EventId(),
                           EventHandler::Bind<&ProPreload::OnLoadDataTableSuccess>(this));
    Game::Event->Subscribe(LoadDataTableFailureEventArgs::EventId(),
                           EventHandler::Bind<&ProPreload::OnLoadDataTableFailure>(this));
    m_LoadedFlag.clear();
    for (std::string_view name : PreloadTableNames()) {
        // The flag is set before the request: a load answering inside the call would otherwise
        // have its true overwritten with false.
        m_LoadedFlag["DataTable." + std::string(name)] = false;
        DataTableExtension::LoadDataTable(*Game::DataTable, name, this);
    }
    // The preload does not wait for the tuning configs.
    if (Game::Configs)
        for (const char* name : kScriptableAssetNames) Game::Configs->LoadScriptableAsset(name);
    if (Game::Setting) Game::Setting->SetBool("Setting.Shadows", true);
}

void ProPreload::OnLoadDataTableSuccess(const void*, Framework::GameEventArgs& e) {
    auto* args = e.As<LoadDataTableSuccessEventArgs>();
    // Other code can load tables through the same events; the user data passed in OnEnter tells
    // this procedure's loads apart.
    if (!args || args->userData != this) return;
    // The key is built as in OnEnter, so the reported name must equal the requested one; otherwise
    // a new entry appears and the requested one stays false.
    m_LoadedFlag["DataTable." + args->dataTableName] = true;
    ++tablesLoaded_;
    Engine::Log::InfoF("Load data table '{}' OK.", args->dataTableName);
}

void ProPreload::OnLoadDataTableFailure(const void*, Framework::GameEventArgs& e) {
    auto* args = e.As<LoadDataTableFailureEventArgs>();
    if (!args || args->userData != this) return;
    std::string message = fmt::format("Can not load data table '{}' from '{}' with error message '{}'.",
                                      args->dataTableName, args->dataTableAssetName, args->errorMessage);
    Engine::Log::Error(message);
    // A table that never loads would keep the preload waiting for ever: stop start-up with the reason.
    FatalError::Report(message);
}

void ProPreload::OnUpdate(ProcedureOwner& owner, float, float) {
    if (FatalError::raised()) return;
    if (std::any_of(m_LoadedFlag.begin(), m_LoadedFlag.end(), [](const auto& f) { return !f.second; })) return;
    // With the tables in, the first pass requests the fonts and returns, so that a later update
    // checks the flags just added. With nine fonts requested, eight answers still leave one false
    // flag and the wait goes on.
    if (!loadedMainFont) {
        LoadMainFonts();
        return;
    }
    if (!initialized_) InitializeGame(owner);
}

void ProPreload::LoadMainFonts() {
    // Set on the request, not on completion, so the fonts are requested once; their completion is
    // tracked by the flags.
    loadedMainFont = true;
    UGuiForm::ClearMainFont();
    std::string language = Game::Localization ? Game::Localization->Language() : "English";
    const DataTable_Font* font = nullptr;
    for (const DataTable_Font& row : Game::DataTable->GetDataTable<DataTable_Font>()->GetAllDataRows())
        if (row.Language() == language) {
            font = &row;
            break;
        }
    // Without a row for the language no font flags are added, and the next update goes straight on
    // to the initialisation.
    if (!font) return; // forms keep the fonts they were built with
    mainFontAssetName = font->AssetName();
    for (const char* tag : kFontTags) {
        // For a font named Demo, the tag " Outline_Extended ASCII_32" gives "Demo Outline_Extended
        // ASCII_32 SDF"; such a tag brings its own leading space.
        std::string fullName = fmt::format("{}{} SDF", mainFontAssetName, tag);
        std::string path = AssetUtility::FontPath(mainFontAssetName, fullName);
        m_LoadedFlag["Font." + path] = false;
        Framework::LoadAssetCallbacks callbacks;
        // The lambda copies fullName because it may run after this loop iteration has ended, while
        // mainFontAssetName is read through this.
        callbacks.success = [this, fullName](const std::string& assetName, const std::string& bytes, float,
                                             const void*) {
            // A file that arrives can still be unusable as a font; its flag then stays false and
            // start-up stops as for a failed load.
            if (std::string error = Engine::UI::FontFileError(bytes); !error.empty()) {
                ReportFontFailure(assetName, error);
                return;
            }
            m_LoadedFlag["Font." + assetName] = true;
            UGuiForm::AddMainFont(fullName);
            ++fontsLoaded_;
            Engine::Log::InfoF("Load font '{}' OK.", mainFontAssetName);
        };
        callbacks.failure = [this](const std::string& assetName, Engine::LoadStatus, const std::string& error,
                                   const void*) { ReportFontFailure(assetName, error); };
        Game::Resource->LoadAsset(path, kFontPriority, std::move(callbacks), this);
    }
}

void ProPreload::ReportFontFailure(const std::string& assetName, const std::string& error) {
    std::string message = fmt::format("Can not load font '{}' from '{}' with error message '{}'.", mainFontAssetName,
                                      assetName, error);
    Engine::Log::Error(message);
    FatalError::Report(message);
}

void ProPreload::InitializeGame(ProcedureOwner& owner) {
    // Set first, so that no later update can run the initialisation a second time.
    initialized_ = true;
    using Plovy::Analytics::VyxUtils;
    VyxUtils::TraceLoginStep(Plovy::Analytics::LoginStep::LoadData);
    if (Game::DataModule) {
        Game::DataModule->LoadGameData();
        Game::DataModule->RegistDataModule<InventoryDataModule>();
    }
    PreloadSteps::RunAll();
    if (auto* entities = Game::DataTable->GetDataTable<DataTable_Entity>(); Game::ObjectPool && entities)
        PrefillEntityPools(*Game::ObjectPool, *entities);
    if (Game::Ads) Game::Ads->Init();
    if (FightHooks::installed && FightHooks::installed->initCamera) FightHooks::installed->initCamera();
    VyxUtils::isLoadFinish = true;
    if (Game::UI) UIExtension::OpenUIForm(*Game::UI, UIFormId::CommonToast);
    if (VyxUtils::vyxOpen && Plovy::Analytics::VyxAnalytics::initialized())
        Plovy::Analytics::VyxAnalytics::UserSet(VyxUtils::GetUserProp());
    VyxUtils::TraceAppStart();
    auto* guide = Game::SaveData ? Game::SaveData->GetData<GuideData>() : nullptr;
    auto* passes = Game::SaveData ? Game::SaveData->GetData<PassSaveData>() : nullptr;
    // A player who has played before starts on the home screen, also while the fight guide has not been
    // marked as shown (nothing in the fight marks it yet).
    const auto* player = Game::SaveData ? Game::SaveData->GetData<PlayerData>() : nullptr;
    // guide and passes are tested before passes is dereferenced. Without save data both are null,
    // and the first-play branch below is taken.
    if (guide && passes && (guide->HasShowFightGuide(1, *passes) || (player && player->playTimes > 0))) {
        WriteChangeData(owner, std::make_shared<ChangeToMenu>());
        ChangeState<ProChangeScene>(owner);
        return;
    }
    // The very first play tells the opening story and goes straight into the first stage of the tutorial pass.
    if (Game::UI) UIExtension::OpenUIForm(*Game::UI, UIFormId::NewStoryForm);
    if (FightHooks::installed && FightHooks::installed->initChapter) FightHooks::installed->initChapter();
    auto run = std::make_shared<ChangeToFightRun>();
    const auto* param = Game::DataTable->GetDataTable<DataTable_GameParam>()->GetDataRow(kFirstPassParam);
    // The table stores the id as a float and the cast drops any fraction, so 1.0 becomes 1. A
    // missing row or an empty list gives 0 for the pass, and likewise for the stage.
    run->PassId = param && !param->FloatParam().empty() ? static_cast<int>(param->FloatParam()[0]) : 0;
    const auto* pass = Game::DataTable->GetDataTable<DataTable_Pass>()->GetDataRow(run->PassId);
    run->StageId = pass && !pass->StageIDs().empty() ? pass->StageIDs()[0] : 0;
    if (Game::SaveData) Game::SaveData->GetData<PlayerData>()->SetPlayTime(1);
    // run is copied rather than moved because the trace after the state change still reads it.
    WriteChangeData(owner, run);
    ChangeState<ProChangeScene>(owner);
    VyxUtils::TracePassStart(run->PassId, run->StageId, 0, 1, VyxUtils::GameState().EquippedWeapons(), std::nullopt);
}

void ProPreload::OnLeave(ProcedureOwner&, bool) {
    Game::Event->SafeUnsubscribe(LoadDataTableSuccessEventArgs::EventId(),
                                 EventHandler::Bind<&ProPreload::OnLoadDataTableSuccess>(this));
    Game::Event->SafeUnsubscribe(LoadDataTableFailureEventArgs::EventId(),
                                 EventHandler::Bind<&ProPreload::OnLoadDataTableFailure>(this));
}

} // namespace Kestrune
