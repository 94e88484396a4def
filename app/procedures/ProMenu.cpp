#include "app/procedures/ProMenu.h"

#include "app/Game.h"
#include "app/procedures/ProChangeScene.h"
#include "app/sound/SoundManager.h"
#include "platform/framework/setting/SettingComponent.h"
#include "platform/framework/sound/SoundComponent.h"
#include "platform/framework/sound/SoundGroup.h"
#include "sdk/services/analytics/VyxUtils.h"

namespace Kestrune {

void ProMenu::OnEnter(ProcedureOwner& owner) {
    ProBase::OnEnter(owner);
    _gotoRun = false;
    Plovy::Analytics::VyxUtils::TraceLoginStep(Plovy::Analytics::LoginStep::OpenMainForm);
    Plovy::Analytics::VyxUtils::isLoginStepFinish = true;
    if (Game::Sound) {
        SoundManager::PlayMusic(*Game::Sound, kMenuMusic);
        // An absent switch reads as the settings' own default, on; 0 would silence every fresh install.
        if (auto* music = Game::Sound->GetSoundGroup("Music"))
            music->SetVolume(static_cast<float>(Game::Setting ? Game::Setting->GetInt("setting_Music", 1) : 1));
    }
}

void ProMenu::OnLeave(ProcedureOwner&, bool) {
    if (Game::Sound) SoundManager::StopMusic(*Game::Sound);
}

void ProMenu::GotoFightRunProcedure(int passId, int stageId, bool isEndlessMode, bool enterBySave) {
    auto run = std::make_shared<ChangeToFightRun>();
    run->PassId = passId;
    run->StageId = stageId;
    run->isEndlessMode = isEndlessMode;
    run->enterBySave = enterBySave;
    _ChangeData = std::move(run);
    _gotoRun = true;
}

void ProMenu::OnUpdate(ProcedureOwner& owner, float, float) {
    if (!_gotoRun) return;
    _gotoRun = false;
    WriteChangeData(owner, _ChangeData);
    ChangeState<ProChangeScene>(owner);
}

} // namespace Kestrune
