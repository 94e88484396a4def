#pragma once

#include "tools/devserver/EndpointFamily.h"

namespace DevServer {

// The mail box, announcement and configuration calls. Admin: "mail" puts a mail into a user's box.
class MailEndpoints final : public EndpointFamily {
public:
    static constexpr int kBadRequest = 40001;
    static constexpr int kUnknownUser = 40402;

    void CreateTables(SqliteDb& db) override;
    void AddRoutes(Routes& routes) override;
    void AddAdminCommands(CLI::App& app, AdminContext& admin) override;
};

} // namespace DevServer
