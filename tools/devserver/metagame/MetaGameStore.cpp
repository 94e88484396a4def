/*
 * Keeps synced actions in one SQLite table, where the unique pair of user and transaction id
 * decides what counts as already synced. Push writes one row per usable action and sorts the ids
 * by result; List and LatestTransId read the rows back per user. CreateTables has to run on the
 * database first, since the other statements name its table.
 */
#include "tools/devserver/metagame/MetaGameStore.h"

#include "tools/devserver/SqliteDb.h"

namespace DevServer {

void MetaGameStore::CreateTables(SqliteDb& db) {
    db.Exec("CREATE TABLE IF NOT EXISTS metagame_actions (seq INTEGER PRIMARY KEY AUTOINCREMENT, "
            "userId TEXT NOT NULL, transId INTEGER NOT NULL, actionName TEXT NOT NULL, timestamp INTEGER NOT NULL, "
            "actionData TEXT NOT NULL, UNIQUE(userId, transId))");
}

MetaGameStore::PushOutcome MetaGameStore::Push(const std::string& userId, const Json& actions) {
    PushOutcome outcome;
    if (!actions.is_array()) return outcome;
    for (const Json& action : actions) {
        const auto id = action.is_object() ? action.find("transId") : action.end();
        if (id == action.end() || !id->is_number_integer() || id->get<int64_t>() <= 0) continue;
        const int64_t transId = id->get<int64_t>();
        const auto name = action.find("actionName");
        if (name == action.end() || !name->is_string()) {
            outcome.refusedTransIds.push_back(transId);
            continue;
        }
        // Both members are optional: without a whole-number timestamp 0 is stored, and without
        // actionData an empty text.
        const auto time = action.find("timestamp");
        const auto data = action.find("actionData");
        SqliteDb::Statement insert(db_,
                                   "INSERT OR IGNORE INTO metagame_actions (userId, transId, actionName, timestamp, "
                                   "actionData) VALUES (?, ?, ?, ?, ?)");
        insert.Bind(1, userId)
            .Bind(2, transId)
            .Bind(3, name->get<std::string>())
            .Bind(4, time != action.end() && time->is_number_integer() ? time->get<int64_t>() : 0)
            .Bind(5, data != action.end() ? data->dump() : std::string());
        // The unique key makes a repeated id insert nothing, so it is sorted as skipped, also
        // within one push: ids 5, 5 give success 5 and skip 5.
        insert.Run();
        (db_.Changes() > 0 ? outcome.successTransIds : outcome.skipTransIds).push_back(transId);
    }
    return outcome;
}

std::vector<MetaGameStore::Action> MetaGameStore::List(const std::string& userId) const {
    SqliteDb::Statement select(db_,
                               "SELECT transId, actionName, timestamp, actionData FROM metagame_actions "
                               "WHERE userId = ? ORDER BY seq");
    select.Bind(1, userId);
    std::vector<Action> actions;
    while (select.Step()) actions.push_back({select.Int(0), select.Text(1), select.Int(2), select.Text(3)});
    return actions;
}

int64_t MetaGameStore::LatestTransId(const std::string& userId) const {
    // MAX over no rows is NULL, which COALESCE turns into 0; stored ids are above 0 because Push
    // lets no others in.
    SqliteDb::Statement select(db_, "SELECT COALESCE(MAX(transId), 0) FROM metagame_actions WHERE userId = ?");
    select.Bind(1, userId);
    return select.Step() ? select.Int(0) : 0;
}

} // namespace DevServer
