#include "sdk/guild/update/LoginGuildObject.h"

#include <algorithm>
#include <cmath>

#include "sdk/core/json/DataConvert.h"
#include "sdk/guild/GuildSDKManager.h"
#include "sdk/guild/core/GuildDLog.h"
#include "sdk/guild/modules/GuildInteractive.h"

namespace Plovy::Guild {

LoginGuildObject::~LoginGuildObject() { mDisposed = true; }

float LoginGuildObject::RetryDelay(int32_t failures) {
    const float delay = kFirstRetrySeconds * std::pow(2.0f, static_cast<float>(std::max(0, failures - 1)));
    return std::min(delay, kLongestRetrySeconds);
}

void LoginGuildObject::StartWaitLogin(float seconds) {
    enumertorLogin = GuildUpdateManager::DelayCall(seconds, [this] {
        enumertorLogin.reset();
        StartLogin();
    });
}

void LoginGuildObject::StartWaitLoginChat(float seconds) {
    enumertorLoginChat = GuildUpdateManager::DelayCall(seconds, [this] {
        enumertorLoginChat.reset();
        LoginChat();
    });
}

void LoginGuildObject::LoginChat() {
    if (mDisposed) return;
    GuildInteractive* chat = GuildSDKManager::InteractiveModule();
    if (!chat) {
        GuildDLog::LogError("LoginChat fail. no chat module");
        CallLoginChatComplete(4);
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    chat->Login([this, alive](const MessageEventData<InteractiveSystemMessage>& event) {
        if (alive.expired() || mDisposed) return;
        if (event.code != 0) {
            GuildDLog::Log("LoginChat fail." + DataConvert::ToJson(event).value_or(""));
            StartWaitLoginChat(RetryDelay(++chatFailures_));
            return;
        }
        chatFailures_ = 0;
        GuildDLog::Log("LoginChat succ.");
        CallLoginChatComplete(0);
    });
}

void LoginGuildObject::Dispose() {
    if (mDisposed) return;
    OnLoginGuildComplete.Clear();
    OnLoginChatComplete.Clear();
    GuildUpdateManager::StopDelayCall(enumertorLogin);
    GuildUpdateManager::StopDelayCall(enumertorLoginChat);
    enumertorLogin.reset();
    enumertorLoginChat.reset();
    DisposeGC();
    mDisposed = true;
}

bool LoginGuildFromGuildServer::StartLogin() {
    if (mDisposed) return false;
    std::optional<PlovyCustomJsonData> info = DataConvert::ToDictionary(infoData);
    std::weak_ptr<bool> alive = alive_;
    GuildSDKManager::Login(info, [this, alive](const MessageEventData<GuildSetting>& event) {
        if (alive.expired() || mDisposed) return;
        MesssageEventBase logged(event.type);  // the settings the event carries are not logged
        logged.code = event.code;
        logged.eventMsg = event.eventMsg;
        if (event.code == -1) {
            // Refused because a login runs or has succeeded: retrying would repeat the refusal for ever.
            GuildDLog::Log("Login fail." + DataConvert::ToJson(logged).value_or(""));
            if (!GuildSDKManager::IsLogin()) {
                CallLoginComplete(event.code);
                return;
            }
        } else if (event.code != 0) {
            GuildDLog::Log("Login fail." + DataConvert::ToJson(logged).value_or(""));
            StartWaitLogin(RetryDelay(++loginFailures_));
            return;
        }
        loginFailures_ = 0;
        GuildDLog::Log("Login succ.");
        StartWaitLoginChat(kChatLoginDelaySeconds);
        CallLoginComplete(0);
    });
    return true;
}

} // namespace Plovy::Guild
