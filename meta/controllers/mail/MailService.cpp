/*
 * Holds the installed mail service and passes the SDK-backed calls on to MailManager. Current
 * gives null until Install has run, so callers test it. Only the list request is wrapped, to
 * report its start and end to OnlineStatus.
 */
#include "meta/controllers/mail/MailService.h"

#include "app/sdk/OnlineStatus.h"
#include "sdk/services/mail/MailManager.h"

namespace Kestrune {

namespace {

std::shared_ptr<MailService>& Installed() {
    // Built on first use, so it does not depend on the order in which other statics are
    // initialised.
    static std::shared_ptr<MailService> service;
    return service;
}

} // namespace

// The pointer does not own the service: a later Install may destroy the old one, so fetch it anew
// for each use.
MailService* MailService::Current() { return Installed().get(); }

void MailService::Install(std::shared_ptr<MailService> service) { Installed() = std::move(service); }

void SdkMailService::GetMailList(Answer<Plovy::Mail::MailList> onComplete) {
    // Reported before sending, so that even an immediate answer finds the request already counted.
    OnlineStatus::MailListRequested();
    Plovy::Mail::MailManager::GetMailList(
        [onComplete](const Plovy::Mail::MailList* mails, const std::string& message, int32_t code) {
            // Runs for failures as well, and before onComplete, so the request no longer counts as
            // pending when the callback runs.
            OnlineStatus::MailListAnswered();
            if (onComplete) onComplete(mails, message, code);
        });
}

void SdkMailService::GetMailReward(const std::vector<std::string>& mailIds,
                                   Answer<Plovy::Mail::MailRewardList> onComplete) {
    Plovy::Mail::MailManager::GetMailReward(mailIds, std::move(onComplete));
}

void SdkMailService::MarkMailAsRead(const std::string& mailId, int32_t mailScope,
                                    Answer<std::shared_ptr<Plovy::Mail::MailData>> onComplete) {
    Plovy::Mail::MailManager::MarkMailAsRead(mailId, mailScope, std::move(onComplete));
}

void SdkMailService::DeleteMails(const std::vector<std::string>& mailIds,
                                 Answer<Plovy::Mail::MailsDeleteResponse> onComplete) {
    Plovy::Mail::MailManager::DeleteMails(mailIds, std::move(onComplete));
}

} // namespace Kestrune
