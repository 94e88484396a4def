#include "sdk/services/mail/MailHttpManager.h"

#include "sdk/services/mail/MailManager.h"

namespace Plovy::Mail {

MailHttpManager::MailHttpManager() {
    SetTag("PlovyMail");
    SetPublicHeader("SDKVersion", std::string(MailManager::SDKVersion));
}

} // namespace Plovy::Mail
