#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/core/sql/SQLTypeObject.h"
#include "sdk/core/sql/SQLValue.h"
#include "sdk/core/sql/TableData.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Plovy::SQL {

// A failed SQLite call, with SQLite's message.
class SQLError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One open database file under <persistent data>/PlovyDB. Every statement stands alone (autocommit), with
// its values bound as parameters and its table and column names written as quoted identifiers. The file is
// kept in WAL journal mode: a statement that returned success survives the process being killed.
// Used from one thread at a time. Failures are logged and reported by the result; nothing is thrown.
class SQLDBObject {
public:
    static constexpr std::string_view PRIMARY = "PRIMARY KEY";
    static constexpr std::string_view UNIQUE = "UNIQUE";
    static constexpr std::string_view NOTNULL = "NOT NULL";
    static constexpr std::string_view DEFAULT = "DEFAULT";
    static constexpr std::string_view FolderName = "PlovyDB";
    static constexpr std::string_view BrokenSuffix = ".brokenFile";

    // Opens the database of that name, creating it when missing. A damaged file (SQLite reports it corrupt or
    // not a database, or PRAGMA quick_check finds problems) is renamed with ".brokenFile" (".brokenFile.1",
    // ... when taken) and a new one is created. A file locked by another connection is waited for up to
    // BusyTimeoutMs; when it stays locked, or cannot be read or written, the open fails and the file is kept.
    explicit SQLDBObject(std::string name);
    ~SQLDBObject();
    SQLDBObject(const SQLDBObject&) = delete;
    SQLDBObject& operator=(const SQLDBObject&) = delete;

    static std::filesystem::path PathOf(std::string_view name);

    const std::string& DBName() const { return dbName_; }
    // The constructor opened the database.
    bool Inited() const { return inited_; }
    // How long an open or a statement waits for another connection's lock (milliseconds; 5000 by default).
    static void SetBusyTimeoutMs(int milliseconds) { busyTimeoutMs_ = milliseconds; }
    static int BusyTimeoutMs() { return busyTimeoutMs_; }
    bool IsOpen() const { return connection_ != nullptr; }
    const std::filesystem::path& DBFilePath() const { return dbFilePath_; }
    void Close();

    bool CreateTable(std::string_view table, const SQLColumnMap& columns);
    // Every row of the table, keyed by the map-key column; rows without a key or with a repeated key are
    // left out with an error line.
    SQLTableData GetTableData(std::string_view table, const SQLColumnMap& columns);
    bool InsertRow(std::string_view table, const SQLFieldList& values);
    bool DeleteRow(std::string_view table, std::string_view column, const SQLValue& value);
    bool DeleteList(std::string_view table, std::string_view column, std::span<const SQLValue> values);
    bool DeleteAll(std::string_view table);
    bool UpdateValues(std::string_view table, std::string_view column, const SQLValue& value,
                      const SQLFieldList& values);
    bool UpdateValue(std::string_view table, std::string_view whereColumn, const SQLValue& whereValue,
                     std::string_view column, const SQLValue& value);
    // The column's value in the row with its largest value; none for an empty table.
    SQLValue GetMaxField(std::string_view table, const SQLTypeObject& column);
    bool SelectRow(std::string_view table, std::string_view column, const SQLValue& value);
    bool SelectCol(std::string_view table, std::span<const std::string> columns);
    // `typeText` is a column type with optional constraints ("integer NOT NULL DEFAULT 0").
    bool AddCol(std::string_view table, std::string_view column, std::string_view typeText);
    bool ExistTable(std::string_view table);
    bool RenameTable(std::string_view from, std::string_view to);

private:
    using RowVisitor = std::function<void(sqlite3_stmt*)>;

    // Raw statements stay inside the store.
    bool ExecuteReader(const std::string& sql, std::span<const SQLValue> parameters, const RowVisitor& visit);
    bool ExecuteNonQuery(const std::string& sql, std::span<const SQLValue> parameters);
    bool ExecuteScalar(const std::string& sql, std::span<const SQLValue> parameters);

    enum class OpenResult { Opened, Damaged, Failed };
    OpenResult OpenConnection(std::string& error);
    void CloseConnection();
    sqlite3_stmt* Prepare(const std::string& sql);
    static SQLValue ReadValue(sqlite3_stmt* statement, int index, const SQLTypeObject& column);

    std::string dbName_;
    std::filesystem::path dbFilePath_;
    bool inited_ = false;
    sqlite3* connection_ = nullptr;
    // Prepared statements by their text, reused by every call.
    std::map<std::string, sqlite3_stmt*, std::less<>> statements_;
    static inline std::atomic<int> busyTimeoutMs_{5000};
};

} // namespace Plovy::SQL
