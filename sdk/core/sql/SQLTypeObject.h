#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "sdk/core/sql/SQLValue.h"

namespace Plovy::SQL {

// Column attributes of a record field.
enum class ColumnFlag : uint32_t {
    None = 0,
    Primary = 1,   // the primary key; exactly one per record
    Automatic = 2, // assigned by the database; never written on insert or update
    MapKey = 4,    // keys the rows in memory; at most one; implies unique
    Unique = 8,
    NotNull = 16,
};
constexpr ColumnFlag operator|(ColumnFlag a, ColumnFlag b) {
    return static_cast<ColumnFlag>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasFlag(ColumnFlag flags, ColumnFlag flag) {
    return (static_cast<uint32_t>(flags) & static_cast<uint32_t>(flag)) != 0;
}

// One column of a table.
struct SQLTypeObject {
    std::string key;
    SQLDataType type = SQLDataType::String;
    std::optional<SQLValue> defaultValue;
    bool IsAutomatic = false;
    bool IsMapKey = false;
    bool IsPrimary = false;
    bool IsUnique = false;
    bool IsNotNull = false;
    // The column constraints: "PRIMARY KEY" or "UNIQUE", "NOT NULL" (every column but a plain text one),
    // "DEFAULT" and the literal (not for unique columns), joined by spaces.
    std::string typeAdd;
};

// A table's columns in field order.
using SQLColumnMap = std::vector<SQLTypeObject>;
const SQLTypeObject* FindColumn(const SQLColumnMap& columns, std::string_view key);

// The column type name: "integer" for both integers, "real" for single, "text" otherwise.
std::string GetTypeString(SQLDataType type);
// The literal of a default value: a quoted text with single quotes doubled, an invariant number, or NULL.
std::string GetValueString(const SQLValue& value);
std::string ColumnConstraints(const SQLTypeObject& column);

// The store's mapping of a field type: 32-bit integers, 64-bit integers, floats and texts.
template <typename M>
struct SQLFieldTraits;
template <>
struct SQLFieldTraits<int32_t> {
    static constexpr SQLDataType type = SQLDataType::int32;
    static SQLValue Get(int32_t v) { return v; }
    static void Set(int32_t& field, const SQLValue& v) { field = std::holds_alternative<int32_t>(v) ? std::get<int32_t>(v) : 0; }
};
template <>
struct SQLFieldTraits<int64_t> {
    static constexpr SQLDataType type = SQLDataType::int64;
    static SQLValue Get(int64_t v) { return v; }
    static void Set(int64_t& field, const SQLValue& v) { field = std::holds_alternative<int64_t>(v) ? std::get<int64_t>(v) : 0; }
};
template <>
struct SQLFieldTraits<float> {
    static constexpr SQLDataType type = SQLDataType::single;
    static SQLValue Get(float v) { return v; }
    static void Set(float& field, const SQLValue& v) { field = std::holds_alternative<float>(v) ? std::get<float>(v) : 0.0f; }
};
template <>
struct SQLFieldTraits<std::string> {
    static constexpr SQLDataType type = SQLDataType::String;
    static SQLValue Get(const std::string& v) { return v; }
    static void Set(std::string& field, const SQLValue& v) {
        field = std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::string();
    }
};
// A text that may be none (NULL).
template <>
struct SQLFieldTraits<std::optional<std::string>> {
    static constexpr SQLDataType type = SQLDataType::String;
    static SQLValue Get(const std::optional<std::string>& v) { return v ? SQLValue(*v) : SQLValue(); }
    static void Set(std::optional<std::string>& field, const SQLValue& v) {
        if (std::holds_alternative<std::string>(v)) {
            field = std::get<std::string>(v);
        } else {
            field.reset();
        }
    }
};

// A record field declared as a column: its name, type, attributes and access.
template <typename T>
struct SQLColumn {
    std::string key;
    SQLDataType type = SQLDataType::String;
    ColumnFlag flags = ColumnFlag::None;
    std::optional<SQLValue> defaultValue;
    std::function<SQLValue(const T&)> get;
    std::function<void(T&, const SQLValue&)> set;
};

template <typename T, typename M>
SQLColumn<T> Column(std::string key, M T::*member, ColumnFlag flags = ColumnFlag::None,
                    std::optional<SQLValue> defaultValue = std::nullopt) {
    return SQLColumn<T>{std::move(key), SQLFieldTraits<M>::type, flags, std::move(defaultValue),
                        [member](const T& row) { return SQLFieldTraits<M>::Get(row.*member); },
                        [member](T& row, const SQLValue& value) { SQLFieldTraits<M>::Set(row.*member, value); }};
}

} // namespace Plovy::SQL

// One column from a record field, named after the field: PLOVY_SQL_FIELD(ActionData, transId, MapKey).
// A record lists its columns once, in field order, in `static std::vector<Plovy::SQL::SQLColumn<T>> SQLColumns()`.
#define PLOVY_SQL_FIELD(Type, field, ...) ::Plovy::SQL::Column(#field, &Type::field __VA_OPT__(, ) __VA_ARGS__)
