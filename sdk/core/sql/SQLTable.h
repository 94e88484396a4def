#pragma once

#include <memory>
#include <string>

#include "sdk/core/sql/SQLDBManager.h"

namespace Plovy::SQL {

// Base of the typed tables: one table of one database.
class SQLTable {
public:
    SQLTable(std::string tableName, std::string dbName)
        : tableName_(std::move(tableName)), dbName_(std::move(dbName)), db_(SQLDBManager::GetDB(dbName_)) {}
    virtual ~SQLTable() = default;

    const std::string& tableName() const { return tableName_; }
    const std::string& DBName() const { return dbName_; }
    // None when the database could not be opened.
    const std::shared_ptr<SQLDBObject>& DB() const { return db_; }

private:
    std::string tableName_;
    std::string dbName_;
    std::shared_ptr<SQLDBObject> db_;
};

} // namespace Plovy::SQL
