#include "tools/devserver/messaging/ChatStore.h"

#include <algorithm>

#include "tools/devserver/Secrets.h"
#include "tools/devserver/SqliteDb.h"
#include "tools/devserver/guild/GuildHall.h"

namespace DevServer {

namespace {

constexpr int32_t kStatusSent = 2;
constexpr int32_t kCustomTextChat = 400;

std::string ConvKey(int32_t convType, const std::string& convId, const std::string& sender) {
    if (convType == ChatStore::kConvGroup) return "group:" + convId;
    return "c2c:" + std::min(convId, sender) + "|" + std::max(convId, sender);
}

// A chat text passes the text review here: its action data gains the message's server id and the review's
// outcome, as the guild server's review would add them.
Json Reviewed(Json elems, int64_t msgNo, int64_t seq) {
    for (Json& elem : elems) {
        if (!elem.is_object() || elem.value("kind", -1) != 3 || !elem.contains("customData") || !elem["customData"].is_string())
            continue;
        Json action = Json::parse(elem["customData"].get<std::string>(), nullptr, false);
        if (!action.is_object() || action.value("actionType", 0) != kCustomTextChat || !action["actionData"].is_string()) continue;
        Json chat = Json::parse(action["actionData"].get<std::string>(), nullptr, false);
        if (!chat.is_object()) continue;
        chat["seqId"] = seq;
        chat["msgId"] = msgNo;
        chat["msgReviewResult"] = 0;
        chat["failedReason"] = 0;
        action["actionData"] = chat.dump();
        elem["customData"] = action.dump();
    }
    return elems;
}

} // namespace

void ChatStore::CreateTables(SqliteDb& db) {
    db.Exec("CREATE TABLE IF NOT EXISTS imSignatures (userId TEXT PRIMARY KEY, sigDigest TEXT NOT NULL)");
    db.Exec("CREATE TABLE IF NOT EXISTS imSessions (tokenDigest TEXT PRIMARY KEY, userId TEXT NOT NULL, "
            "live INTEGER NOT NULL)");
    db.Exec("CREATE TABLE IF NOT EXISTS imMessages (msgNo INTEGER PRIMARY KEY AUTOINCREMENT, convKey TEXT NOT NULL, "
            "convType INTEGER NOT NULL, groupId TEXT NOT NULL, sender TEXT NOT NULL, peer TEXT NOT NULL, "
            "seq INTEGER NOT NULL, serverTime INTEGER NOT NULL, elems TEXT NOT NULL, UNIQUE (convKey, seq))");
    db.Exec("CREATE TABLE IF NOT EXISTS imReadMarks (userId TEXT NOT NULL, convKey TEXT NOT NULL, seq INTEGER NOT NULL, "
            "PRIMARY KEY (userId, convKey))");
    db.Exec("CREATE TABLE IF NOT EXISTS imProfiles (userId TEXT PRIMARY KEY, nickName TEXT NOT NULL, faceUrl TEXT NOT NULL)");
    db.Exec("CREATE TABLE IF NOT EXISTS imChannels (groupId TEXT NOT NULL, userId TEXT NOT NULL, "
            "PRIMARY KEY (groupId, userId))");
    db.Exec("CREATE TABLE IF NOT EXISTS imReports (seq INTEGER PRIMARY KEY AUTOINCREMENT, kind TEXT NOT NULL, "
            "userId TEXT NOT NULL, groupId TEXT NOT NULL, messageId TEXT NOT NULL, body TEXT NOT NULL, createdAt INTEGER NOT NULL)");
    db.Exec("CREATE TABLE IF NOT EXISTS imEvents (id INTEGER PRIMARY KEY AUTOINCREMENT, tokenDigest TEXT NOT NULL, "
            "kind TEXT NOT NULL, payload TEXT NOT NULL)");
}

void ChatStore::SetSignature(const std::string& userId, const std::string& userSig) {
    SqliteDb::Statement(db_, "INSERT INTO imSignatures (userId, sigDigest) VALUES (?, ?) "
                             "ON CONFLICT (userId) DO UPDATE SET sigDigest = excluded.sigDigest")
        .Bind(1, userId)
        .Bind(2, Sha256Hex(userSig))
        .Run();
}

bool ChatStore::SignatureMatches(const std::string& userId, const std::string& userSig) const {
    SqliteDb::Statement find(db_, "SELECT sigDigest FROM imSignatures WHERE userId = ?");
    find.Bind(1, userId);
    return !userSig.empty() && find.Step() && find.Text(0) == Sha256Hex(userSig);
}

std::string ChatStore::OpenSession(const std::string& userId) {
    std::vector<std::string> others;
    {
        SqliteDb::Statement live(db_, "SELECT tokenDigest FROM imSessions WHERE userId = ? AND live = 1");
        live.Bind(1, userId);
        while (live.Step()) others.push_back(live.Text(0));
    }
    for (const std::string& digest : others) {
        SqliteDb::Statement(db_, "UPDATE imSessions SET live = 0 WHERE tokenDigest = ?").Bind(1, digest).Run();
        SqliteDb::Statement(db_, "INSERT INTO imEvents (tokenDigest, kind, payload) VALUES (?, 'kicked', ?)")
            .Bind(1, digest)
            .Bind(2, Json{{"userData", "logged in elsewhere"}}.dump())
            .Run();
    }
    const std::string token = RandomToken();
    SqliteDb::Statement(db_, "INSERT INTO imSessions (tokenDigest, userId, live) VALUES (?, ?, 1)")
        .Bind(1, Sha256Hex(token))
        .Bind(2, userId)
        .Run();
    return token;
}

std::optional<ChatStore::Session> ChatStore::SessionOf(const std::string& token) const {
    if (token.empty()) return std::nullopt;
    SqliteDb::Statement find(db_, "SELECT userId, live FROM imSessions WHERE tokenDigest = ?");
    find.Bind(1, Sha256Hex(token));
    if (!find.Step()) return std::nullopt;
    return Session{find.Text(0), find.Int(1) == 1};
}

void ChatStore::CloseSession(const std::string& token) {
    const std::string digest = Sha256Hex(token);
    SqliteDb::Statement(db_, "DELETE FROM imSessions WHERE tokenDigest = ?").Bind(1, digest).Run();
    SqliteDb::Statement(db_, "DELETE FROM imEvents WHERE tokenDigest = ?").Bind(1, digest).Run();
}

std::vector<std::string> ChatStore::Members(int32_t convType, const std::string& convId, const std::string& sender) const {
    if (convType == kConvC2C) return {convId};
    std::vector<std::string> members = GuildHall(db_, now_).MemberIds(convId);
    SqliteDb::Statement channel(db_, "SELECT userId FROM imChannels WHERE groupId = ? ORDER BY userId");
    channel.Bind(1, convId);
    while (channel.Step()) members.push_back(channel.Text(0));
    std::erase(members, sender);
    return members;
}

Json ChatStore::Send(const std::string& sender, int32_t convType, const std::string& convId, const Json& elems) {
    const std::string key = ConvKey(convType, convId, sender);
    SqliteDb::Statement next(db_, "SELECT COALESCE(MAX(seq), 0) + 1, (SELECT COALESCE(MAX(msgNo), 0) + 1 FROM imMessages) "
                                  "FROM imMessages WHERE convKey = ?");
    next.Bind(1, key);
    next.Step();
    const int64_t seq = next.Int(0);
    const int64_t msgNo = next.Int(1);
    SqliteDb::Statement(db_, "INSERT INTO imMessages (msgNo, convKey, convType, groupId, sender, peer, seq, serverTime, elems) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
        .Bind(1, msgNo)
        .Bind(2, key)
        .Bind(3, convType)
        .Bind(4, convType == kConvGroup ? convId : std::string())
        .Bind(5, sender)
        .Bind(6, convType == kConvC2C ? convId : std::string())
        .Bind(7, seq)
        .Bind(8, now_)
        .Bind(9, Reviewed(elems, msgNo, seq).dump())
        .Run();
    for (const std::string& member : Members(convType, convId, sender)) {
        Push(member, "messages", Json{{"messages", Json::array({Record(msgNo, member)})}});
    }
    return Record(msgNo, sender);
}

void ChatStore::Notice(int32_t convType, const std::string& convId, const Json& action) {
    Send(kNoticeUser, convType, convId, Json::array({{{"kind", 3}, {"customData", action.dump()}}}));
}

Json ChatStore::ServerHistory(const std::string& groupId, int64_t maxSeq, int64_t size) const {
    SqliteDb::Statement find(db_, "SELECT m.seq, m.serverTime, m.msgNo, m.sender, m.elems, p.nickName, p.faceUrl "
                                  "FROM imMessages m LEFT JOIN imProfiles p ON p.userId = m.sender "
                                  "WHERE m.convKey = ? AND m.seq < ? ORDER BY m.seq DESC LIMIT ?");
    find.Bind(1, ConvKey(kConvGroup, groupId, ""))
        .Bind(2, maxSeq > 0 ? maxSeq : INT64_MAX)
        .Bind(3, std::clamp<int64_t>(size, 0, 100));
    Json messages = Json::array();
    while (find.Step()) {
        Json elems = Json::parse(find.Text(4), nullptr, false);
        const Json first = elems.is_array() && !elems.empty() ? elems.front() : Json::object();
        const int64_t kind = first.value("kind", int64_t{0});
        Json content = Json::object();
        if (kind == 0) content["Text"] = first.value("text", std::string());
        if (kind == 3) content["Data"] = first.value("customData", std::string());
        Json message = {{"msgSeq", find.Int(0)}, {"timestamp", find.Int(1)}, {"msgType", kind},
                        {"serverMsgId", std::to_string(find.Int(2))}, {"sender", find.Text(3)},
                        {"nickName", find.IsNull(5) ? std::string() : find.Text(5)}, {"groupID", groupId},
                        {"faceUrl", find.IsNull(6) ? std::string() : find.Text(6)},
                        {"MsgBody", {{"MsgType", kind == 0 ? "text" : "custom"}, {"MsgContent", content}}}};
        messages.insert(messages.begin(), std::move(message));
    }
    return Json{{"messages", std::move(messages)}};
}

void ChatStore::Report(const std::string& kind, const std::string& userId, const std::string& groupId,
                       const std::string& messageId, const Json& body) {
    SqliteDb::Statement(db_, "INSERT INTO imReports (kind, userId, groupId, messageId, body, createdAt) VALUES (?, ?, ?, ?, ?, ?)")
        .Bind(1, kind)
        .Bind(2, userId)
        .Bind(3, groupId)
        .Bind(4, messageId)
        .Bind(5, body.dump())
        .Bind(6, now_)
        .Run();
}

Json ChatStore::Record(int64_t msgNo, const std::string& reader) const {
    SqliteDb::Statement find(db_, "SELECT m.convType, m.groupId, m.sender, m.peer, m.seq, m.serverTime, m.elems, "
                                  "p.nickName, p.faceUrl FROM imMessages m LEFT JOIN imProfiles p ON p.userId = m.sender "
                                  "WHERE m.msgNo = ?");
    find.Bind(1, msgNo);
    if (!find.Step()) return nullptr;
    const int32_t convType = static_cast<int32_t>(find.Int(0));
    const std::string sender = find.Text(2);
    Json record = Json::object();
    record["msgId"] = "im-" + std::to_string(msgNo);
    record["convId"] = convType == kConvGroup ? find.Text(1) : (reader == sender ? find.Text(3) : sender);
    record["convType"] = convType;
    record["sender"] = sender;
    if (!find.IsNull(7)) record["senderProfile"] = {{"nickName", find.Text(7)}, {"faceUrl", find.Text(8)}};
    record["serverTime"] = find.Int(5);
    record["seq"] = find.Int(4);
    record["status"] = kStatusSent;
    record["elems"] = Json::parse(find.Text(6), nullptr, false);
    return record;
}

Json ChatStore::History(const std::string& reader, int32_t convType, const std::string& convId, int64_t count,
                        std::optional<int64_t> lastSeq) const {
    SqliteDb::Statement find(db_, "SELECT msgNo FROM imMessages WHERE convKey = ? AND seq < ? ORDER BY seq DESC LIMIT ?");
    find.Bind(1, ConvKey(convType, convId, reader))
        .Bind(2, lastSeq.value_or(INT64_MAX))
        .Bind(3, std::clamp<int64_t>(count, 0, 100));
    std::vector<int64_t> numbers;
    while (find.Step()) numbers.push_back(find.Int(0));
    Json list = Json::array();
    for (auto it = numbers.rbegin(); it != numbers.rend(); ++it) list.push_back(Record(*it, reader));
    return list;
}

int64_t ChatStore::MarkAllRead(const std::string& userId) {
    SqliteDb::Statement(db_, "INSERT INTO imReadMarks (userId, convKey, seq) "
                             "SELECT ?, convKey, MAX(seq) FROM imMessages WHERE sender = ? OR peer = ? OR groupId IN "
                             "(SELECT guildId FROM guildMembers WHERE userId = ? UNION SELECT groupId FROM imChannels "
                             "WHERE userId = ?) GROUP BY convKey "
                             "ON CONFLICT (userId, convKey) DO UPDATE SET seq = excluded.seq")
        .Bind(1, userId)
        .Bind(2, userId)
        .Bind(3, userId)
        .Bind(4, userId)
        .Bind(5, userId)
        .Run();
    SqliteDb::Statement count(db_, "SELECT COUNT(*) FROM imReadMarks WHERE userId = ?");
    count.Bind(1, userId);
    count.Step();
    return count.Int(0);
}

void ChatStore::SetProfile(const std::string& userId, const Json& profile) {
    SqliteDb::Statement(db_, "INSERT INTO imProfiles (userId, nickName, faceUrl) VALUES (?, ?, ?) "
                             "ON CONFLICT (userId) DO UPDATE SET nickName = excluded.nickName, faceUrl = excluded.faceUrl")
        .Bind(1, userId)
        .Bind(2, TextMember(profile, "nickName").value_or(""))
        .Bind(3, TextMember(profile, "faceUrl").value_or(""))
        .Run();
}

bool ChatStore::InChannel(const std::string& groupId, const std::string& userId) const {
    SqliteDb::Statement find(db_, "SELECT 1 FROM imChannels WHERE groupId = ? AND userId = ?");
    find.Bind(1, groupId).Bind(2, userId);
    return find.Step();
}

void ChatStore::JoinChannel(const std::string& groupId, const std::string& userId) {
    SqliteDb::Statement(db_, "INSERT OR IGNORE INTO imChannels (groupId, userId) VALUES (?, ?)").Bind(1, groupId).Bind(2, userId).Run();
}

void ChatStore::QuitChannel(const std::string& groupId, const std::string& userId) {
    SqliteDb::Statement(db_, "DELETE FROM imChannels WHERE groupId = ? AND userId = ?").Bind(1, groupId).Bind(2, userId).Run();
}

void ChatStore::Push(const std::string& userId, const std::string& kind, const Json& payload) {
    SqliteDb::Statement(db_, "INSERT INTO imEvents (tokenDigest, kind, payload) "
                             "SELECT tokenDigest, ?, ? FROM imSessions WHERE userId = ? AND live = 1")
        .Bind(1, kind)
        .Bind(2, payload.dump())
        .Bind(3, userId)
        .Run();
}

Json ChatStore::Events(const std::string& token, int64_t after) {
    const std::string digest = Sha256Hex(token);
    SqliteDb::Statement(db_, "DELETE FROM imEvents WHERE tokenDigest = ? AND id <= ?").Bind(1, digest).Bind(2, after).Run();
    SqliteDb::Statement find(db_, "SELECT id, kind, payload FROM imEvents WHERE tokenDigest = ? AND id > ? ORDER BY id");
    find.Bind(1, digest).Bind(2, after);
    Json events = Json::array();
    while (find.Step()) {
        Json event = Json::parse(find.Text(2), nullptr, false);
        if (!event.is_object()) event = Json::object();
        event["id"] = find.Int(0);
        event["kind"] = find.Text(1);
        events.push_back(std::move(event));
    }
    return events;
}

} // namespace DevServer
