/*
 * Wraps one SQLite connection and its prepared statements, turning error codes into exceptions. A
 * Statement is prepared, bound, stepped and then read by column; its destructor finalizes it.
 * Statements must be gone before their SqliteDb, because SQLite does not close a connection that
 * still has some.
 */
#include "tools/devserver/SqliteDb.h"

#include <stdexcept>

#include <sqlite3.h>

namespace DevServer {

SqliteDb::SqliteDb(const std::filesystem::path& file) {
    if (sqlite3_open(file.string().c_str(), &db_) != SQLITE_OK) {
        // A failed open usually still yields a handle. Its message is copied before the close
        // frees it, and the close happens here because the destructor does not run when a
        // constructor throws.
        std::string error = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("cannot open " + file.string() + ": " + error);
    }
    // Set before the first statement, so that the switch of journal mode can already wait for a
    // lock.
    sqlite3_busy_timeout(db_, 5000);
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=NORMAL");  // with the write-ahead log: no damage on a crash, far fewer syncs
    Exec("PRAGMA foreign_keys=ON");
}

SqliteDb::~SqliteDb() { sqlite3_close(db_); }

void SqliteDb::Fail(std::string_view what) const {
    throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db_));
}

void SqliteDb::Exec(std::string_view sql) {
    char* error = nullptr;
    // sqlite3_exec needs a terminated string, which a string_view does not promise, hence the
    // copy.
    if (sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string text = error ? error : "unknown";
        sqlite3_free(error);
        throw std::runtime_error("sqlite: " + text);
    }
}

int64_t SqliteDb::LastInsertRowId() const { return sqlite3_last_insert_rowid(db_); }

int SqliteDb::Changes() const { return sqlite3_changes(db_); }

SqliteDb::Statement::Statement(SqliteDb& db, std::string_view sql) : db_(db) {
    if (sqlite3_prepare_v2(db.db_, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) != SQLITE_OK)
        db.Fail("prepare");
}

SqliteDb::Statement::~Statement() { sqlite3_finalize(statement_); }

SqliteDb::Statement& SqliteDb::Statement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so callers may pass temporaries such as a fresh
    // digest.
    if (sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        db_.Fail("bind");
    return *this;
}

SqliteDb::Statement& SqliteDb::Statement::Bind(int index, int64_t value) {
    if (sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) db_.Fail("bind");
    return *this;
}

SqliteDb::Statement& SqliteDb::Statement::BindNull(int index) {
    if (sqlite3_bind_null(statement_, index) != SQLITE_OK) db_.Fail("bind");
    return *this;
}

bool SqliteDb::Statement::Step() {
    int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    db_.Fail("step");
}

// Steps to the end, discarding any rows.
void SqliteDb::Statement::Run() {
    while (Step()) {
    }
}

// Columns count from 0, unlike parameters. The byte count keeps text with embedded zeros whole;
// NULL reads as an empty string.
std::string SqliteDb::Statement::Text(int column) const {
    const unsigned char* text = sqlite3_column_text(statement_, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(statement_, column)))
                : std::string();
}

// NULL reads as 0, so only IsNull tells the two apart.
int64_t SqliteDb::Statement::Int(int column) const { return sqlite3_column_int64(statement_, column); }

bool SqliteDb::Statement::IsNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

} // namespace DevServer
