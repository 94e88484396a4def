#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Plovy::SQL {

// A value of the table store: none (NULL), a 32-bit or 64-bit integer, a float or a text. Values are
// typed: a 64-bit 5 and a 32-bit 5 are different keys.
using SQLValue = std::variant<std::monostate, int32_t, int64_t, float, std::string>;

inline bool IsNone(const SQLValue& value) { return std::holds_alternative<std::monostate>(value); }

// The value's text for log lines: "Null" for none.
std::string ValueText(const SQLValue& value);

enum class SQLDataType : int32_t { int32 = 0, int64 = 1, single = 2, String = 3 };

// A column name with a value.
struct SQLField {
    std::string key;
    SQLValue fieldValue;
};

using SQLFieldList = std::vector<SQLField>;

} // namespace Plovy::SQL
