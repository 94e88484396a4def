/*
 * Keeps one map from database name to open object for the whole process, with one mutex around
 * every lookup, open and close. Opening happens under that lock, so two threads asking for the
 * same name share one object. A failed open is not stored, and the next request tries again.
 */
#include "sdk/core/sql/SQLDBManager.h"

#include "sdk/core/log/ExceptionText.h"
#include "sdk/core/sql/SQLLog.h"

namespace Plovy::SQL {

SQLDBManager::~SQLDBManager() {
    std::lock_guard lock(mutex_);
    CloseAllLocked();
}

std::shared_ptr<SQLDBObject> SQLDBManager::GetDB(std::string_view name) {
    SQLDBManager& manager = Instance();
    std::lock_guard lock(manager.mutex_);
    try {
        if (auto it = manager.dbMap_.find(name); it != manager.dbMap_.end()) return it->second;
        auto db = std::make_shared<SQLDBObject>(std::string(name));
        if (db->Inited()) {
            manager.dbMap_.emplace(std::string(name), db);
            return db;
        }
    } catch (...) {
        SQLLog::LogError(DescribeCurrentException());
    }
    SQLLog::LogError("Creat db failed.name = " + std::string(name));
    return nullptr;
}

void SQLDBManager::CloseDB(std::string_view name) {
    SQLDBManager& manager = Instance();
    std::lock_guard lock(manager.mutex_);
    try {
        auto it = manager.dbMap_.find(name);
        if (it == manager.dbMap_.end()) return;
        // The entry leaves the map before the close. Callers still holding the pointer keep a
        // closed object, and the next GetDB opens a new one.
        std::shared_ptr<SQLDBObject> db = std::move(it->second);
        manager.dbMap_.erase(it);
        db->Close();
    } catch (...) {
        SQLLog::LogError(DescribeCurrentException());
    }
}

void SQLDBManager::CloseAll() {
    SQLDBManager& manager = Instance();
    std::lock_guard lock(manager.mutex_);
    manager.CloseAllLocked();
}

// The caller must hold mutex_; std::mutex is not recursive, so it is not locked here.
void SQLDBManager::CloseAllLocked() {
    try {
        for (auto& [name, db] : dbMap_) db->Close();
        dbMap_.clear();
    } catch (...) {
        SQLLog::LogError(DescribeCurrentException());
    }
}

} // namespace Plovy::SQL
