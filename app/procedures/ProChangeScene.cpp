/*
 * Replaces the loaded scenes with the one the payload asks for, then moves on to the menu or the
 * fight. OnEnter starts the load and the scene events report back: success sets _complete, and
 * OnUpdate changes state on a later frame, because the handlers have no owner to do it with. A
 * failed load or a missing Scene row goes to FatalError and leaves _complete false, so the
 * procedure stays where it is.
 */
#include "app/procedures/ProChangeScene.h"

#include "app/Game.h"
#include "app/procedures/FatalError.h"
#include "app/procedures/ProFight.h"
#include "app/procedures/ProMenu.h"
#include "app/ui/LoadingScreen.h"
#include "app/utility/AssetUtility.h"
#include "app/utility/GameTips.h"
#include "data/tables/DataTables.h"
#include "sdk/services/analytics/VyxUtils.h"
#include "platform/engine/Log.h"
#include "platform/framework/base/BaseComponent.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/event/EventComponent.h"
#include "platform/framework/scene/LoadSceneEventArgs.h"
#include "platform/framework/scene/SceneComponent.h"

namespace Kestrune {

using Framework::EventHandler;

// One list serves both directions, so OnLeave removes exactly the handlers that OnEnter added; a
// new event belongs here.
void ProChangeScene::Subscribe(bool on) {
    auto apply = [&](int id, const EventHandler& handler) {
        if (on)
            Game::Event->Subscribe(id, handler);
        else
            Game::Event->SafeUnsubscribe(id, handler);
    };
    apply(Framework::LoadSceneSuccessEventArgs::EventId(),
          EventHandler::Bind<&ProChangeScene::OnLoadSceneSuccess>(this));
    apply(Framework::LoadSceneFailureEventArgs::EventId(),
          EventHandler::Bind<&ProChangeScene::OnLoadSceneFailure>(this));
    apply(Framework::LoadSceneUpdateEventArgs::EventId(), EventHandler::Bind<&ProChangeScene::OnLoadSceneUpdate>(this));
    apply(Framework::LoadSceneDependencyAssetEventArgs::EventId(),
          EventHandler::Bind<&ProChangeScene::OnLoadSceneDependencyAsset>(this));
}

void ProChangeScene::OnEnter(ProcedureOwner& owner) {
    ProBase::OnEnter(owner);
    AimTools::CloseLastSceneForm();
    // A true value left from an earlier scene change would let OnUpdate leave before the new scene
    // has loaded.
    _complete = false;
    LoadingScreen::ShowOrOpen();
    Plovy::Analytics::VyxUtils::TraceLoginStep(Plovy::Analytics::LoginStep::LoadScene);
    // Done before LoadScene so that no event of this load is missed.
    Subscribe(true);
    // Iterates over a copy of the names, as unloading can change the scene component's own list.
    for (const std::string& loaded : std::vector<std::string>(Game::Scene->GetLoadedSceneAssetNames()))
        Game::Scene->UnloadScene(loaded);
    Game::Base->ResetNormalGameSpeed();

    _data = ReadChangeData(owner);
    // Scene 1 is used unless the payload is a fight. A stage row with SceneID 3 selects Scene row
    // 3; a missing stage row gives 0, and the lookup below decides whether such a row exists.
    _sceneId = 1;
    if (auto* run = dynamic_cast<ChangeToFightRun*>(_data.get())) {
        const auto* stage = Game::DataTable->GetDataTable<DataTable_Stage>()->GetDataRow(run->StageId);
        _sceneId = stage ? stage->SceneID() : 0;
    }
    const auto* scene = Game::DataTable->GetDataTable<DataTable_Scene>()->GetDataRow(_sceneId);
    if (!scene) {
        // Nothing could ever load: report instead of waiting for ever.
        FatalError::Report(fmt::format("Can not change scene: no Scene row {}.", _sceneId));
        return;
    }
    _sceneName = AssetUtility::ScenePath(scene->AssetName());
    // `this` travels as user data, and each handler compares it to ignore loads started by others.
    Game::Scene->LoadScene(_sceneName, 0, this);
}

void ProChangeScene::OnLoadSceneSuccess(const void*, Framework::GameEventArgs& e) {
    auto* args = e.As<Framework::LoadSceneSuccessEventArgs>();
    if (!args || args->userData != this) return;
    Engine::Log::InfoF("Load scene '{}' OK.", args->sceneAssetName);
    _complete = true;
}

void ProChangeScene::OnLoadSceneFailure(const void*, Framework::GameEventArgs& e) {
    auto* args = e.As<Framework::LoadSceneFailureEventArgs>();
    if (!args || args->userData != this) return;
    std::string message =
        fmt::format("Load scene '{}' failure, error message '{}'.", args->sceneAssetName, args->errorMessage);
    Engine::Log::Error(message);
    FatalError::Report(message);
}

void ProChangeScene::OnLoadSceneUpdate(const void*, Framework::GameEventArgs& e) {
    auto* args = e.As<Framework::LoadSceneUpdateEventArgs>();
    if (!args || args->userData != this) return;
    if (LoadingScreen* loading = LoadingScreen::Open()) loading->SetProcess(args->progress);
    // Progress is a fraction: 0.5 is logged as 50.00%, while the loading screen gets the raw 0.5.
    Engine::Log::InfoF("Load scene '{}' update, progress '{:.2f}%'.", args->sceneAssetName, args->progress * 100.0f);
}

void ProChangeScene::OnLoadSceneDependencyAsset(const void*, Framework::GameEventArgs& e) {
    auto* args = e.As<Framework::LoadSceneDependencyAssetEventArgs>();
    if (!args || args->userData != this) return;
    Engine::Log::InfoF("Load scene '{}' dependency asset '{}', count '{}/{}'.", args->sceneAssetName,
                       args->dependencyAssetName, args->loadedCount, args->totalCount);
}

// The payload's dynamic type picks the next procedure; a null or plain ChangeData matches neither
// test and causes no change.
void ProChangeScene::OnUpdate(ProcedureOwner& owner, float, float) {
    if (!_complete) return;
    if (dynamic_cast<ChangeToMenu*>(_data.get()))
        ChangeState<ProMenu>(owner);
    else if (dynamic_cast<ChangeToFightRun*>(_data.get()))
        ChangeState<ProFight>(owner);
}

void ProChangeScene::OnLeave(ProcedureOwner&, bool) { Subscribe(false); }

} // namespace Kestrune
