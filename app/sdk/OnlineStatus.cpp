/*
 * Keeps the login state and the number of open mail list requests in static fields, which the
 * login code updates and the run summary reads. The counts of mails, actions and analytics events
 * are fetched from their own services when the summary is built.
 */
#include "app/sdk/OnlineStatus.h"

#include "app/sdk/GameAnalytics.h"
#include "app/sdk/MetaGameActions.h"
#include "sdk/services/mail/MailManager.h"

namespace Kestrune {

void OnlineStatus::LoginStarted() {
    login_ = Login::Running;
    reason_.clear();
}

void OnlineStatus::LoginSucceeded(bool hasUserId) {
    login_ = Login::LoggedIn;
    hasUserId_ = hasUserId;
    reason_.clear();
}

void OnlineStatus::LoginFailed(std::string reason) {
    login_ = Login::Failed;
    hasUserId_ = false;
    reason_ = std::move(reason);
}

bool OnlineStatus::Busy() { return login_ == Login::Running || mailListsPending_ > 0 || MetaGameActions::Busy(); }

nlohmann::ordered_json OnlineStatus::Summary() {
    nlohmann::ordered_json online;
    online["loggedIn"] = login_ == Login::LoggedIn;
    // LoginStarted leaves hasUserId_ as it was, so the login state is tested too: a new login
    // after a successful one reports false until it succeeds.
    online["userId"] = login_ == Login::LoggedIn && hasUserId_;
    online["mails"] = Plovy::Mail::MailManager::CachedMailCount();
    online["actionsSynced"] = MetaGameActions::Synced();
    online["analyticsEvents"] = GameAnalytics::EventsTracked();
    switch (login_) {
    case Login::NotStarted: online["reason"] = "the login was not started"; break;
    case Login::Running: online["reason"] = "the login had not answered when the run ended"; break;
    case Login::Failed: online["reason"] = reason_; break;
    case Login::LoggedIn: break;
    }
    return online;
}

void OnlineStatus::Reset() {
    login_ = Login::NotStarted;
    mailListsPending_ = 0;
    hasUserId_ = false;
    reason_.clear();
}

} // namespace Kestrune
