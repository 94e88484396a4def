#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "sdk/guild/core/GuildMulticast.h"
#include "sdk/guild/records/GuildRecords.h"
#include "sdk/guild/update/GuildUpdateManager.h"

namespace Plovy::Guild {

// A disposable driver that logs the user in to the guild server and then to the messaging service,
// retrying a failed step with a growing pause (2 s, doubled up to 60 s). A login the manager refuses because
// one runs or has succeeded is not retried: the driver goes on as logged in when the manager is, and stops
// otherwise. Nothing of it runs after Dispose.
class LoginGuildObject {
public:
    static constexpr float kFirstRetrySeconds = 2.0f;
    static constexpr float kLongestRetrySeconds = 60.0f;
    static constexpr float kChatLoginDelaySeconds = 0.1f;

    virtual ~LoginGuildObject();
    LoginGuildObject(const LoginGuildObject&) = delete;
    LoginGuildObject& operator=(const LoginGuildObject&) = delete;

    virtual void Dispose();
    // One guild-server login attempt; false when it did not start.
    virtual bool StartLogin() = 0;
    void LoginChat();
    void StartWaitLogin(float seconds);
    void StartWaitLoginChat(float seconds);
    void CallLoginComplete(int32_t code) { OnLoginGuildComplete.Raise(code); }
    void CallLoginChatComplete(int32_t code) { OnLoginChatComplete.Raise(code); }
    bool disposed() const { return mDisposed; }

    GuildMulticast<int32_t> OnLoginGuildComplete;
    GuildMulticast<int32_t> OnLoginChatComplete;

protected:
    LoginGuildObject() = default;
    virtual void DisposeGC() = 0;
    // The pause before the next attempt of a step that failed `failures` times in a row.
    static float RetryDelay(int32_t failures);

    // Answers that reach a destroyed driver are ignored through this flag.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::optional<GuildUpdateManager::DelayHandle> enumertorLogin;
    std::optional<GuildUpdateManager::DelayHandle> enumertorLoginChat;
    bool mDisposed = false;
    int32_t loginFailures_ = 0;
    int32_t chatFailures_ = 0;
};

// Logs in with the user's chat description.
class LoginGuildFromGuildServer final : public LoginGuildObject {
public:
    explicit LoginGuildFromGuildServer(UserContentInfo info) : infoData(std::move(info)) {}
    ~LoginGuildFromGuildServer() override { Dispose(); }

    bool StartLogin() override;

protected:
    void DisposeGC() override {}

private:
    UserContentInfo infoData;
};

} // namespace Plovy::Guild
