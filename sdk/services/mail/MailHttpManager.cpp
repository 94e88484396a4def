#include "sdk/services/mail/MailHttpManager.h"

#include "sdk/services/mail/MailManager.h"

namespace Plovy::Mail {

MailHttpManager::MailHttpManager() {
    SetTag("PlovyMail");
    SetPublicHeader("SDKVersion", std::string(MailManager::SDKVersion));
}

void MailHttpManager::SendSigned(const std::shared_ptr<Http::HttpObject>& request) {
    if (!tokenProvider_) {
        InitHeaderData(*request);
        request->StartSend();
        return;
    }
    tokenProvider_([this, request](int32_t code, const std::optional<std::string>& token, const std::optional<std::string>&) {
        if (code != 0 || !token || token->empty()) {
            request->ThrowError(std::string(kTokenFailure));
            return;
        }
        InitHeaderData(*request);
        request->SetHeader("Authorization", "Bearer " + *token);
        request->StartSend();
    });
}

} // namespace Plovy::Mail
