/*
 * Opens and checks one SQLite file, then turns table operations into SQL text with bound values.
 * The public operations build their text from quoted names and hand it to ExecuteReader,
 * ExecuteNonQuery or ExecuteScalar. These three share one path: take a statement from the cache,
 * bind, step, and reset on the way out. Helpers signal failure by throwing SQLError, which the
 * operations catch, log and turn into a plain result. Closing finalizes the cache and clears the
 * connection pointer, after which the three executors return false without touching SQLite.
 */
#include "sdk/core/sql/SQLDBObject.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <limits>

#include "sdk/core/log/ExceptionText.h"
#include "sdk/core/platform/SdkPlatform.h"
#include "sdk/core/sql/SQLLog.h"

namespace Plovy::SQL {

namespace {

// Counted in distinct SQL texts. Values are bound rather than written into the text, so repeated
// calls with other values share one entry.
constexpr size_t kStatementCacheLimit = 64;
constexpr int kLockRetryMs = 10;

// A table or column name as a quoted identifier: double quotes around it, inner ones doubled. Names come
// from records, fixed texts and outside data (a user id), so they are never spliced raw.
std::string Quote(std::string_view name) {
    // The name a"b becomes "a""b". A NUL is refused because SQLite stops reading the statement
    // text there and would see only its first part.
    if (name.empty()) throw SQLError("an empty table or column name");
    if (name.find('\0') != std::string_view::npos) throw SQLError("a table or column name holds a NUL character");
    std::string quoted = "\"";
    for (char c : name) {
        quoted.push_back(c);
        if (c == '"') quoted.push_back('"');
    }
    return quoted + "\"";
}

std::string QuotedList(std::span<const std::string> names) {
    std::string list;
    for (const std::string& name : names) {
        if (!list.empty()) list += ", ";
        list += Quote(name);
    }
    return list;
}

// A count of 3 gives "?, ?, ?" and 0 gives an empty text.
std::string Placeholders(size_t count) {
    std::string list;
    for (size_t i = 0; i < count; ++i) list += i == 0 ? "?" : ", ?";
    return list;
}

// A column type with optional constraints: words, numbers, parentheses and commas only.
void CheckTypeText(std::string_view typeText) {
    // This text goes into the statement unquoted, so its characters are limited instead. "integer
    // NOT NULL DEFAULT 0" passes, while a quote or a semicolon throws.
    const bool valid = !typeText.empty() && std::all_of(typeText.begin(), typeText.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '_' ||
               c == '(' || c == ')' || c == ',' || c == '-' || c == '.';
    });
    if (!valid) throw SQLError("the column type text \"" + std::string(typeText) + "\" is not a plain type");
}

// A database name is a file name inside the store's folder.
void CheckDatabaseName(std::string_view name) {
    // The explicit length 3 keeps the NUL in the set of refused characters; built from the bare
    // literal, the view would end before it. Refusing separators and the two dot names keeps the
    // file directly in the folder.
    const bool valid = !name.empty() && name != "." && name != ".." &&
                       name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
    if (!valid) throw SQLError("the database name \"" + std::string(name) + "\" is not a plain file name");
}

// Values go to the placeholders in order, and SQLite numbers these from 1. Both integer types are
// bound as 64-bit, and a value holding none of the four types becomes NULL. SQLITE_TRANSIENT makes
// SQLite copy the text, so the caller's string need not outlive the call.
void Bind(sqlite3* connection, sqlite3_stmt* statement, std::span<const SQLValue> parameters) {
    int index = 1;
    for (const SQLValue& value : parameters) {
        int rc = SQLITE_OK;
        if (const auto* i32 = std::get_if<int32_t>(&value)) {
            rc = sqlite3_bind_int64(statement, index, *i32);
        } else if (const auto* i64 = std::get_if<int64_t>(&value)) {
            rc = sqlite3_bind_int64(statement, index, *i64);
        } else if (const auto* real = std::get_if<float>(&value)) {
            rc = sqlite3_bind_double(statement, index, *real);
        } else if (const auto* text = std::get_if<std::string>(&value)) {
            rc = sqlite3_bind_text64(statement, index, text->data(), text->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        } else {
            rc = sqlite3_bind_null(statement, index);
        }
        if (rc != SQLITE_OK) throw SQLError(sqlite3_errmsg(connection));
        ++index;
    }
}

// Leaves a cached statement ready for its next use.
struct StatementReset {
    // The destructor also runs when binding or stepping throws. The reset ends the statement's
    // hold on its transaction and locks. It leaves bound values in place, so they are cleared
    // separately. SQLError has already copied SQLite's message by then.
    sqlite3_stmt* statement;
    ~StatementReset() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path result = path;
    result += std::string(suffix);
    return result;
}

// Moves a damaged file (and its write-ahead log) aside under the first free ".brokenFile" name.
std::filesystem::path MoveAside(const std::filesystem::path& path) {
    // The connection must be closed before this is called, since the files are renamed underneath
    // it.
    std::filesystem::path target = WithSuffix(path, SQLDBObject::BrokenSuffix);
    // The log's name must be free as well, or an older log could end up beside the wrong database.
    // With "a.db.brokenFile" taken, the next candidate is "a.db.brokenFile.1", then ".2".
    for (int n = 1; std::filesystem::exists(target) || std::filesystem::exists(WithSuffix(target, "-wal")); ++n) {
        target = WithSuffix(path, std::string(SQLDBObject::BrokenSuffix) + "." + std::to_string(n));
    }
    std::filesystem::rename(path, target);
    // SQLite finds the log by the database's name, so one left behind would sit next to the newly
    // created file.
    if (std::filesystem::exists(WithSuffix(path, "-wal"))) {
        std::filesystem::rename(WithSuffix(path, "-wal"), WithSuffix(target, "-wal"));
    }
    // The shared-memory file is only an index over the log that SQLite rebuilds, so it is dropped
    // rather than kept.
    std::filesystem::remove(WithSuffix(path, "-shm"));
    return target;
}

} // namespace

// Builds the path only: the name is not checked and no folder is created. The constructor does
// both around this call.
std::filesystem::path SQLDBObject::PathOf(std::string_view name) {
    return Platform::SdkPlatform::Data().PersistentDataPath() / FolderName / std::string(name);
}

// Nothing escapes as an exception, so callers learn the outcome from Inited. On every failing path
// the connection is closed and inited_ stays false.
SQLDBObject::SQLDBObject(std::string name) : dbName_(std::move(name)) {
    try {
        CheckDatabaseName(dbName_);
        dbFilePath_ = PathOf(dbName_);
        std::filesystem::create_directories(dbFilePath_.parent_path());
        std::string error;
        OpenResult opened = OpenConnection(error);
        // Damage is the one outcome that gets a second attempt. The connection is closed first so
        // that no handle is left on the file being moved.
        if (opened == OpenResult::Damaged) {
            SQLLog::LogErrorFormat("Open DB failed. err = {0}", error);
            CloseConnection();
            if (std::filesystem::exists(dbFilePath_)) {
                const std::filesystem::path moved = MoveAside(dbFilePath_);
                SQLLog::LogWarningFormat("The database {0} was damaged; it was moved to {1} and created anew.",
                                         dbFilePath_.string(), moved.string());
            }
            // If this attempt reports damage too, it counts as a plain failure below, so there is
            // no loop of moving and recreating.
            opened = OpenConnection(error);
        }
        if (opened != OpenResult::Opened) {
            // Locked by another connection past the wait, unreadable or failing I/O: the file is left as it is.
            SQLLog::LogErrorFormat("Open DB failed. err = {0}", error);
            CloseConnection();
            return;
        }
        // This stays true after Close; IsOpen tells whether the connection is still there.
        inited_ = true;
    } catch (...) {
        CloseConnection();
        SQLLog::LogError(DescribeCurrentException());
    }
}

SQLDBObject::~SQLDBObject() { CloseConnection(); }

void SQLDBObject::Close() { CloseConnection(); }

namespace {

// Only these say that the file itself is bad; busy, locked, I/O and permission failures do not.
bool MeansDamaged(int code) {
    // The low byte of an extended result code is its primary code. For example,
    // SQLITE_CORRUPT_VTAB is 267, and 267 & 0xff is 11, which is SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

} // namespace

// Expects no open connection, since connection_ is overwritten. On failure the handle stays in
// place, and the constructor closes it.
SQLDBObject::OpenResult SQLDBObject::OpenConnection(std::string& error) {
    auto failed = [&](int code) {
        // SQLite may leave no handle at all, for instance when memory runs out. Then only the
        // generic text for the code is available.
        error = connection_ != nullptr ? sqlite3_errmsg(connection_) : sqlite3_errstr(code);
        return MeansDamaged(code) ? OpenResult::Damaged : OpenResult::Failed;
    };
    // A successful open says little about the content, because SQLite reads the file only when a
    // statement needs it. A file that is not a database therefore shows up at the check below.
    const int rc = sqlite3_open_v2(dbFilePath_.c_str(), &connection_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                   nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    sqlite3_extended_result_codes(connection_, 1);
    // Another connection's write transaction is waited for rather than taken for damage.
    sqlite3_busy_timeout(connection_, busyTimeoutMs_);
    // Double-quoted names never fall back to text literals.
    sqlite3_db_config(connection_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(connection_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);

    // The check gives the single row "ok" for a sound file and otherwise rows describing problems.
    // Only the first row is read, which is enough to decide.
    sqlite3_stmt* statement = nullptr;
    if (const int prepared = sqlite3_prepare_v2(connection_, "PRAGMA quick_check", -1, &statement, nullptr);
        prepared != SQLITE_OK) {
        return failed(prepared);
    }
    const int step = sqlite3_step(statement);
    // No row means the check itself could not run. The code then decides between damage and a
    // passing failure such as a lock.
    if (step != SQLITE_ROW) {
        sqlite3_finalize(statement);
        return failed(step);
    }
    const unsigned char* text = sqlite3_column_text(statement, 0);
    // The text belongs to the statement and is gone after the finalize, so it is copied first.
    std::string check = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    sqlite3_finalize(statement);
    if (check != "ok") {
        error = check;  // the check ran and found problems
        return OpenResult::Damaged;
    }
    // WAL: each commit is one append to the log, and a committed statement survives a killed process.
    // NORMAL syncs at checkpoints, not at every commit; checkpoints come every 4000 pages and leave the
    // log at most 4 MB long.
    // Leaving rollback mode needs the file to itself, and SQLite answers busy at once instead of waiting
    // while another connection writes: that wait is done here.
    const auto waitEnds = std::chrono::steady_clock::now() + std::chrono::milliseconds(busyTimeoutMs_.load());
    // The deadline counts from here, so time already spent waiting during the check is not taken
    // off it.
    int journal = SQLITE_OK;
    while ((journal = sqlite3_exec(connection_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr)) != SQLITE_OK) {
        const int primary = journal & 0xff;
        // The deadline is looked at only after a failed try, so at least one try is made even with
        // a timeout of 0. Any error other than busy or locked ends the wait at once.
        if ((primary != SQLITE_BUSY && primary != SQLITE_LOCKED) || std::chrono::steady_clock::now() >= waitEnds) {
            return failed(journal);
        }
        sqlite3_sleep(kLockRetryMs);
    }
    // These three settings belong to the connection and not to the file, so each open applies them
    // again.
    journal = sqlite3_exec(connection_, "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=4000; "
                           "PRAGMA journal_size_limit=4194304;", nullptr, nullptr, nullptr);
    if (journal != SQLITE_OK) return failed(journal);
    return OpenResult::Opened;
}

// Statements are finalized before the connection closes; sqlite3_close_v2 would otherwise keep it
// alive until the last one is gone. A second call finds an empty map and a null pointer and
// changes nothing, so Close followed by the destructor works.
void SQLDBObject::CloseConnection() {
    for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
    statements_.clear();
    if (connection_ != nullptr) sqlite3_close_v2(connection_);
    connection_ = nullptr;
}

// The cache owns the returned statement, and callers must not finalize it. It stays valid until
// the connection closes or a new text finds the cache full.
sqlite3_stmt* SQLDBObject::Prepare(const std::string& sql) {
    if (auto it = statements_.find(sql); it != statements_.end()) return it->second;
    // The whole cache is emptied rather than one entry: with 64 texts held, a 65th finalizes them
    // all and is then the only one. No statement may be in the middle of stepping at this point.
    if (statements_.size() >= kStatementCacheLimit) {
        for (auto& [text, statement] : statements_) sqlite3_finalize(statement);
        statements_.clear();
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(connection_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &statement, nullptr) != SQLITE_OK) {
        throw SQLError(sqlite3_errmsg(connection_));
    }
    // Reached only after a successful prepare, so a text that failed is compiled again on its next
    // use.
    statements_.emplace(sql, statement);
    return statement;
}

// Calls the visitor once per row. The statement it receives points at the current row only, and
// the visitor must not run another query on this object, as that could finalize the statement
// being stepped. If a later step or the visitor fails, the result is false, but rows already
// visited are not undone.
bool SQLDBObject::ExecuteReader(const std::string& sql, std::span<const SQLValue> parameters,
                                const RowVisitor& visit) {
    if (connection_ == nullptr) return false;
    // Testing first avoids building the message when logging is off.
    if (SQLLog::Enabled()) SQLLog::Log("SQL:ExecuteReader " + sql);
    try {
        sqlite3_stmt* statement = Prepare(sql);
        StatementReset reset{statement};
        Bind(connection_, statement, parameters);
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) visit(statement);
        // SQLITE_DONE is the only good end; any other code that stops the loop is an error.
        if (rc != SQLITE_DONE) throw SQLError(sqlite3_errmsg(connection_));
        return true;
    } catch (...) {
        SQLLog::LogError(DescribeCurrentException());
        return false;
    }
}

bool SQLDBObject::ExecuteNonQuery(const std::string& sql, std::span<const SQLValue> parameters) {
    if (connection_ == nullptr) return false;
    if (SQLLog::Enabled()) SQLLog::Log("SQL:ExecuteNonQuery " + sql);
    try {
        sqlite3_stmt* statement = Prepare(sql);
        StatementReset reset{statement};
        Bind(connection_, statement, parameters);
        int rc;
        // Rows are stepped over and dropped. The statement has to run to SQLITE_DONE to be
        // complete.
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) throw SQLError(sqlite3_errmsg(connection_));
        return true;
    } catch (...) {
        SQLLog::LogError(DescribeCurrentException());
        return false;
    }
}

// Tells whether the first column of the first row is above zero: a count of 3 gives true, 0 gives
// false. No row, NULL and every failure also give false, so the caller cannot tell these apart.
bool SQLDBObject::ExecuteScalar(const std::string& sql, std::span<const SQLValue> parameters) {
    if (connection_ == nullptr) return false;
    if (SQLLog::Enabled()) SQLLog::Log("SQL:ExecuteScalar " + sql);
    try {
        sqlite3_stmt* statement = Prepare(sql);
        StatementReset reset{statement};
        Bind(connection_, statement, parameters);
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_DONE || (rc == SQLITE_ROW && sqlite3_column_type(statement, 0) == SQLITE_NULL)) return false;
        if (rc != SQLITE_ROW) throw SQLError(sqlite3_errmsg(connection_));
        const int64_t result = sqlite3_column_int64(statement, 0);
        if (result < std::numeric_limits<int32_t>::min() || result > std::numeric_limits<int32_t>::max()) {
            throw SQLError("the scalar result does not fit a 32-bit integer");
        }
        SQLLog::Log("result = " + std::to_string(result));
        return result > 0;
    } catch (...) {
        SQLLog::LogError(DescribeCurrentException());
        return false;
    }
}

// SQLite can store any type in any row of an ordinary column, and its read functions convert
// silently: the text "abc" would read as the integer 0. The stored type is therefore compared with
// the declared one first. A mismatch is logged and yields an empty value, so the rest of the row
// can still be read.
SQLValue SQLDBObject::ReadValue(sqlite3_stmt* statement, int index, const SQLTypeObject& column) {
    const int storage = sqlite3_column_type(statement, index);
    // NULL becomes zero in the numeric types and stays none for text. A NULL in a numeric key
    // column thus reaches GetTableData as key 0, not as a missing key.
    if (storage == SQLITE_NULL) {
        switch (column.type) {
        case SQLDataType::int32: return int32_t{0};
        case SQLDataType::int64: return int64_t{0};
        case SQLDataType::single: return 0.0f;
        case SQLDataType::String: return SQLValue{};
        }
    }
    const char* failure = nullptr;
    switch (column.type) {
    case SQLDataType::int32: {
        if (storage != SQLITE_INTEGER) {
            failure = "the stored value is not an integer";
            break;
        }
        const int64_t value = sqlite3_column_int64(statement, index);
        if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
            failure = "the stored integer does not fit 32 bits";
            break;
        }
        return static_cast<int32_t>(value);
    }
    case SQLDataType::int64:
        if (storage != SQLITE_INTEGER) {
            failure = "the stored value is not an integer";
            break;
        }
        return static_cast<int64_t>(sqlite3_column_int64(statement, index));
    case SQLDataType::single:
        // Integers are accepted too, since whole numbers may be stored that way.
        if (storage != SQLITE_INTEGER && storage != SQLITE_FLOAT) {
            failure = "the stored value is not a number";
            break;
        }
        return static_cast<float>(sqlite3_column_double(statement, index));
    case SQLDataType::String:
        if (storage != SQLITE_TEXT) {
            failure = "the stored value is not a text";
            break;
        }
        // The length comes from SQLite, so a text with an embedded NUL is read in full.
        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, index)),
                           static_cast<size_t>(sqlite3_column_bytes(statement, index)));
    }
    // Every case above either returns or sets failure before its break.
    SQLLog::LogError("cast value failed. type = " + column.key + ", error = " + failure);
    return SQLValue{};
}

// A column "id" with the addition PRIMARY KEY becomes: "id", its type, PRIMARY KEY. There is no IF
// NOT EXISTS, so an existing table makes this return false with an error line.
bool SQLDBObject::CreateTable(std::string_view table, const SQLColumnMap& columns) {
    if (columns.empty()) return false;
    try {
        std::string definitions;
        for (const SQLTypeObject& column : columns) {
            if (!definitions.empty()) definitions += ", ";
            definitions += Quote(column.key) + " " + GetTypeString(column.type);
            if (!column.typeAdd.empty()) definitions += " " + column.typeAdd;
        }
        return ExecuteNonQuery("CREATE TABLE " + Quote(table) + " (" + definitions + ")", {});
    } catch (...) {
        SQLLog::LogError(DescribeCurrentException());
        return false;
    }
}

// When the read fails partway, the rows gathered so far are returned, and only the log tells that
// some are absent.
SQLTableData SQLDBObject::GetTableData(std::string_view table, const SQLColumnMap& columns) {
    SQLTableData rows;
    try {
        // The first column flagged as map key is used. Without one, no row has a key and all of
        // them are left out.
        const auto mapKey = std::find_if(columns.begin(), columns.end(), [](const SQLTypeObject& c) { return c.IsMapKey; });
        ExecuteReader("SELECT * FROM " + Quote(table), {}, [&](sqlite3_stmt* statement) {
            SQLRowData row;
            const int count = sqlite3_column_count(statement);
            for (int i = 0; i < count; ++i) {
                const char* name = sqlite3_column_name(statement, i);
                // Columns that exist in the table but not in the given map are skipped, so a table
                // with extra columns still loads.
                const SQLTypeObject* column = name != nullptr ? FindColumn(columns, name) : nullptr;
                if (column != nullptr) row.Set(column->key, ReadValue(statement, i, *column));
            }
            const SQLValue* key = mapKey != columns.end() ? row.Find(mapKey->key) : nullptr;
            // With repeated keys the row that SQLite delivers first is kept.
            if (key == nullptr || IsNone(*key) || rows.ContainsKey(*key)) {
                SQLLog::LogErrorFormat("The same key = {0}", key != nullptr ? ValueText(*key) : std::string("Null"));
                return;
            }
            rows.Add(*key, std::move(row));
        });
    } catch (...) {
        SQLLog::LogError(DescribeCurrentException());
    }
    return rows;
}

bool SQLDBObject::InsertRow(std::string_view table, const SQLFieldList& values) {
    if (values.empty()) return false;
    try {
        std::vector<std::string> names;
        std::vector<SQLValue> parameters;
        // Names and values are collected in the same pass, so the n-th placeholder belongs to the
        // n-th column.
        for (const SQLField& field : values) {
            names.push_back(field.key);
            parameters.push_back(field.fieldValue);
        }
        return ExecuteNonQuery("INSERT INTO " + Quote(table) + " (" + QuotedList(names) + ") VALUES (" +
                                   Placeholders(names.size()) + ")",
                               parameters);
    } catch (...) {
        SQLLog::LogError(DescribeCurrentException());
        return false;
    }
}

// True means that the statement ran, even when no row matched. An empty value is bound as NULL,
// and since "= NULL" matches nothing in SQL, it deletes nothing.
bool SQLDBObject::DeleteRow(std::string_view table, std::string_view column, const SQLValue& value) {
    try {
        const SQLValue parameters[] = {value};
        return ExecuteNonQuery("DELETE FROM " + Quote(table) + " WHERE " + Quote(column) + " = ?", parameters);
    } catch (...) {
        SQLLog::LogError(DescribeCurrentException());
        return false;
    }
}

bool SQLDBObject::DeleteList(std::string_view table, std::string_view column, std::span<const SQLValue> values) {
    try {
        // Both names are quoted before the test for an empty list, so a bad name fails even when
        // there is nothing to delete.
        const std::string target = Quote(table);
        const std::string where = Quote(column);
        if (values.empty()) return connection_ != nullptr;
        // Three values give IN (?, ?, ?), so each list length is a separate text in the cache.
        // More values than SQLite's parameter limit fail at the prepare, before any row is
        // deleted.
        return ExecuteNonQuery("DELETE FROM " + target + " WHERE " + where + " IN (" + Placeholders(values.size()) + ")",
                               values);
    } catch (...) {
        SQLLog::LogError(DescribeCurrentException());
        return false;
    }
}

bool SQLDBObject::DeleteAll(std::string_view table) {
    try {
        return ExecuteNonQuery("DELETE FROM " + Quote(table), {});
    } catch (...) {
        SQLLog::LogError(DescribeCurrentException());
        return false;
    }
}

bool SQLDBObject::UpdateValues(std::string_view table, std::string_view column, const SQLValue& value,
                               const SQLFieldList& values) {
    // An empty search value is refused because it would be bound as NULL and match no row. Empty
    // values among the fields are allowed and store NULL.
    if (column.empty() || IsNone(value) || values.empty()) return false;
    try {
        std::string assignments;
        std::vector<SQLValue> parameters;
        for (const SQLField& field : values) {
            if (!assignments.empty()) assignments += ", ";
            assignments += Quote(field.key) + " = ?";
            parameters.push_back(field.fieldValue);
        }
        // The search value goes last because its placeholder follows the assignments: two fields
        // give SET "a" = ?, "b" = ? WHERE "k" = ? with three parameters.
        parameters.push_back(value);
        return ExecuteNonQuery("UPDATE " + Quote(table) + " SET " + assignments + " WHERE " + Quote(column) + " = ?",
                               parameters);
    } catch (...) {
        SQLLog::LogError(DescribeCurrentException());
        return false;
    }
}

bool SQLDBObject::UpdateValue(std::string_view table, std::string_view whereColumn, const SQLValue& whereValue,
                              std::string_view column, const SQLValue& value) {
    // Stricter than UpdateValues: an empty new value is refused as well, so this method cannot set
    // a column to NULL.
    if (whereColumn.empty() || IsNone(whereValue) || column.empty() || IsNone(value)) return false;
    return UpdateValues(table, whereColumn, whereValue, SQLFieldList{SQLField{std::string(column), value}});
}

SQLValue SQLDBObject::GetMaxField(std::string_view table, const SQLTypeObject& column) {
    SQLValue result;
    try {
        bool first = true;
        // NULL sorts below every other value in SQLite, so descending order puts a NULL row first
        // only when the column holds nothing else.
        ExecuteReader("SELECT * FROM " + Quote(table) + " ORDER BY " + Quote(column.key) + " DESC LIMIT 1 OFFSET 0", {},
                      [&](sqlite3_stmt* statement) {
                          if (!first) return;
                          first = false;
                          const int count = sqlite3_column_count(statement);
                          for (int i = 0; i < count; ++i) {
                              const char* name = sqlite3_column_name(statement, i);
                              if (name != nullptr && column.key == name) result = ReadValue(statement, i, column);
                          }
                      });
    } catch (...) {
        SQLLog::LogError(DescribeCurrentException());
    }
    return result;
}

// Tells whether at least one row matches. A failed query also gives false, with an error line.
bool SQLDBObject::SelectRow(std::string_view table, std::string_view column, const SQLValue& value) {
    bool found = false;
    try {
        const SQLValue parameters[] = {value};
        ExecuteReader("SELECT * FROM " + Quote(table) + " WHERE " + Quote(column) + " = ?", parameters,
                      [&](sqlite3_stmt*) { found = true; });
    } catch (...) {
        SQLLog::LogError(DescribeCurrentException());
    }
    return found;
}

// True needs both existing columns and at least one row; an empty table gives false. A missing
// column is an error only because OpenConnection turned off reading double-quoted names as text
// literals.
bool SQLDBObject::SelectCol(std::string_view table, std::span<const std::string> columns) {
    if (columns.empty()) return false;
    bool found = false;
    try {
        ExecuteReader("SELECT " + QuotedList(columns) + " FROM " + Quote(table), {},
                      [&](sqlite3_stmt*) { found = true; });
    } catch (...) {
        SQLLog::LogError(DescribeCurrentException());
    }
    return found;
}

bool SQLDBObject::AddCol(std::string_view table, std::string_view column, std::string_view typeText) {
    try {
        // The type text is checked before it joins the statement, since it cannot be quoted the
        // way the names are.
        CheckTypeText(typeText);
        return ExecuteNonQuery("ALTER TABLE " + Quote(table) + " ADD COLUMN " + Quote(column) + " " +
                                   std::string(typeText),
                               {});
    } catch (...) {
        SQLLog::LogError(DescribeCurrentException());
        return false;
    }
}

bool SQLDBObject::ExistTable(std::string_view table) {
    // Here the table name is compared as data, so it is bound as a value and not quoted. The
    // comparison is case-sensitive, although SQLite itself ignores ASCII case in table names.
    const SQLValue parameters[] = {std::string(table)};
    return ExecuteScalar("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?", parameters);
}

bool SQLDBObject::RenameTable(std::string_view from, std::string_view to) {
    // The lookup lets a missing source return false without an SQL error in the log. A target name
    // already in use is left for SQLite to refuse.
    if (from.empty() || to.empty() || !ExistTable(from)) return false;
    try {
        return ExecuteNonQuery("ALTER TABLE " + Quote(from) + " RENAME TO " + Quote(to), {});
    } catch (...) {
        SQLLog::LogError(DescribeCurrentException());
        return false;
    }
}

} // namespace Plovy::SQL
