#pragma once

#include "tools/devserver/EndpointFamily.h"

namespace DevServer {

// The messaging service under "/im": a login with the user signature of the user's latest guild login,
// one-to-one and group messages, history, read marks, profiles, channel groups and the pushes a session
// fetches ("/im/events"). Answers use the services' envelope; its code is the messaging result code.
class MessagingEndpoints final : public EndpointFamily {
public:
    static constexpr int kNotLoggedIn = 6014;
    static constexpr int kBadArgument = 6017;
    static constexpr int kNotMember = 10007;
    static constexpr int kAlreadyMember = 10013;
    static constexpr int kBadSignature = 70001;

    void CreateTables(SqliteDb& db) override;
    void AddRoutes(Routes& routes) override;
};

} // namespace DevServer
