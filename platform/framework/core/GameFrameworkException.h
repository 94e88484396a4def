#pragma once

#include <stdexcept>
#include <string>

namespace Framework {

// Raised by framework operations that refuse a call (duplicate handler, released twice, ...).
class GameFrameworkException : public std::runtime_error {
public:
    explicit GameFrameworkException(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Framework
