/*
 * Renders a value as unquoted text by visiting the variant; GetValueString quotes texts itself and
 * relies on this only for numbers.
 */
#include "sdk/core/sql/SQLValue.h"

#include <fmt/format.h>

namespace Plovy::SQL {

std::string ValueText(const SQLValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "Null"; }
        std::string operator()(int32_t v) const { return fmt::to_string(v); }
        std::string operator()(int64_t v) const { return fmt::to_string(v); }
        // Shortest text that reads back as the same float: 0.1f gives "0.1".
        std::string operator()(float v) const { return fmt::to_string(v); }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{}, value);
}

} // namespace Plovy::SQL
