#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/core/log/ExceptionText.h"
#include "sdk/core/sql/SQLLog.h"
#include "sdk/core/sql/SQLRecordColumns.h"
#include "sdk/core/sql/SQLTable.h"
#include "sdk/core/sql/TableData.h"

namespace Plovy::SQL {

// All rows of one table in memory as shared T objects keyed by the map-key column, with every change
// written through to the table at once. Memory changes only when the statement succeeded (except Clear).
// T lists its columns in `static std::vector<SQLColumn<T>> SQLColumns()`. Used from one thread.
template <typename T>
class DataDictionary : public SQLTable {
public:
    DataDictionary(std::string table, std::string database);

    size_t Count() const { return dataMap_.Count(); }
    std::vector<SQLValue> GetKeys() const { return dataMap_.Keys(); }
    std::vector<std::shared_ptr<T>> GetRows() const { return dataMap_.Values(); }
    bool ExitsRow(const SQLValue& key) const { return dataMap_.ContainsKey(key); }
    // The row object in memory; change it, then write the changed columns with UpdateRowValue(s).
    std::shared_ptr<T> GetRow(const SQLValue& key) const { return dataMap_.Get(key).value_or(nullptr); }

    void Add(std::shared_ptr<T> row);
    void AddOrUpdate(std::shared_ptr<T> row);
    void UpdateRowValues(const SQLValue& key, std::span<const std::string> columns);
    void UpdateRowValue(const SQLValue& key, std::string_view column);
    void Remove(const SQLValue& key);
    void RemoveList(std::span<const SQLValue> keys);
    void Clear();
    // The largest map-key value in the table; none for an empty table.
    SQLValue GetMaxKey() const;
    bool GetDataKey(const T& row, SQLValue& key) const;
    // The row's values by column, automatic columns left out.
    SQLFieldList ConverToSQLFields(const T& row) const;
    void LoadData();

    const std::string& MainKey() const { return mainKey_; }
    // T's columns; none when its attributes are invalid.
    const SQLColumnMap* keyMap() const { return columns_ ? &columns_->keyMap : nullptr; }

private:
    // The database, or null with an error line.
    SQLDBObject* Database() const;
    bool Insert(const T& row);

    std::string mainKey_;
    TableData<T> dataMap_;
    std::optional<SQLRecordColumns<T>> columns_;
};

template <typename T>
DataDictionary<T>::DataDictionary(std::string table, std::string database)
    : SQLTable(std::move(table), std::move(database)), columns_(GetTypeList<T>()) {
    if (!columns_) return;
    for (const SQLTypeObject& column : columns_->keyMap) {
        if (column.IsMapKey) {
            mainKey_ = column.key;
            break;
        }
    }
    SQLDBObject* db = Database();
    if (db == nullptr) return;
    if (db->ExistTable(tableName())) {
        LoadData();
    } else {
        SQLLog::LogFormat("created = {0}", db->CreateTable(tableName(), columns_->keyMap));
    }
}

template <typename T>
SQLDBObject* DataDictionary<T>::Database() const {
    if (DB() == nullptr) SQLLog::LogError("No database " + DBName() + " for the table " + tableName() + ".");
    return DB().get();
}

template <typename T>
void DataDictionary<T>::LoadData() {
    if (!columns_) return;
    dataMap_.Clear();
    SQLDBObject* db = Database();
    if (db == nullptr) return;
    try {
        const SQLTableData rows = db->GetTableData(tableName(), columns_->keyMap);
        for (const SQLValue& key : rows.Keys()) {
            if (std::optional<SQLRowData> row = rows.Get(key)) {
                dataMap_.Add(key, std::make_shared<T>(SQLTableData::ConverToObject<T>(*row)));
            }
        }
    } catch (...) {
        SQLLog::LogError(DescribeCurrentException());
    }
}

template <typename T>
bool DataDictionary<T>::GetDataKey(const T& row, SQLValue& key) const {
    const SQLColumn<T>* field = columns_ ? columns_->Field(mainKey_) : nullptr;
    if (field == nullptr) {
        SQLLog::LogError("cant found mainkey in keyMap.");
        return false;
    }
    key = field->get(row);
    if (IsNone(key)) {
        SQLLog::LogError(mainKey_ + " must not null.");
        return false;
    }
    return true;
}

template <typename T>
SQLFieldList DataDictionary<T>::ConverToSQLFields(const T& row) const {
    SQLFieldList values;
    if (!columns_) return values;
    for (size_t i = 0; i < columns_->fields.size(); ++i) {
        if (columns_->keyMap[i].IsAutomatic) continue;
        values.push_back(SQLField{columns_->fields[i].key, columns_->fields[i].get(row)});
    }
    return values;
}

template <typename T>
bool DataDictionary<T>::Insert(const T& row) {
    SQLDBObject* db = Database();
    return db != nullptr && db->InsertRow(tableName(), ConverToSQLFields(row));
}

template <typename T>
void DataDictionary<T>::Add(std::shared_ptr<T> row) {
    try {
        SQLValue key;
        if (!row || !GetDataKey(*row, key)) return;
        if (Insert(*row)) dataMap_.Add(key, std::move(row));
    } catch (...) {
        SQLLog::LogError(DescribeCurrentException());
    }
}

template <typename T>
void DataDictionary<T>::AddOrUpdate(std::shared_ptr<T> row) {
    try {
        SQLValue key;
        if (!row || !GetDataKey(*row, key)) return;
        if (!dataMap_.ContainsKey(key)) {
            if (Insert(*row)) dataMap_.Add(key, std::move(row));
            return;
        }
        SQLDBObject* db = Database();
        if (db != nullptr && db->UpdateValues(tableName(), mainKey_, key, ConverToSQLFields(*row))) {
            dataMap_.Set(key, std::move(row));
        }
    } catch (...) {
        SQLLog::LogError(DescribeCurrentException());
    }
}

template <typename T>
void DataDictionary<T>::UpdateRowValues(const SQLValue& key, std::span<const std::string> columns) {
    const std::shared_ptr<T> row = GetRow(key);
    if (!row || !columns_) return;
    SQLFieldList values;
    for (const std::string& name : columns) {
        const SQLTypeObject* column = FindColumn(columns_->keyMap, name);
        const SQLColumn<T>* field = columns_->Field(name);
        if (column == nullptr || field == nullptr || column->IsAutomatic || column->IsMapKey) continue;
        values.push_back(SQLField{name, field->get(*row)});
    }
    if (values.empty()) {
        SQLLog::Log("nothing can update.");
        return;
    }
    if (SQLDBObject* db = Database()) db->UpdateValues(tableName(), mainKey_, key, values);
}

template <typename T>
void DataDictionary<T>::UpdateRowValue(const SQLValue& key, std::string_view column) {
    const std::shared_ptr<T> row = GetRow(key);
    if (!row || !columns_) return;
    const SQLTypeObject* info = FindColumn(columns_->keyMap, column);
    if (info == nullptr) return;
    if (info->IsAutomatic || info->IsMapKey) {
        SQLLog::LogError("cant change mainkey or automatic.");
        return;
    }
    if (SQLDBObject* db = Database()) {
        db->UpdateValue(tableName(), mainKey_, key, column, columns_->Field(column)->get(*row));
    }
}

template <typename T>
void DataDictionary<T>::Remove(const SQLValue& key) {
    if (!dataMap_.ContainsKey(key)) return;
    SQLDBObject* db = Database();
    if (db != nullptr && db->DeleteRow(tableName(), mainKey_, key)) dataMap_.Remove(key);
}

template <typename T>
void DataDictionary<T>::RemoveList(std::span<const SQLValue> keys) {
    std::vector<SQLValue> known;
    for (const SQLValue& key : keys) {
        if (dataMap_.ContainsKey(key)) known.push_back(key);
    }
    SQLDBObject* db = Database();
    if (db == nullptr || !db->DeleteList(tableName(), mainKey_, known)) return;
    for (const SQLValue& key : known) dataMap_.Remove(key);
}

template <typename T>
void DataDictionary<T>::Clear() {
    dataMap_.Clear();
    if (SQLDBObject* db = Database()) db->DeleteAll(tableName());
}

template <typename T>
SQLValue DataDictionary<T>::GetMaxKey() const {
    const SQLTypeObject* column = columns_ ? FindColumn(columns_->keyMap, mainKey_) : nullptr;
    SQLDBObject* db = column != nullptr ? Database() : nullptr;
    return db != nullptr ? db->GetMaxField(tableName(), *column) : SQLValue{};
}

} // namespace Plovy::SQL
