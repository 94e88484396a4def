#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sdk/core/log/ExceptionText.h"
#include "sdk/core/sql/SQLLog.h"
#include "sdk/core/sql/SQLTypeObject.h"
#include "sdk/core/util/TypeName.h"

namespace Plovy::SQL {

// A record type's columns, derived from its declared field list.
template <typename T>
struct SQLRecordColumns {
    SQLColumnMap keyMap;
    std::vector<SQLColumn<T>> fields;

    const SQLColumn<T>* Field(std::string_view key) const {
        for (const SQLColumn<T>& field : fields) {
            if (field.key == key) return &field;
        }
        return nullptr;
    }
};

// The record's name without its namespace, for log lines.
template <typename T>
std::string RecordName() {
    const std::string name = TypeName<T>();
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// The columns of T (from T::SQLColumns()), or none with an error line when its attributes are invalid:
// not exactly one primary column, or more than one map-key column. Without a map-key column the primary
// column keys the rows.
template <typename T>
std::optional<SQLRecordColumns<T>> GetTypeList() {
    try {
        SQLRecordColumns<T> result;
        result.fields = T::SQLColumns();
        bool hasPrimary = false;
        bool hasMapKey = false;
        for (const SQLColumn<T>& field : result.fields) {
            SQLTypeObject column;
            column.key = field.key;
            column.type = field.type;
            column.defaultValue = field.defaultValue;
            column.IsAutomatic = HasFlag(field.flags, ColumnFlag::Automatic);
            column.IsMapKey = HasFlag(field.flags, ColumnFlag::MapKey);
            column.IsPrimary = HasFlag(field.flags, ColumnFlag::Primary);
            column.IsUnique = column.IsMapKey || HasFlag(field.flags, ColumnFlag::Unique);
            column.IsNotNull = HasFlag(field.flags, ColumnFlag::NotNull);
            if (column.IsPrimary && hasPrimary) {
                SQLLog::LogError("There are too many primary keys. type = " + RecordName<T>());
                return std::nullopt;
            }
            if (column.IsMapKey && hasMapKey) {
                SQLLog::LogError("There are too many mapkey keys. type = " + RecordName<T>());
                return std::nullopt;
            }
            hasPrimary = hasPrimary || column.IsPrimary;
            hasMapKey = hasMapKey || column.IsMapKey;
            result.keyMap.push_back(std::move(column));
        }
        if (!hasPrimary) {
            SQLLog::LogError("There must be a primary key. type = " + RecordName<T>());
            return std::nullopt;
        }
        for (SQLTypeObject& column : result.keyMap) {
            if (!hasMapKey && column.IsPrimary) column.IsMapKey = true;
            column.typeAdd = ColumnConstraints(column);
        }
        return result;
    } catch (...) {
        SQLLog::LogError(DescribeCurrentException());
        return std::nullopt;
    }
}

} // namespace Plovy::SQL
