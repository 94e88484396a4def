/*
 * Runs one battle from the ChangeToFightRun payload and calls the battle layer through FightHooks,
 * where a missing hook is skipped. Opening the HUD sets _initFight, and OnUpdate starts the fight
 * once the hero exists, then forwards frames to onUpdate. GotoMenuProcedure and GotoNextFight only
 * prepare a payload and a flag when the scene must change; OnUpdate writes the payload to the data
 * store before entering ProChangeScene.
 */
#include "app/procedures/ProFight.h"

#include "app/Game.h"
#include "app/procedures/FightHooks.h"
#include "app/procedures/ProChangeScene.h"
#include "app/sdk/MetaGameActions.h"
#include "app/ui/LoadingScreen.h"
#include "app/ui/UIExtension.h"
#include "data/save/SaveDataComponent.h"
#include "data/save/records/FightSaveData.h"
#include "data/tables/DataTables.h"
#include "platform/engine/Log.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/event/EventComponent.h"
#include "platform/framework/ui/UIComponent.h"
#include "platform/framework/ui/UIFormEvents.h"

namespace Kestrune {

void ProFight::OnEnter(ProcedureOwner& owner) {
    ProBase::OnEnter(owner);
    std::shared_ptr<ChangeData> payload = ReadChangeData(owner);
    // The cast shares ownership with the data store, so later edits to _changeDataFrom also show
    // in the stored payload.
    _changeDataFrom = std::dynamic_pointer_cast<ChangeToFightRun>(payload);
    _changeDataFromType = std::dynamic_pointer_cast<ChangeToMenu>(payload) ? "ChangeToMenu"
                          : payload                                          ? "ChangeData"
                                                                             : "null";
    _gotoMenu = false;
    _gotoNextMap = false;
    // The fight starts once the HUD has opened and the hero exists.
    _initFight = false;
    // Subscribed before the form is opened, so an open that completes at once is still noticed.
    if (Game::Event)
        Game::Event->SafeSubscribe(Framework::OpenUIFormSuccessEventArgs::EventId(),
                                   Framework::EventHandler::Bind<&ProFight::OnOpenUIFormSuccess>(this));
    if (Game::UI) UIExtension::OpenUIForm(*Game::UI, UIFormId::MainFightForm);
    if (!_changeDataFrom) return;
    MetaGameActions::RecordStageStart(_changeDataFrom->PassId, _changeDataFrom->StageId);
    if (FightHooks::installed && FightHooks::installed->onEnter) FightHooks::installed->onEnter();
}

void ProFight::OnOpenUIFormSuccess(const void*, Framework::GameEventArgs& e) {
    auto* args = e.As<Framework::OpenUIFormSuccessEventArgs>();
    if (!args || args->formName.find("MainFightForm") == std::string::npos) return;
    _initFight = true;
    // The battle shows once its HUD is up.
    if (LoadingScreen* loading = LoadingScreen::Open()) loading->HideLoading();
}

void ProFight::OnLeave(ProcedureOwner& owner, bool isShutdown) {
    if (Game::Event)
        Game::Event->SafeUnsubscribe(Framework::OpenUIFormSuccessEventArgs::EventId(),
                                     Framework::EventHandler::Bind<&ProFight::OnOpenUIFormSuccess>(this));
    if (FightHooks::installed && FightHooks::installed->onLeave) FightHooks::installed->onLeave();
    ProcedureBase::OnLeave(owner, isShutdown);
}

void ProFight::GotoMenuProcedure() {
    auto menu = std::make_shared<ChangeToMenu>();
    menu->cleanAll = true;
    _changeDataTo = std::move(menu);
    _gotoMenu = true;
}

int ProFight::SceneOfStage(int stageId) {
    const auto* stage = Game::DataTable->GetDataTable<DataTable_Stage>()->GetDataRow(stageId);
    return stage ? stage->SceneID() : 0;
}

void ProFight::GotoNextFight(int stageId) {
    if (!_changeDataFrom) return;
    // If stages 4 and 5 both use scene 2, going from 4 to 5 restarts the fight in place; a stage 6
    // on scene 3 needs a new payload and a scene change.
    if (SceneOfStage(_changeDataFrom->StageId) == SceneOfStage(stageId)) {
        _changeDataFrom->StageId = stageId;
        // Cleared before SaveFight, which skips payloads that resume from a save; the new stage
        // starts fresh.
        _changeDataFrom->enterBySave = false;
        SaveFight(*_changeDataFrom);
        if (FightHooks::installed && FightHooks::installed->startFight)
            FightHooks::installed->startFight(_changeDataFrom->PassId, stageId, _changeDataFrom->isEndlessMode, false);
        return;
    }
    // A separate object, so GetFromChangeData keeps describing the current battle until the
    // procedure is left.
    auto next = std::make_shared<ChangeToFightRun>();
    next->PassId = _changeDataFrom->PassId;
    next->StageId = stageId;
    next->isEndlessMode = _changeDataFrom->isEndlessMode;
    next->enterBySave = false;
    SaveFight(*next);
    _changeDataTo = std::move(next);
    _gotoNextMap = true;
}

void ProFight::SaveFight(const ChangeToFightRun& data) {
    // A resumed fight is not written here, because that would reset savePhase to 0 in the snapshot
    // it is about to resume from.
    if (!FightSaveData::openSave || data.enterBySave || !Game::SaveData) return;
    auto* record = Game::SaveData->GetData<FightSaveData>();
    if (!record->savedData) record->savedData = std::make_unique<FightData_Main>();
    if (auto* main = dynamic_cast<FightData_Main*>(record->savedData.get())) {
        main->passId = data.PassId;
        main->stageId = data.StageId;
        main->savePhase = 0;
        main->isEndlessMode = data.isEndlessMode;
    }
    record->Save();
}

void ProFight::OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
    // Tested before the hero check, so going back to the menu works even while no hero exists.
    if (_gotoMenu) {
        _gotoMenu = false;
        WriteChangeData(owner, _changeDataTo);
        ChangeState<ProChangeScene>(owner);
        return;
    }
    FightHooks* hooks = FightHooks::installed;
    // Without a heroExists hook the hero counts as present. While it is absent, the fight start,
    // the move to another map and onUpdate all wait, and their flags stay set.
    if (hooks && hooks->heroExists && !hooks->heroExists()) return;
    if (_initFight) {
        // Cleared first so the fight starts once per HUD opening; onUpdate gets its first frame on
        // the next update.
        _initFight = false;
        StartFight();
        return;
    }
    if (_gotoNextMap) {
        _gotoNextMap = false;
        WriteChangeData(owner, _changeDataTo);
        ChangeState<ProChangeScene>(owner);
        return;
    }
    if (hooks && hooks->onUpdate) hooks->onUpdate(elapseSeconds, realElapseSeconds);
}

void ProFight::StartFight() {
    if (!_changeDataFrom) {
        Engine::Log::ErrorF("no such _changeDataFrom = {}", _changeDataFromType);
        return;
    }
    SaveFight(*_changeDataFrom);
    if (FightHooks::installed && FightHooks::installed->startFight)
        FightHooks::installed->startFight(_changeDataFrom->PassId, _changeDataFrom->StageId,
                                          _changeDataFrom->isEndlessMode, _changeDataFrom->enterBySave);
}

} // namespace Kestrune
