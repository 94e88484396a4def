#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Plovy::Testing {

// Runs a query on a database file with SQLite directly and returns the rows' first columns as text.
inline std::vector<std::string> QueryColumn(const std::filesystem::path& file, const std::string& sql) {
    std::vector<std::string> values;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) {
                const unsigned char* text = sqlite3_column_text(statement, 0);
                values.emplace_back(text ? reinterpret_cast<const char*>(text) : "NULL");
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(db);
    return values;
}

} // namespace Plovy::Testing
