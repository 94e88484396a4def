/*
 * Begins the procedure chain: ProLaunch sends off the login and applies language, quality and
 * input settings, then its first update enters ProSplash, which picks the next procedure on its
 * own first update.
 */
#include "app/procedures/ProLaunch.h"

#include "app/Game.h"
#include "app/procedures/ProCheckVersion.h"
#include "app/procedures/ProPreload.h"
#include "app/sdk/PlovySDK.h"
#include "platform/engine/Log.h"
#include "platform/engine/QualitySettings.h"
#include "platform/engine/input/Input.h"
#include "platform/framework/base/BaseComponent.h"
#include "platform/framework/localization/LocalizationComponent.h"
#include "sdk/services/analytics/VyxUtils.h"

namespace Kestrune {

void ProLaunch::OnEnter(ProcedureOwner& owner) {
    ProBase::OnEnter(owner);
    // The chain does not wait for the login.
    Plovy::Analytics::VyxUtils::TraceLoginStep(Plovy::Analytics::LoginStep::LoginAccount);
    // The callback only sets isLogin, and neither OnUpdate below tests it.
    PlovySDK::Login([] { isLogin = true; });
    Engine::Log::Info("ProLaunch");
    if (Game::Localization) Game::Localization->SetLanguage("English");
    Engine::Log::InfoF("Init language settings complete, current language is '{}'.", "English");
    Engine::QualitySettings::SetQualityLevel(3, true);
    Engine::Input::setMultiTouchEnabled(false);
}

void ProLaunch::OnUpdate(ProcedureOwner& owner, float, float) { ChangeState<ProSplash>(owner); }

// Editor resource mode goes straight to the preload, so the InitResources call in ProCheckVersion
// is skipped; a missing Base counts as not being in that mode.
void ProSplash::OnUpdate(ProcedureOwner& owner, float, float) {
    if (Game::Base && Game::Base->EditorResourceMode())
        ChangeState<ProPreload>(owner);
    else
        ChangeState<ProCheckVersion>(owner);
}

} // namespace Kestrune
