#pragma once

#include <functional>

#include "platform/engine/scene/Component.h"

namespace Kestrune {

// The scene component that starts the account and mail services and through which the launch procedure signs
// the player in. It also advances the SDK's loop every frame. The game never waits for the login: without a
// server it plays offline.
class PlovySDK final : public Engine::Component {
public:
    // Starts the account login and returns at once; `callback` runs once, after a successful login only.
    static void Login(std::function<void()> callback);
    // What loads the server mail list after a successful login: the mail box controller's, once there is one;
    // until then the mail service's own list request.
    static void SetMailListLoader(std::function<void()> loader);
    static void Reset();

protected:
    void Awake() override;
    void Update() override;

private:
    static void InitSDK();
    static void OnLoggedIn();
    // A different user than the last one on this install: the previous user's cached answers go.
    static void ForgetPreviousUser(const std::string& userId);
};

} // namespace Kestrune
