#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace Kestrune {

// What the game knows of its online services in this run, for the run summary.
class OnlineStatus {
public:
    enum class Login { NotStarted, Running, LoggedIn, Failed };

    static void LoginStarted();
    static void LoginSucceeded(bool hasUserId);
    static void LoginFailed(std::string reason);
    // A mail list request is out / one of them answered.
    static void MailListRequested() { ++mailListsPending_; }
    static void MailListAnswered() {
        if (mailListsPending_ > 0) --mailListsPending_;
    }
    // A login, a mail list request or a meta-game action push has not answered yet.
    static bool Busy();
    static Login login() { return login_; }
    static const std::string& reason() { return reason_; }

    // {"loggedIn", "userId" (whether there is one, never the id), "mails", "actionsSynced", "analyticsEvents",
    // and "reason" when not logged in}.
    static nlohmann::ordered_json Summary();
    static void Reset();

private:
    inline static Login login_ = Login::NotStarted;
    inline static bool hasUserId_ = false;
    inline static int mailListsPending_ = 0;
    inline static std::string reason_;
};

} // namespace Kestrune
