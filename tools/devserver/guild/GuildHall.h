#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/devserver/ServiceAnswer.h"

namespace DevServer {

class SqliteDb;

// The guilds of the server: guild sessions (tokens kept as digests), guilds, members with their permission
// levels (1 leader, 2 officer, 3 member), applications, sign-ins, donations and the guild shop.
class GuildHall {
public:
    static constexpr int32_t kLeader = 1;
    static constexpr int32_t kOfficer = 2;
    static constexpr int32_t kMember = 3;

    struct Session {
        std::string token;
        std::string userSig;
    };

    GuildHall(SqliteDb& db, int64_t now) : db_(db), now_(now) {}
    static void CreateTables(SqliteDb& db);

    Session Login(const std::string& userId, const std::string& userDesc);
    std::optional<std::string> UserOfToken(const std::string& token) const;

    // The user's guild, empty when none.
    std::string GuildOf(const std::string& userId) const;
    std::optional<int32_t> LevelIn(const std::string& guildId, const std::string& userId) const;
    bool GuildExists(const std::string& guildId) const;
    std::string Create(const std::string& ownerId, const Json& body);
    Json GuildInfo(const std::string& guildId) const;
    void UpdateGuild(const std::string& guildId, const Json& changes);
    Json GuildList(const std::string& keyword, int64_t startIndex, int64_t count) const;
    Json Member(const std::string& guildId, const std::string& userId) const;
    Json Members(const std::string& guildId) const;
    std::vector<std::string> MemberIds(const std::string& guildId) const;
    void AddMember(const std::string& guildId, const std::string& userId, int32_t level);
    void RemoveMember(const std::string& guildId, const std::string& userId);
    void SetLevel(const std::string& guildId, const std::string& userId, int32_t level);

    // An application; its action id.
    std::string Apply(const std::string& guildId, const std::string& userId);
    bool HasApplication(const std::string& guildId, const std::string& userId) const;
    void DropApplications(const std::string& guildId, const std::optional<std::string>& userId);
    Json Applications(const std::string& guildId) const;
    std::vector<std::string> Applicants(const std::string& guildId) const;

    Json SignInfo(const std::string& userId) const;
    // False when the user signed in today (or this week) already.
    bool SignIn(const std::string& userId, bool weekly);
    // The guild's experience and level afterwards.
    Json Donate(const std::string& guildId, const std::string& userId, int32_t caseId);
    Json Shop(const std::string& guildId) const;
    void Sell(const std::string& guildId, const std::string& itemId, int64_t count);
    static bool IsShopItem(const std::string& itemId);

private:
    SqliteDb& db_;
    int64_t now_;
};

} // namespace DevServer
