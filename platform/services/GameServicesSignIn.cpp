/*
 * Answers sign-ins from scripted state: the Script calls set the status and player, and
 * Authenticate reports that status at once, however often it is called.
 */
#include "platform/services/GameServicesSignIn.h"

namespace Platform {

GameServicesSignIn& GameServicesSignIn::Instance() {
    static GameServicesSignIn instance;
    return instance;
}

void GameServicesSignIn::Configure(bool requestServerAuthCode, bool) {
    configured_ = true;
    requestAuthCode_ = requestServerAuthCode;
}

void GameServicesSignIn::Authenticate(bool mayPrompt, const std::function<void(int status)>& done) {
    if (mayPrompt) ++prompts_;
    // Any status but success also ends an earlier sign-in.
    signedIn_ = status_ == kSuccess;
    if (done) done(status_);
}

void GameServicesSignIn::ScriptSignIn(int status, Player player) {
    status_ = status;
    player_ = std::move(player);
    // The scripted player counts as signed in only after an Authenticate call.
    signedIn_ = false;
}

void GameServicesSignIn::ScriptSignedIn(Player player) {
    status_ = kSuccess;
    player_ = std::move(player);
    signedIn_ = true;
}

} // namespace Platform
