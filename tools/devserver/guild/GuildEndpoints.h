#pragma once

#include "tools/devserver/EndpointFamily.h"

namespace DevServer {

// The guild calls under "/guild": the login checks the account's access token of the user it names and
// hands out a guild token; every other call needs that token ("authorization: Bearer"). Guild calls this
// server does not serve answer 404 with code kNotServed.
class GuildEndpoints final : public EndpointFamily {
public:
    static constexpr int kBadRequest = 40001;
    static constexpr int kCheckUserFail = 40101;
    static constexpr int kTokenFail = 40102;
    static constexpr int kNotAllowed = 40301;
    static constexpr int kNoSuchGuild = 40401;
    static constexpr int kNoSuchMember = 40402;
    static constexpr int kNotServed = 40400;
    static constexpr int kAlreadyInGuild = 40901;
    static constexpr int kAlreadySigned = 40902;

    void CreateTables(SqliteDb& db) override;
    void AddRoutes(Routes& routes) override;
};

} // namespace DevServer
