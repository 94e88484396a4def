/*
 * Keeps pushed actions in an SQLite file, with at most one row per user and transaction id. That
 * unique pair makes a push repeatable: an id that arrives again changes nothing and is reported as
 * skipped. Push, List and LatestTransId hold the same mutex for their whole run, which also ties
 * the connection's change count to the insert just made. Failures to open or prepare are thrown,
 * while a failed insert only marks its action as refused.
 */
#include "devserver/metagame/MetaGameStore.h"

#include <stdexcept>

#include <sqlite3.h>

namespace Kestrune::DevServer {

namespace {

// A prepared statement that finalises itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        // On failure SQLite leaves the handle null, so nothing is leaked although the destructor
        // doesn't run after a throwing constructor.
        if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) {
            throw std::runtime_error(std::string("metagame store: ") + sqlite3_errmsg(db));
        }
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary, such as the action name in
        // Push, may be gone before the step.
        sqlite3_bind_text(statement_, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int index, int64_t value) {
        sqlite3_bind_int64(statement_, index, value);
        return *this;
    }
    bool Step() { return sqlite3_step(statement_) == SQLITE_ROW; }
    int StepDone() { return sqlite3_step(statement_); }
    int64_t Int(int column) const { return sqlite3_column_int64(statement_, column); }
    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        // A NULL column gives a null pointer, which a std::string can't be built from.
        return text ? text : "";
    }

private:
    sqlite3_stmt* statement_ = nullptr;
};

} // namespace

MetaGameStore::MetaGameStore(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "metagame.db").string();
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) {
        // A failed open can still leave a connection, which holds the message; read it before
        // closing. The destructor won't run, so the closing has to happen here.
        const std::string error = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("cannot open " + file + ": " + error);
    }
    // Waits up to five seconds for a lock held by another connection before giving up with a busy
    // error.
    sqlite3_busy_timeout(db_, 5000);
    const char* schema =
        "PRAGMA journal_mode=WAL;"
        "CREATE TABLE IF NOT EXISTS actions (seq INTEGER PRIMARY KEY AUTOINCREMENT, userId TEXT NOT NULL, "
        "transId INTEGER NOT NULL, actionName TEXT NOT NULL, timestamp INTEGER NOT NULL, actionData TEXT NOT NULL, "
        "UNIQUE(userId, transId));";
    char* error = nullptr;
    if (sqlite3_exec(db_, schema, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string text = error ? error : "unknown error";
        sqlite3_free(error);
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("metagame store: " + text);
    }
}

MetaGameStore::~MetaGameStore() { sqlite3_close(db_); }

PushOutcome MetaGameStore::Push(const std::string& userId, const nlohmann::json& actions) {
    std::lock_guard lock(mutex_);
    PushOutcome outcome;
    if (!actions.is_array()) return outcome;
    for (const nlohmann::json& action : actions) {
        // Only a positive integer id can be reported back. An action with transId 0 or "5" appears
        // in none of the three lists, while one with 5 but no actionName is listed as refused.
        const bool numbered = action.is_object() && action.contains("transId") &&
                              action["transId"].is_number_integer() && action["transId"].get<int64_t>() > 0;
        const int64_t transId = numbered ? action["transId"].get<int64_t>() : 0;
        if (!numbered || !action.contains("actionName") || !action["actionName"].is_string()) {
            if (numbered) outcome.refusedTransIds.push_back(transId);
            continue;
        }
        const int64_t timestamp =
            action.contains("timestamp") && action["timestamp"].is_number_integer() ? action["timestamp"].get<int64_t>() : 0;
        const std::string data = action.contains("actionData") ? action["actionData"].dump() : "";
        // OR IGNORE lets a repeated pair finish with SQLITE_DONE too, so the change count
        // separates new from known. Pushing 4 and 5, then 5 and 6, gives success 4, 5 and later
        // success 6, skip 5.
        Statement statement(db_,
                            "INSERT OR IGNORE INTO actions (userId, transId, actionName, timestamp, actionData) "
                            "VALUES (?, ?, ?, ?, ?)");
        statement.Bind(1, userId).Bind(2, transId).Bind(3, action["actionName"].get<std::string>()).Bind(4, timestamp).Bind(5, data);
        if (statement.StepDone() != SQLITE_DONE) {
            outcome.refusedTransIds.push_back(transId);
        } else if (sqlite3_changes(db_) == 0) {
            outcome.skipTransIds.push_back(transId);
        } else {
            outcome.successTransIds.push_back(transId);
        }
    }
    return outcome;
}

std::vector<SyncedAction> MetaGameStore::List(const std::string& userId) const {
    // Locked before the statement is made, so the statement is finalised while the lock is still
    // held.
    std::lock_guard lock(mutex_);
    // Ordered by arrival, not by transId: if 6 was pushed before 5, it is listed first.
    Statement select(db_,
                     "SELECT userId, transId, actionName, timestamp, actionData FROM actions WHERE userId = ? "
                     "ORDER BY seq");
    select.Bind(1, userId);
    std::vector<SyncedAction> rows;
    while (select.Step()) rows.push_back({select.Text(0), select.Int(1), select.Text(2), select.Int(3), select.Text(4)});
    return rows;
}

int64_t MetaGameStore::LatestTransId(const std::string& userId) const {
    std::lock_guard lock(mutex_);
    // MAX over no rows is NULL, which COALESCE turns into 0; stored ids start at 1, so 0 stands
    // for no actions. Gaps don't matter: ids 1 and 4 give 4.
    Statement select(db_, "SELECT COALESCE(MAX(transId), 0) FROM actions WHERE userId = ?");
    select.Bind(1, userId);
    return select.Step() ? select.Int(0) : 0;
}

} // namespace Kestrune::DevServer
