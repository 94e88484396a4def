/*
 * Brings the online services up and carries the account login through to its follow-up work. Awake
 * registers the service initialisers and starts them; Update then drives the SDK each frame. A
 * successful login records its status, clears a former user's cached data, signs in to analytics,
 * runs the caller's callback and then loads the mail list, while a failed one records a reason and
 * leaves a toast for a later Update to show.
 */
#include "app/sdk/PlovySDK.h"

#include <memory>
#include <string>

#include "app/Game.h"
#include "app/procedures/ProLaunch.h"
#include "app/sdk/OnlineStatus.h"
#include "app/sdk/SdkHost.h"
#include "app/ui/UIExtension.h"
#include "app/ui/UIFormId.h"
#include "common/events/ToastEventArgs.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/storage/StoredPreferences.h"
#include "platform/framework/event/EventComponent.h"
#include "sdk/core/manager/PlovySDKManager.h"
#include "sdk/core/rest/HttpCacheManager.h"
#include "sdk/core/rest/SignedInUser.h"
#include "sdk/services/account/PlovyAccount.h"
#include "sdk/services/account/PlovyAccountInitializer.h"
#include "sdk/services/mail/MailManager.h"
#include "sdk/services/analytics/VyxAnalytics.h"
#include "sdk/services/mail/PlovyMailInitializer.h"
#include "sdk/services/metagame/PlovyMetaGameInitializer.h"

namespace Kestrune {

namespace {

constexpr const char* kLastUserPreference = "PlovySDK.LastUserId";

std::function<void()>& MailListLoader() {
    static std::function<void()> loader;
    return loader;
}

// Without timings or addresses, so that two runs report the same.
std::string FailureReason(int32_t code, const std::optional<Plovy::Account::LoginError>& error) {
    constexpr int32_t kAnswered = 3;  // the transport got a response
    // Code 5 with request code 3 reads "the account server refused the login (code 5)"; with
    // another request code or no error details it reads "no account server answered (code 5)".
    const bool answered = error && error->error && error->error->requestCode == kAnswered;
    return (answered ? "the account server refused the login (code " : "no account server answered (code ") +
           std::to_string(code) + ")";
}

// The player hears of a failed login once, by a toast as soon as the toast form is open.
bool& OfflineToastPending() {
    static bool pending = false;
    return pending;
}

void ShowOfflineToastWhenPossible() {
    // The flag stays raised until the event system, the UI and the toast form all exist, so a
    // login that fails during start-up is announced in some later frame.
    if (!OfflineToastPending() || !Game::Event || !Game::UI) return;
    if (!UIExtension::HasUIForm(*Game::UI, UIFormId::CommonToast)) return;
    OfflineToastPending() = false;
    Game::Event->Fire(nullptr, ToastEventArgs::CreateMessage("Playing offline: no game server answered"));
}

} // namespace

void PlovySDK::Awake() { InitSDK(); }

void PlovySDK::Update() {
    SdkHost::RunFrame(Engine::Time::unscaledDeltaTime());
    ShowOfflineToastWhenPossible();
}

void PlovySDK::InitSDK() {
    Plovy::PlovySDKManager::RegisterInitializer(std::make_unique<Plovy::Account::PlovyAccountInitializer>());
    Plovy::PlovySDKManager::RegisterInitializer(std::make_unique<Plovy::Mail::PlovyMailInitializer>());
    // The sync keeps its actions in the data folder, so only a game with one starts it.
    if (SdkHost::installed())
        Plovy::PlovySDKManager::RegisterInitializer(std::make_unique<Plovy::MetaGame::PlovyMetaGameInitializer>());
    // The initialisers have to be registered before the start.
    Plovy::PlovySDKManager::StartInit();
    Plovy::PlovySDKManager::SetAppLanguage("zh_cn");
    Plovy::PlovySDKManager::SetNetVersion("1");
}

void PlovySDK::Login(std::function<void()> callback) {
    OnlineStatus::LoginStarted();
    Plovy::Account::PlovyAccount::Login(
        [callback](int32_t code, const std::optional<Plovy::Account::LoginError>& error) {
            Engine::Log::Info("============Login===========");
            Engine::Log::InfoF("code:{}", code);
            // A failure ends here without running the callback, so a caller cannot wait on it to
            // learn that the login failed.
            if (code != 0) {
                OnlineStatus::LoginFailed(FailureReason(code, error));
                Engine::Log::WarningF("Online services unavailable, playing offline ({})", OnlineStatus::reason());
                OfflineToastPending() = true;
                return;
            }
            const std::string userId = Plovy::Account::PlovyAccount::UserId().value_or("");
            OnlineStatus::LoginSucceeded(!userId.empty());
            // Runs before the callback, so the caller's follow-up does not meet cached data of the
            // previous account.
            ForgetPreviousUser(userId);
            if (Plovy::Analytics::VyxAnalytics::initialized()) Plovy::Analytics::VyxAnalytics::Login(userId);
            if (callback) callback();
            OnLoggedIn();
        });
}

void PlovySDK::OnLoggedIn() {
    // A registered loader replaces the built-in request altogether and has to report its own
    // requests to OnlineStatus if Busy is to count them.
    if (const std::function<void()>& loader = MailListLoader()) {
        loader();
        return;
    }
    OnlineStatus::MailListRequested();
    Plovy::Mail::MailManager::GetMailList([](const Plovy::Mail::MailList* mails, const std::string&, int32_t code) {
        OnlineStatus::MailListAnswered();
        if (code == 0 && mails) Engine::Log::InfoF("Mail list: {} mails", mails->size());
    });
}

void PlovySDK::ForgetPreviousUser(const std::string& userId) {
    Engine::StoredPreferences& preferences = Engine::StoredPreferences::Current();
    const std::string previous = preferences.GetString(kLastUserPreference, "");
    if (previous == userId) return;
    if (!previous.empty()) {
        // ClearUser is called with the former user set as signed in, so it acts on that user's
        // cache; the new user is set again right after. Going from user A to user B sets A,
        // clears, then sets B and stores B for the next login.
        Plovy::Http::SignedInUser::Set(previous);
        Plovy::Http::HttpCacheManager::Instance().ClearUser();
        Plovy::Http::SignedInUser::Set(userId);
    }
    preferences.SetString(kLastUserPreference, userId);
}

void PlovySDK::SetMailListLoader(std::function<void()> loader) { MailListLoader() = std::move(loader); }

void PlovySDK::Reset() {
    MailListLoader() = nullptr;
    OfflineToastPending() = false;
    ProLaunch::isLogin = false;
    OnlineStatus::Reset();
}

} // namespace Kestrune
