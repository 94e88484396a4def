#pragma once

#include <functional>
#include <string>

namespace Platform {

// Stand-in for the phone's game-services sign-in. This machine has no such service: a sign-in answers at once
// with kUnavailable, unless a host or a test scripts a player. Main thread only.
class GameServicesSignIn {
public:
    static constexpr int kSuccess = 0;
    static constexpr int kUnavailable = 16;

    struct Player {
        std::string id;
        std::string displayName;
        std::string serverAuthCode;
    };

    static GameServicesSignIn& Instance();

    // Client set-up: whether a server auth code is requested and a new refresh token forced.
    void Configure(bool requestServerAuthCode, bool forceRefreshToken);
    void SetDebugLog(bool on) { debugLog_ = on; }
    // Makes this the active games platform.
    void Activate() { active_ = true; }
    // Answers `done` once, before returning, with the sign-in status (0 success). `mayPrompt`: the platform may
    // show its prompt once.
    void Authenticate(bool mayPrompt, const std::function<void(int status)>& done);

    bool IsAuthenticated() const { return signedIn_; }
    std::string UserId() const { return signedIn_ ? player_.id : std::string(); }
    std::string UserName() const { return signedIn_ ? player_.displayName : std::string(); }
    std::string ServerAuthCode() const { return signedIn_ && requestAuthCode_ ? player_.serverAuthCode : std::string(); }

    bool configured() const { return configured_; }
    bool active() const { return active_; }
    int prompts() const { return prompts_; }

    // Test side: the next sign-ins answer `status`; with 0 the player is signed in.
    void ScriptSignIn(int status, Player player = {});
    // The player is already signed in (no prompt needed).
    void ScriptSignedIn(Player player);
    void Reset() { *this = GameServicesSignIn(); }

private:
    Player player_;
    int status_ = kUnavailable;
    bool signedIn_ = false;
    bool configured_ = false;
    bool requestAuthCode_ = false;
    bool debugLog_ = false;
    bool active_ = false;
    int prompts_ = 0;
};

} // namespace Platform
