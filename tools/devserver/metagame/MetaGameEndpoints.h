#pragma once

#include "tools/devserver/EndpointFamily.h"

namespace DevServer {

// The meta-game sync under "/v1": the push of actions, the single action, the user's record,
// buildings, treasure boxes and residents, the profile comparison and the counter (with the server's
// "Date"). Every call needs the bearer token of the user it names. Admin: "actions" lists what a user synced.
class MetaGameEndpoints final : public EndpointFamily {
public:
    static constexpr int kBadRequest = 40001;
    static constexpr int kUnauthorized = 40101;
    static constexpr int kForbidden = 40301;
    // Some actions of a push were refused; the others are listed as succeeded or skipped.
    static constexpr int kPartlyRefused = 3;

    void CreateTables(SqliteDb& db) override;
    void AddRoutes(Routes& routes) override;
    void AddAdminCommands(CLI::App& app, AdminContext& admin) override;
};

} // namespace DevServer
