#include "tools/devserver/guild/GuildHall.h"

#include <algorithm>
#include <array>

#include "tools/devserver/Secrets.h"
#include "tools/devserver/SqliteDb.h"

namespace DevServer {

namespace {

constexpr int64_t kDay = 24 * 3600;
constexpr int64_t kExpPerLevel = 1000;
// Experience a donation of each case gives.
constexpr std::array<int64_t, 3> kDonationExp = {100, 300, 600};
constexpr std::array<const char*, 3> kShopItems = {"guild-potion", "guild-scroll", "guild-chest"};

int64_t DayOf(int64_t seconds) { return seconds / kDay; }
int64_t WeekOf(int64_t seconds) { return (seconds / kDay + 3) / 7; }  // weeks start on Monday

} // namespace

void GuildHall::CreateTables(SqliteDb& db) {
    db.Exec("CREATE TABLE IF NOT EXISTS guildSessions (tokenDigest TEXT PRIMARY KEY, userId TEXT NOT NULL)");
    db.Exec("CREATE TABLE IF NOT EXISTS guildUsers (userId TEXT PRIMARY KEY, userDesc TEXT NOT NULL DEFAULT '{}', "
            "daySign INTEGER NOT NULL DEFAULT -1, weekSign INTEGER NOT NULL DEFAULT -1, "
            "donations INTEGER NOT NULL DEFAULT 0, donationDay INTEGER NOT NULL DEFAULT -1)");
    db.Exec("CREATE TABLE IF NOT EXISTS guilds (seq INTEGER PRIMARY KEY AUTOINCREMENT, guildId TEXT NOT NULL UNIQUE, "
            "guildName TEXT NOT NULL, guildLogo TEXT NOT NULL, guildNotice TEXT NOT NULL, guildContext TEXT NOT NULL, "
            "guildLanguage TEXT NOT NULL, guildRequestLevel INTEGER NOT NULL, guildOpenType INTEGER NOT NULL, "
            "guildExp INTEGER NOT NULL DEFAULT 0, createdAt INTEGER NOT NULL)");
    db.Exec("CREATE TABLE IF NOT EXISTS guildMembers (guildId TEXT NOT NULL, userId TEXT NOT NULL UNIQUE, "
            "permissionLevel INTEGER NOT NULL, joinedAt INTEGER NOT NULL, contribution INTEGER NOT NULL DEFAULT 0, "
            "PRIMARY KEY (guildId, userId))");
    db.Exec("CREATE TABLE IF NOT EXISTS guildApplications (seq INTEGER PRIMARY KEY AUTOINCREMENT, guildId TEXT NOT NULL, "
            "userId TEXT NOT NULL, createdAt INTEGER NOT NULL, UNIQUE (guildId, userId))");
    db.Exec("CREATE TABLE IF NOT EXISTS guildShop (guildId TEXT NOT NULL, itemId TEXT NOT NULL, sold INTEGER NOT NULL, "
            "PRIMARY KEY (guildId, itemId))");
}

GuildHall::Session GuildHall::Login(const std::string& userId, const std::string& userDesc) {
    Session session{RandomToken(), RandomToken()};
    SqliteDb::Statement(db_, "DELETE FROM guildSessions WHERE userId = ?").Bind(1, userId).Run();
    SqliteDb::Statement(db_, "INSERT INTO guildSessions (tokenDigest, userId) VALUES (?, ?)")
        .Bind(1, Sha256Hex(session.token))
        .Bind(2, userId)
        .Run();
    SqliteDb::Statement(db_, "INSERT INTO guildUsers (userId, userDesc) VALUES (?, ?) "
                             "ON CONFLICT (userId) DO UPDATE SET userDesc = excluded.userDesc")
        .Bind(1, userId)
        .Bind(2, userDesc)
        .Run();
    return session;
}

std::optional<std::string> GuildHall::UserOfToken(const std::string& token) const {
    if (token.empty()) return std::nullopt;
    SqliteDb::Statement find(db_, "SELECT userId FROM guildSessions WHERE tokenDigest = ?");
    find.Bind(1, Sha256Hex(token));
    if (!find.Step()) return std::nullopt;
    return find.Text(0);
}

std::string GuildHall::GuildOf(const std::string& userId) const {
    SqliteDb::Statement find(db_, "SELECT guildId FROM guildMembers WHERE userId = ?");
    find.Bind(1, userId);
    return find.Step() ? find.Text(0) : std::string();
}

std::optional<int32_t> GuildHall::LevelIn(const std::string& guildId, const std::string& userId) const {
    SqliteDb::Statement find(db_, "SELECT permissionLevel FROM guildMembers WHERE guildId = ? AND userId = ?");
    find.Bind(1, guildId).Bind(2, userId);
    if (!find.Step()) return std::nullopt;
    return static_cast<int32_t>(find.Int(0));
}

bool GuildHall::GuildExists(const std::string& guildId) const {
    SqliteDb::Statement find(db_, "SELECT 1 FROM guilds WHERE guildId = ?");
    find.Bind(1, guildId);
    return find.Step();
}

std::string GuildHall::Create(const std::string& ownerId, const Json& body) {
    SqliteDb::Statement next(db_, "SELECT COALESCE(MAX(seq), 0) + 1 FROM guilds");
    next.Step();
    const std::string guildId = "guild-" + std::to_string(next.Int(0));
    auto text = [&](const char* key) { return TextMember(body, key).value_or(""); };
    auto number = [&](const char* key) -> int64_t {
        auto it = body.find(key);
        return it != body.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
    };
    SqliteDb::Statement(db_, "INSERT INTO guilds (guildId, guildName, guildLogo, guildNotice, guildContext, guildLanguage, "
                             "guildRequestLevel, guildOpenType, createdAt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
        .Bind(1, guildId)
        .Bind(2, text("guildName"))
        .Bind(3, text("guildLogo"))
        .Bind(4, text("guildNotice"))
        .Bind(5, text("guildContext"))
        .Bind(6, text("guildLanguage"))
        .Bind(7, number("guildRequestLevel"))
        .Bind(8, number("guildOpenType"))
        .Bind(9, now_)
        .Run();
    AddMember(guildId, ownerId, kLeader);
    return guildId;
}

Json GuildHall::GuildInfo(const std::string& guildId) const {
    SqliteDb::Statement find(db_, "SELECT guildName, guildLogo, guildNotice, guildContext, guildLanguage, guildRequestLevel, "
                                  "guildOpenType, guildExp, createdAt, "
                                  "(SELECT COUNT(*) FROM guildMembers m WHERE m.guildId = guilds.guildId) "
                                  "FROM guilds WHERE guildId = ?");
    find.Bind(1, guildId);
    if (!find.Step()) return nullptr;
    Json info = Json::object();
    info["guildId"] = guildId;
    info["guildName"] = find.Text(0);
    info["guildLogo"] = find.Text(1);
    info["guildNotice"] = find.Text(2);
    info["guildRequestLevel"] = find.Int(5);
    info["guildOpenType"] = find.Int(6);
    info["guildMemberCount"] = find.Int(9);
    info["guildContext"] = find.Text(3);
    info["guildLanguage"] = find.Text(4);
    info["guildLevel"] = 1 + find.Int(7) / kExpPerLevel;
    info["guildCreatTime"] = find.Int(8);
    info["guildExp"] = find.Int(7);
    info["permissionItems"] = Json::array({{{"permissionLevel", kLeader}, {"permissionTags", {1, 2, 3, 4}}},
                                           {{"permissionLevel", kOfficer}, {"permissionTags", {1, 2}}},
                                           {{"permissionLevel", kMember}, {"permissionTags", Json::array()}}});
    return info;
}

void GuildHall::UpdateGuild(const std::string& guildId, const Json& changes) {
    // Column names come from this fixed list, never from the request.
    static constexpr std::array<const char*, 5> texts = {"guildName", "guildLogo", "guildNotice", "guildLanguage", "guildContext"};
    static constexpr std::array<const char*, 2> numbers = {"guildRequestLevel", "guildOpenType"};
    for (const char* key : texts) {
        if (std::optional<std::string> value = TextMember(changes, key))
            SqliteDb::Statement(db_, "UPDATE guilds SET " + std::string(key) + " = ? WHERE guildId = ?")
                .Bind(1, *value)
                .Bind(2, guildId)
                .Run();
    }
    for (const char* key : numbers) {
        auto it = changes.find(key);
        if (it != changes.end() && it->is_number_integer())
            SqliteDb::Statement(db_, "UPDATE guilds SET " + std::string(key) + " = ? WHERE guildId = ?")
                .Bind(1, it->get<int64_t>())
                .Bind(2, guildId)
                .Run();
    }
}

Json GuildHall::GuildList(const std::string& keyword, int64_t startIndex, int64_t count) const {
    Json items = Json::array();
    SqliteDb::Statement all(db_, "SELECT guildId FROM guilds WHERE instr(lower(guildName), lower(?)) > 0 ORDER BY seq "
                                 "LIMIT ? OFFSET ?");
    all.Bind(1, keyword).Bind(2, count > 0 ? count : 20).Bind(3, std::max<int64_t>(0, startIndex));
    while (all.Step()) {
        Json info = GuildInfo(all.Text(0));
        Json item = Json::object();
        for (const char* key : {"guildId", "guildName", "guildLogo", "guildMemberCount", "guildLevel"}) item[key] = info[key];
        items.push_back(std::move(item));
    }
    SqliteDb::Statement total(db_, "SELECT COUNT(*) FROM guilds WHERE instr(lower(guildName), lower(?)) > 0");
    total.Bind(1, keyword);
    total.Step();
    return {{"guildMaxCount", total.Int(0)}, {"itemList", std::move(items)}};
}

Json GuildHall::Member(const std::string& guildId, const std::string& userId) const {
    SqliteDb::Statement find(db_, "SELECT m.permissionLevel, m.joinedAt, m.contribution, COALESCE(u.userDesc, '{}') "
                                  "FROM guildMembers m LEFT JOIN guildUsers u ON u.userId = m.userId "
                                  "WHERE m.guildId = ? AND m.userId = ?");
    find.Bind(1, guildId).Bind(2, userId);
    if (!find.Step()) return nullptr;
    Json desc = Json::parse(find.Text(3), nullptr, false);
    Json member = Json::object();
    member["userId"] = userId;
    member["userName"] = desc.is_object() ? TextMember(desc, "nickName").value_or("") : "";
    member["userIcon"] = desc.is_object() ? TextMember(desc, "headIcon").value_or("") : "";
    member["permissionLevel"] = find.Int(0);
    member["personalContribution"] = find.Int(2);
    member["joinGuildTime"] = find.Int(1);
    member["userDesc"] = find.Text(3);
    return member;
}

std::vector<std::string> GuildHall::MemberIds(const std::string& guildId) const {
    std::vector<std::string> ids;
    SqliteDb::Statement all(db_, "SELECT userId FROM guildMembers WHERE guildId = ? ORDER BY joinedAt, userId");
    all.Bind(1, guildId);
    while (all.Step()) ids.push_back(all.Text(0));
    return ids;
}

Json GuildHall::Members(const std::string& guildId) const {
    Json list = Json::array();
    SqliteDb::Statement all(db_, "SELECT userId FROM guildMembers WHERE guildId = ? ORDER BY permissionLevel, joinedAt, userId");
    all.Bind(1, guildId);
    while (all.Step()) list.push_back(Member(guildId, all.Text(0)));
    return {{"memberCount", list.size()}, {"memberList", std::move(list)}};
}

void GuildHall::AddMember(const std::string& guildId, const std::string& userId, int32_t level) {
    SqliteDb::Statement(db_, "INSERT INTO guildMembers (guildId, userId, permissionLevel, joinedAt) VALUES (?, ?, ?, ?)")
        .Bind(1, guildId)
        .Bind(2, userId)
        .Bind(3, level)
        .Bind(4, now_)
        .Run();
    SqliteDb::Statement(db_, "DELETE FROM guildApplications WHERE userId = ?").Bind(1, userId).Run();
}

void GuildHall::RemoveMember(const std::string& guildId, const std::string& userId) {
    SqliteDb::Statement(db_, "DELETE FROM guildMembers WHERE guildId = ? AND userId = ?").Bind(1, guildId).Bind(2, userId).Run();
}

void GuildHall::SetLevel(const std::string& guildId, const std::string& userId, int32_t level) {
    SqliteDb::Statement(db_, "UPDATE guildMembers SET permissionLevel = ? WHERE guildId = ? AND userId = ?")
        .Bind(1, level)
        .Bind(2, guildId)
        .Bind(3, userId)
        .Run();
}

std::string GuildHall::Apply(const std::string& guildId, const std::string& userId) {
    SqliteDb::Statement(db_, "INSERT OR IGNORE INTO guildApplications (guildId, userId, createdAt) VALUES (?, ?, ?)")
        .Bind(1, guildId)
        .Bind(2, userId)
        .Bind(3, now_)
        .Run();
    SqliteDb::Statement find(db_, "SELECT seq FROM guildApplications WHERE guildId = ? AND userId = ?");
    find.Bind(1, guildId).Bind(2, userId);
    find.Step();
    return "apply-" + std::to_string(find.Int(0));
}

bool GuildHall::HasApplication(const std::string& guildId, const std::string& userId) const {
    SqliteDb::Statement find(db_, "SELECT 1 FROM guildApplications WHERE guildId = ? AND userId = ?");
    find.Bind(1, guildId).Bind(2, userId);
    return find.Step();
}

void GuildHall::DropApplications(const std::string& guildId, const std::optional<std::string>& userId) {
    if (userId) {
        SqliteDb::Statement(db_, "DELETE FROM guildApplications WHERE guildId = ? AND userId = ?")
            .Bind(1, guildId)
            .Bind(2, *userId)
            .Run();
    } else {
        SqliteDb::Statement(db_, "DELETE FROM guildApplications WHERE guildId = ?").Bind(1, guildId).Run();
    }
}

Json GuildHall::Applications(const std::string& guildId) const {
    Json items = Json::array();
    SqliteDb::Statement all(db_, "SELECT seq, userId, createdAt FROM guildApplications WHERE guildId = ? ORDER BY seq");
    all.Bind(1, guildId);
    while (all.Step()) {
        items.push_back({{"actionType", 100}, {"actionStatus", 1}, {"createTime", all.Int(2)},
                         {"actionId", "apply-" + std::to_string(all.Int(0))}, {"guildId", guildId}, {"userId", all.Text(1)}});
    }
    return {{"items", std::move(items)}};
}

std::vector<std::string> GuildHall::Applicants(const std::string& guildId) const {
    std::vector<std::string> users;
    SqliteDb::Statement all(db_, "SELECT userId FROM guildApplications WHERE guildId = ? ORDER BY seq");
    all.Bind(1, guildId);
    while (all.Step()) users.push_back(all.Text(0));
    return users;
}

Json GuildHall::SignInfo(const std::string& userId) const {
    SqliteDb::Statement find(db_, "SELECT daySign, weekSign, donations, donationDay FROM guildUsers WHERE userId = ?");
    find.Bind(1, userId);
    Json info = {{"isDailySign", 0}, {"isWeeklySign", 0}, {"weeklySignRefreshTime", (WeekOf(now_) + 1) * 7 * kDay - 3 * kDay},
                 {"daySignRefreshTime", (DayOf(now_) + 1) * kDay}, {"donateCount", {0, 0, 0}}};
    if (find.Step()) {
        info["isDailySign"] = find.Int(0) == DayOf(now_) ? 1 : 0;
        info["isWeeklySign"] = find.Int(1) == WeekOf(now_) ? 1 : 0;
        if (find.Int(3) == DayOf(now_)) info["donateCount"] = {find.Int(2), 0, 0};
    }
    return info;
}

bool GuildHall::SignIn(const std::string& userId, bool weekly) {
    const int64_t period = weekly ? WeekOf(now_) : DayOf(now_);
    const std::string column = weekly ? "weekSign" : "daySign";
    SqliteDb::Statement find(db_, "SELECT " + column + " FROM guildUsers WHERE userId = ?");
    find.Bind(1, userId);
    if (find.Step() && find.Int(0) == period) return false;
    SqliteDb::Statement(db_, "UPDATE guildUsers SET " + column + " = ? WHERE userId = ?").Bind(1, period).Bind(2, userId).Run();
    return true;
}

Json GuildHall::Donate(const std::string& guildId, const std::string& userId, int32_t caseId) {
    const int64_t exp = kDonationExp[static_cast<size_t>(caseId)];
    SqliteDb::Statement(db_, "UPDATE guilds SET guildExp = guildExp + ? WHERE guildId = ?").Bind(1, exp).Bind(2, guildId).Run();
    SqliteDb::Statement(db_, "UPDATE guildMembers SET contribution = contribution + ? WHERE guildId = ? AND userId = ?")
        .Bind(1, exp)
        .Bind(2, guildId)
        .Bind(3, userId)
        .Run();
    SqliteDb::Statement(db_, "UPDATE guildUsers SET donations = CASE WHEN donationDay = ? THEN donations + 1 ELSE 1 END, "
                             "donationDay = ? WHERE userId = ?")
        .Bind(1, DayOf(now_))
        .Bind(2, DayOf(now_))
        .Bind(3, userId)
        .Run();
    Json info = GuildInfo(guildId);
    return {{"guildExp", info["guildExp"]}, {"guildLevel", info["guildLevel"]}};
}

Json GuildHall::Shop(const std::string& guildId) const {
    Json goods = Json::array();
    for (const char* item : kShopItems) {
        SqliteDb::Statement find(db_, "SELECT sold FROM guildShop WHERE guildId = ? AND itemId = ?");
        find.Bind(1, guildId).Bind(2, item);
        goods.push_back({{"itemId", item}, {"sellCount", find.Step() ? find.Int(0) : 0}});
    }
    return {{"nextDayRefreshTime", (DayOf(now_) + 1) * kDay}, {"nextWeekRefreshTime", (WeekOf(now_) + 1) * 7 * kDay - 3 * kDay},
            {"nextMonthRefreshTime", 0}, {"goods", std::move(goods)}};
}

void GuildHall::Sell(const std::string& guildId, const std::string& itemId, int64_t count) {
    SqliteDb::Statement(db_, "INSERT INTO guildShop (guildId, itemId, sold) VALUES (?, ?, ?) "
                             "ON CONFLICT (guildId, itemId) DO UPDATE SET sold = sold + excluded.sold")
        .Bind(1, guildId)
        .Bind(2, itemId)
        .Bind(3, count)
        .Run();
}

bool GuildHall::IsShopItem(const std::string& itemId) {
    return std::find(kShopItems.begin(), kShopItems.end(), itemId) != kShopItems.end();
}

} // namespace DevServer
