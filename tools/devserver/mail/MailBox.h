#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/devserver/ServiceAnswer.h"

namespace DevServer {

class SqliteDb;

// The users' mail boxes, the announcement board and the mail service's configuration text.
class MailBox {
public:
    struct Reward {
        std::string id;
        uint64_t count = 0;
    };
    struct NewMail {
        std::string userId;
        std::string title;
        std::string content;
        std::vector<Reward> rewards;
        int64_t validSeconds = 30 * 24 * 3600;
    };
    // Claim outcomes of one mail.
    static constexpr int kNoSuchMail = 40401;
    static constexpr int kAlreadyClaimed = 40901;

    MailBox(SqliteDb& db, int64_t nowSeconds) : db_(db), now_(nowSeconds) {}
    static void CreateTables(SqliteDb& db);

    // The new mail's id.
    std::string Put(const NewMail& mail);
    Json List(const std::string& userId);
    // One entry per id, in order: {code} or {code 0, data {customRewards}}.
    Json Claim(const std::string& userId, const std::vector<std::string>& mailIds);
    bool MarkRead(const std::string& userId, const std::string& mailId);
    int Delete(const std::string& userId, const std::vector<std::string>& mailIds);

    Json Announcements(const std::string& userId, int statusFilter);
    bool MarkAnnouncementRead(const std::string& userId, const std::string& id);
    std::string ConfigText();

private:
    SqliteDb& db_;
    int64_t now_;
};

// "2026-12-27T18:00:00Z" for seconds since 1970.
std::string IsoUtc(int64_t seconds);

} // namespace DevServer
