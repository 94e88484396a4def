#pragma once

#include <stdexcept>
#include <string>

namespace Framework {

// Raised while parsing a row whose bytes do not hold its columns.
class DataRowParseError : public std::runtime_error {
public:
    explicit DataRowParseError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Framework
