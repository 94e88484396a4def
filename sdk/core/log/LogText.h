#pragma once

#include <concepts>
#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "sdk/core/log/ExceptionText.h"

namespace Plovy {

// The text form of an object written to the log: texts as they are, "Null" for an absent object,
// an exception's description, "True"/"False" for booleans, numbers in invariant form.
class LogText {
public:
    LogText(std::string_view text) : text_(text) {}
    LogText(const std::string& text) : text_(text) {}
    LogText(const char* text) : text_(text ? text : "Null") {}
    LogText(std::nullptr_t) : text_("Null") {}
    LogText(const std::optional<std::string>& text) : text_(text ? *text : "Null") {}
    LogText(const std::exception& error) : text_(DescribeException(error)) {}
    LogText(bool value) : text_(value ? "True" : "False") {}
    template <typename T>
        requires(std::integral<T> || std::floating_point<T>) && (!std::same_as<T, bool>) && (!std::same_as<T, char>)
    LogText(T value) : text_(fmt::to_string(value)) {}

    const std::string& str() const { return text_; }

private:
    std::string text_;
};

} // namespace Plovy
