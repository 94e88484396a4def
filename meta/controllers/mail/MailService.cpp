#include "meta/controllers/mail/MailService.h"

namespace Kestrune {

namespace {

std::shared_ptr<MailService>& Installed() {
    static std::shared_ptr<MailService> service;
    return service;
}

} // namespace

MailService* MailService::Current() { return Installed().get(); }

void MailService::Install(std::shared_ptr<MailService> service) { Installed() = std::move(service); }

} // namespace Kestrune
