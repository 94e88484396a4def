/*
 * Builds a new set of endpoint families for each caller. The order counts: State creates tables
 * and Server adds routes in this sequence, and the HTTP library takes the first route that
 * matches, so an earlier family wins an overlapping pattern.
 */
#include "tools/devserver/EndpointFamily.h"
#include "tools/devserver/account/AccountEndpoints.h"
#include "tools/devserver/guild/GuildEndpoints.h"
#include "tools/devserver/mail/MailEndpoints.h"
#include "tools/devserver/messaging/MessagingEndpoints.h"
#include "tools/devserver/metagame/MetaGameEndpoints.h"

namespace DevServer {

std::vector<std::unique_ptr<EndpointFamily>> AllEndpointFamilies() {
    std::vector<std::unique_ptr<EndpointFamily>> families;
    families.push_back(std::make_unique<AccountEndpoints>());
    families.push_back(std::make_unique<MailEndpoints>());
    families.push_back(std::make_unique<MetaGameEndpoints>());
    families.push_back(std::make_unique<GuildEndpoints>());
    families.push_back(std::make_unique<MessagingEndpoints>());
    return families;
}

} // namespace DevServer
