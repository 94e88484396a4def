#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/devserver/ServiceAnswer.h"

namespace DevServer {

class SqliteDb;

// The messaging service's state: user signatures handed out by the guild login, sessions (kept as digests;
// one live session per user), messages with a sequence number per conversation, read marks, profiles,
// channel-group memberships and the pushes each session has still to fetch.
//
// A message record is {msgId, convId, convType, sender, senderProfile {nickName, faceUrl}, serverTime, seq,
// status, elems: [{kind, text, customData, report {kind, groupId, userData}}]}; convType 1 is one-to-one,
// 2 group, 3 system; a one-to-one record's convId is the other user, as the reader sees it.
class ChatStore {
public:
    static constexpr int32_t kConvC2C = 1;
    static constexpr int32_t kConvGroup = 2;
    static constexpr const char* kNoticeUser = "administrator";

    struct Session {
        std::string userId;
        bool live = false;
    };

    ChatStore(SqliteDb& db, int64_t now) : db_(db), now_(now) {}
    static void CreateTables(SqliteDb& db);

    // The guild login's messaging signature for the user; only its digest is kept.
    void SetSignature(const std::string& userId, const std::string& userSig);
    bool SignatureMatches(const std::string& userId, const std::string& userSig) const;
    // A new session; every other live session of the user ends with a kick-off push.
    std::string OpenSession(const std::string& userId);
    std::optional<Session> SessionOf(const std::string& token) const;
    void CloseSession(const std::string& token);

    // Stores a message and pushes it to the other members of the conversation; the stored record.
    Json Send(const std::string& sender, int32_t convType, const std::string& convId, const Json& elems);
    // A guild action from the system notice user ("administrator"), to a user or to a guild's group.
    void Notice(int32_t convType, const std::string& convId, const Json& action);
    // A group's messages as the guild server lists them: up to `size` before `maxSeq` (the newest when 0),
    // oldest first.
    Json ServerHistory(const std::string& groupId, int64_t maxSeq, int64_t size) const;
    // An appeal or a complaint about a message, kept for the operators.
    void Report(const std::string& kind, const std::string& userId, const std::string& groupId,
                const std::string& messageId, const Json& body);
    // Up to `count` records before `lastSeq` (the newest when none), oldest first, as `reader` sees them.
    Json History(const std::string& reader, int32_t convType, const std::string& convId, int64_t count,
                 std::optional<int64_t> lastSeq) const;
    // Marks every conversation of the user read up to its newest message; the number of conversations.
    int64_t MarkAllRead(const std::string& userId);
    void SetProfile(const std::string& userId, const Json& profile);

    // Channel groups (a guild's group follows the guild's members instead).
    bool InChannel(const std::string& groupId, const std::string& userId) const;
    void JoinChannel(const std::string& groupId, const std::string& userId);
    void QuitChannel(const std::string& groupId, const std::string& userId);
    // The pushes of a session after the given one; the ones up to it are dropped as fetched.
    Json Events(const std::string& token, int64_t after);

private:
    std::vector<std::string> Members(int32_t convType, const std::string& convId, const std::string& sender) const;
    void Push(const std::string& userId, const std::string& kind, const Json& payload);
    Json Record(int64_t msgNo, const std::string& reader) const;

    SqliteDb& db_;
    int64_t now_;
};

} // namespace DevServer
