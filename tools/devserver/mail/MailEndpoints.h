#pragma once

#include "tools/devserver/EndpointFamily.h"

namespace DevServer {

// The mail box, announcement and configuration calls. A mail box or announcement call needs the access token
// of the user it names ("Authorization: Bearer"). Admin: "mail" puts a mail into a user's box.
class MailEndpoints final : public EndpointFamily {
public:
    static constexpr int kBadRequest = 40001;
    static constexpr int kUnknownUser = 40402;
    static constexpr int kNotThisUser = 40104;

    void CreateTables(SqliteDb& db) override;
    void AddRoutes(Routes& routes) override;
    void AddAdminCommands(CLI::App& app, AdminContext& admin) override;
};

} // namespace DevServer
