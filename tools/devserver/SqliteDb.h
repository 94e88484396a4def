#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace DevServer {

// One SQLite connection. Every value reaches SQL as a bound parameter; statement texts are constants.
class SqliteDb {
public:
    class Statement {
    public:
        Statement(SqliteDb& db, std::string_view sql);
        ~Statement();
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;

        // Parameters count from 1.
        Statement& Bind(int index, std::string_view text);
        Statement& Bind(int index, int64_t value);
        Statement& BindNull(int index);
        // True while a row is there; throws on an error.
        bool Step();
        // Runs a statement that returns no rows.
        void Run();
        std::string Text(int column) const;
        int64_t Int(int column) const;
        bool IsNull(int column) const;

    private:
        SqliteDb& db_;
        sqlite3_stmt* statement_ = nullptr;
    };

    // Opens (creating) the database file; waits up to 5 s for a lock another process holds.
    explicit SqliteDb(const std::filesystem::path& file);
    ~SqliteDb();
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    void Exec(std::string_view sql);
    int64_t LastInsertRowId() const;
    int Changes() const;

private:
    [[noreturn]] void Fail(std::string_view what) const;

    sqlite3* db_ = nullptr;
};

} // namespace DevServer
