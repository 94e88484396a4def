#include "tools/devserver/mail/MailBox.h"

#include <ctime>

#include "tools/devserver/SqliteDb.h"

namespace DevServer {

std::string IsoUtc(int64_t seconds) {
    std::time_t time = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&time, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

void MailBox::CreateTables(SqliteDb& db) {
    db.Exec(
        "CREATE TABLE IF NOT EXISTS mails (seq INTEGER PRIMARY KEY AUTOINCREMENT, mailId TEXT NOT NULL UNIQUE, "
        "userId TEXT NOT NULL, title TEXT NOT NULL, content TEXT NOT NULL, rewards TEXT NOT NULL, "
        "effectiveAt TEXT NOT NULL, expireAt TEXT NOT NULL, readed INTEGER NOT NULL DEFAULT 0, "
        "claimed INTEGER NOT NULL DEFAULT 0)");
    db.Exec(
        "CREATE TABLE IF NOT EXISTS announcements (id TEXT PRIMARY KEY, title TEXT NOT NULL, content TEXT NOT NULL, "
        "effectiveAt TEXT NOT NULL, expireAt TEXT NOT NULL, customJsonData TEXT NOT NULL DEFAULT '')");
    db.Exec("CREATE TABLE IF NOT EXISTS announcementReads (userId TEXT NOT NULL, id TEXT NOT NULL, PRIMARY KEY (userId, id))");
    db.Exec("CREATE TABLE IF NOT EXISTS mailConfig (name TEXT PRIMARY KEY, jsonStr TEXT NOT NULL)");
}

std::string MailBox::Put(const NewMail& mail) {
    Json rewards = Json::array();
    for (const Reward& reward : mail.rewards) rewards.push_back({{"id", reward.id}, {"count", reward.count}, {"extraData", ""}});
    SqliteDb::Statement next(db_, "SELECT COALESCE(MAX(seq), 0) + 1 FROM mails");
    next.Step();
    const std::string mailId = "mail-" + std::to_string(next.Int(0));
    SqliteDb::Statement(db_,
                        "INSERT INTO mails (mailId, userId, title, content, rewards, effectiveAt, expireAt) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?)")
        .Bind(1, mailId)
        .Bind(2, mail.userId)
        .Bind(3, mail.title)
        .Bind(4, mail.content)
        .Bind(5, rewards.dump())
        .Bind(6, IsoUtc(now_))
        .Bind(7, IsoUtc(now_ + mail.validSeconds))
        .Run();
    return mailId;
}

Json MailBox::List(const std::string& userId) {
    Json mails = Json::array();
    SqliteDb::Statement all(db_,
                            "SELECT mailId, title, content, rewards, effectiveAt, expireAt, readed, claimed FROM mails "
                            "WHERE userId = ? ORDER BY seq");
    all.Bind(1, userId);
    while (all.Step()) {
        Json mail = Json::object();
        mail["effectiveAt"] = all.Text(4);
        mail["expireAt"] = all.Text(5);
        mail["mailContent"] = all.Text(2);
        mail["mailId"] = all.Text(0);
        mail["mailScope"] = 1;
        mail["mailTitle"] = all.Text(1);
        Json rewards = Json::parse(all.Text(3), nullptr, false);
        mail["mailType"] = rewards.is_array() && !rewards.empty() ? 1 : 0;
        mail["rewards"] = rewards.is_array() ? rewards : Json::array();
        mail["userId"] = userId;
        mail["readed"] = all.Int(6) != 0;
        mail["claimed"] = all.Int(7) != 0;
        mail["rewardSource"] = "devserver";
        mails.push_back(std::move(mail));
    }
    return mails;
}

Json MailBox::Claim(const std::string& userId, const std::vector<std::string>& mailIds) {
    Json entries = Json::array();
    for (const std::string& mailId : mailIds) {
        SqliteDb::Statement find(db_, "SELECT rewards, claimed FROM mails WHERE userId = ? AND mailId = ?");
        find.Bind(1, userId).Bind(2, mailId);
        if (!find.Step()) {
            entries.push_back({{"code", kNoSuchMail}});
        } else if (find.Int(1) != 0) {
            entries.push_back({{"code", kAlreadyClaimed}});
        } else {
            SqliteDb::Statement(db_, "UPDATE mails SET claimed = 1 WHERE userId = ? AND mailId = ?")
                .Bind(1, userId)
                .Bind(2, mailId)
                .Run();
            entries.push_back({{"code", 0}, {"data", {{"customRewards", find.Text(0)}}}});
        }
    }
    return entries;
}

bool MailBox::MarkRead(const std::string& userId, const std::string& mailId) {
    SqliteDb::Statement(db_, "UPDATE mails SET readed = 1 WHERE userId = ? AND mailId = ?").Bind(1, userId).Bind(2, mailId).Run();
    return db_.Changes() > 0;
}

int MailBox::Delete(const std::string& userId, const std::vector<std::string>& mailIds) {
    int deleted = 0;
    for (const std::string& mailId : mailIds) {
        SqliteDb::Statement(db_, "DELETE FROM mails WHERE userId = ? AND mailId = ?").Bind(1, userId).Bind(2, mailId).Run();
        deleted += db_.Changes();
    }
    return deleted;
}

Json MailBox::Announcements(const std::string& userId, int statusFilter) {
    Json list = Json::array();
    SqliteDb::Statement all(db_,
                            "SELECT a.id, a.title, a.content, a.effectiveAt, a.expireAt, a.customJsonData, "
                            "r.id IS NOT NULL FROM announcements a LEFT JOIN announcementReads r "
                            "ON r.id = a.id AND r.userId = ? ORDER BY a.effectiveAt, a.id");
    all.Bind(1, userId);
    while (all.Step()) {
        const int status = all.Int(6) != 0 ? 1 : 0;
        if (statusFilter != 0 && status != statusFilter) continue;
        list.push_back({{"id", all.Text(0)},
                        {"title", all.Text(1)},
                        {"content", all.Text(2)},
                        {"effectiveAt", all.Text(3)},
                        {"expireAt", all.Text(4)},
                        {"status", status},
                        {"customJsonData", all.Text(5)}});
    }
    return list;
}

bool MailBox::MarkAnnouncementRead(const std::string& userId, const std::string& id) {
    SqliteDb::Statement find(db_, "SELECT 1 FROM announcements WHERE id = ?");
    find.Bind(1, id);
    if (!find.Step()) return false;
    SqliteDb::Statement(db_, "INSERT OR IGNORE INTO announcementReads VALUES (?, ?)").Bind(1, userId).Bind(2, id).Run();
    return true;
}

std::string MailBox::ConfigText() {
    SqliteDb::Statement find(db_, "SELECT jsonStr FROM mailConfig WHERE name = 'mail'");
    return find.Step() ? find.Text(0) : std::string("{}");
}

} // namespace DevServer
