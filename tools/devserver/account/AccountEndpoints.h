#pragma once

#include "tools/devserver/EndpointFamily.h"

namespace DevServer {

// Login of device accounts (bound to their install's secret), token refresh; the platform sign-ins cannot be
// verified here and are refused, so clients fall back to their device account. Admin: "users".
class AccountEndpoints final : public EndpointFamily {
public:
    // Envelope codes of the refusals.
    static constexpr int kBadRequest = 40001;
    static constexpr int kWrongSecret = 40101;
    static constexpr int kUnverifiableChannel = 40102;
    static constexpr int kBadRefreshToken = 40103;
    static constexpr int kNotAdmin = 40301;
    static constexpr int kNoSuchUser = 40401;

    void CreateTables(SqliteDb&) override {}
    void AddRoutes(Routes& routes) override;
    void AddAdminCommands(CLI::App& app, AdminContext& admin) override;
};

} // namespace DevServer
