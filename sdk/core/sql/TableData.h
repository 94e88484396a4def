#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/core/sql/SQLLog.h"
#include "sdk/core/sql/SQLValue.h"

namespace Plovy::SQL {

// A map from typed key to value that is safe for concurrent use. Reads hand out copies.
template <typename V>
class ConcurrentKeyMap {
public:
    ConcurrentKeyMap() = default;
    ConcurrentKeyMap(const ConcurrentKeyMap& other) : map_(other.Snapshot()) {}
    ConcurrentKeyMap(ConcurrentKeyMap&& other) noexcept {
        std::lock_guard lock(other.mutex_);
        map_ = std::move(other.map_);
    }
    ConcurrentKeyMap& operator=(const ConcurrentKeyMap& other) {
        if (this != &other) {
            auto copy = other.Snapshot();
            std::lock_guard lock(mutex_);
            map_ = std::move(copy);
        }
        return *this;
    }
    ConcurrentKeyMap& operator=(ConcurrentKeyMap&& other) noexcept {
        if (this != &other) {
            std::scoped_lock lock(mutex_, other.mutex_);
            map_ = std::move(other.map_);
        }
        return *this;
    }

    size_t Count() const {
        std::lock_guard lock(mutex_);
        return map_.size();
    }
    std::optional<V> Get(const SQLValue& key) const {
        std::lock_guard lock(mutex_);
        auto it = map_.find(key);
        if (it == map_.end()) return std::nullopt;
        return it->second;
    }
    void Set(const SQLValue& key, V value) {
        std::lock_guard lock(mutex_);
        map_.insert_or_assign(key, std::move(value));
    }
    // Adds only when the key is absent.
    bool Add(const SQLValue& key, V value) {
        std::lock_guard lock(mutex_);
        return map_.emplace(key, std::move(value)).second;
    }
    std::optional<V> Remove(const SQLValue& key) {
        std::lock_guard lock(mutex_);
        auto it = map_.find(key);
        if (it == map_.end()) return std::nullopt;
        V removed = std::move(it->second);
        map_.erase(it);
        return removed;
    }
    bool ContainsKey(const SQLValue& key) const {
        std::lock_guard lock(mutex_);
        return map_.contains(key);
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        map_.clear();
    }
    std::vector<SQLValue> Keys() const {
        std::lock_guard lock(mutex_);
        std::vector<SQLValue> keys;
        keys.reserve(map_.size());
        for (const auto& [key, value] : map_) keys.push_back(key);
        return keys;
    }
    std::vector<V> Values() const {
        std::lock_guard lock(mutex_);
        std::vector<V> values;
        values.reserve(map_.size());
        for (const auto& [key, value] : map_) values.push_back(value);
        return values;
    }

private:
    std::map<SQLValue, V> Snapshot() const {
        std::lock_guard lock(mutex_);
        return map_;
    }

    mutable std::mutex mutex_;
    std::map<SQLValue, V> map_;
};

// One row as read from a table: column name to value.
class SQLRowData {
public:
    void Set(std::string column, SQLValue value) { values_.insert_or_assign(std::move(column), std::move(value)); }
    const SQLValue* Find(std::string_view column) const {
        auto it = values_.find(column);
        return it == values_.end() ? nullptr : &it->second;
    }
    // The value as an M; none when the column is missing or NULL, or (logged) when it holds another type.
    template <typename M>
    std::optional<M> GetValue(std::string_view column) const {
        const SQLValue* value = Find(column);
        if (value == nullptr || IsNone(*value)) return std::nullopt;
        if (const M* typed = std::get_if<M>(value)) return *typed;
        SQLLog::LogFormat(" key = {0}, error = {1}", column, "the value " + ValueText(*value) + " has another type");
        return std::nullopt;
    }
    const std::map<std::string, SQLValue, std::less<>>& Values() const { return values_; }

private:
    std::map<std::string, SQLValue, std::less<>> values_;
};

template <typename T>
class TableData;

// Rows read from a table, by their key.
class SQLTableData : public ConcurrentKeyMap<SQLRowData> {
public:
    // Fills `table` (emptied first) with every row as an M under the row's key.
    template <typename M>
    void ConverToTable(TableData<M>& table) const;
    // A new M with each declared field whose column is in the row set from the row.
    template <typename M>
    static M ConverToObject(const SQLRowData& row);
};

// The rows of a typed table in memory: key to the shared row object. Enumeration order is unspecified.
template <typename T>
class TableData : public ConcurrentKeyMap<std::shared_ptr<T>> {
public:
    // Every declared field of the row by name, automatic ones included.
    static SQLRowData ConverToRowData(const T& row) {
        SQLRowData data;
        for (const auto& field : T::SQLColumns()) data.Set(field.key, field.get(row));
        return data;
    }
    SQLTableData ConverToSQLTable() const {
        SQLTableData table;
        for (const SQLValue& key : this->Keys()) {
            if (std::optional<std::shared_ptr<T>> row = this->Get(key)) table.Add(key, ConverToRowData(**row));
        }
        return table;
    }
};

template <typename M>
void SQLTableData::ConverToTable(TableData<M>& table) const {
    table.Clear();
    for (const SQLValue& key : Keys()) {
        if (std::optional<SQLRowData> row = Get(key)) table.Add(key, std::make_shared<M>(ConverToObject<M>(*row)));
    }
}

template <typename M>
M SQLTableData::ConverToObject(const SQLRowData& row) {
    M object{};
    for (const auto& field : M::SQLColumns()) {
        if (const SQLValue* value = row.Find(field.key)) field.set(object, *value);
    }
    return object;
}

} // namespace Plovy::SQL
