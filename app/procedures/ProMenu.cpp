/*
 * Runs the menu phase: on entry it starts the music, asks for the home screen and binds the menu
 * scene, then idles until a battle is requested. The opened form comes back through an event that
 * carries this procedure as user data, which yields the serial id that leaving needs to close it.
 * A request only stores its parameters and raises a flag; the next update hands them to the owner
 * and changes to ProChangeScene.
 */
#include "app/procedures/ProMenu.h"

#include "app/Game.h"
#include "app/procedures/FightHooks.h"
#include "app/procedures/ProChangeScene.h"
#include "app/sound/SoundManager.h"
#include "app/ui/LoadingScreen.h"
#include "app/ui/UIExtension.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/event/EventComponent.h"
#include "platform/framework/ui/UIComponent.h"
#include "platform/framework/ui/UIFormEvents.h"
#include "platform/framework/setting/SettingComponent.h"
#include "platform/framework/sound/SoundComponent.h"
#include "platform/framework/sound/SoundGroup.h"
#include "sdk/services/analytics/VyxUtils.h"

namespace Kestrune {

void ProMenu::OnEnter(ProcedureOwner& owner) {
    ProBase::OnEnter(owner);
    _gotoRun = false;
    m_MenuFormSerialId = 0;
    if (FightHooks::installed && FightHooks::installed->initChapter) FightHooks::installed->initChapter();
    // The handler is in place before the form is requested below, so the opening cannot be
    // reported with nobody listening.
    if (Game::Event)
        Game::Event->SafeSubscribe(Framework::OpenUIFormSuccessEventArgs::EventId(),
                                   Framework::EventHandler::Bind<&ProMenu::OnOpenUIFormSuccess>(this));
    Plovy::Analytics::VyxUtils::TraceLoginStep(Plovy::Analytics::LoginStep::OpenMainForm);
    Plovy::Analytics::VyxUtils::isLoginStepFinish = true;
    // The stored switch is an integer used directly as the group's volume: 0 silences the music
    // and 1 plays it at 1.0.
    if (Game::Sound) {
        SoundManager::PlayMusic(*Game::Sound, kMenuMusic);
        // An absent switch reads as the settings' own default, on; 0 would silence every fresh install.
        if (auto* music = Game::Sound->GetSoundGroup("Music"))
            music->SetVolume(static_cast<float>(Game::Setting ? Game::Setting->GetInt("setting_Music", 1) : 1));
    }
    if (Game::UI) UIExtension::OpenUIForm(*Game::UI, UIFormId::MainMenuForm, this);
    BindMenuScene();
}

// A missing root, child or component leaves the corresponding pointer null, so without the menu
// scene this passes through with no effect.
void ProMenu::BindMenuScene() {
    Engine::GameObject* root = Engine::GameObject::Find("MainMenuRoot");
    MainMenuRoot = root ? &root->transform() : nullptr;
    Engine::Transform* camera = MainMenuRoot ? MainMenuRoot->Find("MainMenuCamera") : nullptr;
    MainMenuCamera = camera ? camera->gameObject()->GetComponent<Engine::Render::Camera>() : nullptr;
    if (MainMenuCamera && FightHooks::installed && FightHooks::installed->mainMenuTexture)
        MainMenuCamera->setTargetTexture(FightHooks::installed->mainMenuTexture());
    Engine::Transform* hero = MainMenuRoot ? MainMenuRoot->Find("MainGirl_01_Generic@Skin") : nullptr;
    showRoleAni = hero ? hero->gameObject()->GetComponent<Engine::Animator>() : nullptr;
}

void ProMenu::OnOpenUIFormSuccess(const void*, Framework::GameEventArgs& e) {
    auto* args = e.As<Framework::OpenUIFormSuccessEventArgs>();
    // The pointer form of any_cast returns null instead of throwing when the user data holds
    // another type, so forms opened by others are ignored.
    const auto* owner = args ? std::any_cast<ProMenu*>(&args->userData) : nullptr;
    if (!owner || *owner != this || args->formName.find("MainMenuForm") == std::string::npos) return;
    m_MenuFormSerialId = args->serialId;
    if (LoadingScreen* loading = LoadingScreen::Open()) loading->HideLoading();
}

void ProMenu::OnLeave(ProcedureOwner&, bool isShutdown) {
    if (Game::Event)
        Game::Event->SafeUnsubscribe(Framework::OpenUIFormSuccessEventArgs::EventId(),
                                     Framework::EventHandler::Bind<&ProMenu::OnOpenUIFormSuccess>(this));
    // The serial id is still 0 if no opening was reported, and GetUIForm filters out a form that
    // is already gone.
    if (m_MenuFormSerialId != 0 && Game::UI && !isShutdown && Game::UI->GetUIForm(m_MenuFormSerialId))
        Game::UI->CloseUIForm(m_MenuFormSerialId);
    m_MenuFormSerialId = 0;
    MainMenuRoot = nullptr;
    MainMenuCamera = nullptr;
    showRoleAni = nullptr;
    if (Game::Sound) SoundManager::StopMusic(*Game::Sound);
}

// A second request before the next update replaces the first, so the last one wins.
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
